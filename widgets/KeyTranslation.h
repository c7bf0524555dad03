// KeyTranslation.h: the translation of one keyboard-library key (Allegro 4's
// key number times 256 plus the character, with the library's shift flags)
// into the framework's PC keyboard code, shift bits and raw value. A pure
// function; reading keys from the library is in KeyInput.h. It also names
// every framework key code the program tests key events against.
//
// Framework key codes are PC keyboard codes: scan code times 256 plus the
// character (Enter 0x1C0D, Esc 0x011B, F1 0x3B00, Alt-F1 0x6800), the codes in
// which the framework's event and hot-key tables are written.
#pragma once

#include <cstdint>

// The framework key codes the windows and widgets test key events against,
// each named once. Some keys are given another key's code (K and L the
// brackets, the main-row 0, 3, 5, 7 and 9 the keypad's), and a few codes no
// key gives at all: their buttons work by click. The names end in _KEY_CODE:
// the keyboard library's own key numbers are KEY_ names, and both are read in
// the same files.
constexpr int32_t ESC_KEY_CODE = 0x011B;             // Esc: cancel or close
constexpr int32_t BACKSPACE_KEY_CODE = 0x0E08;       // Backspace
constexpr int32_t T_KEY_CODE = 0x1480;               // T (character 0x80)
constexpr int32_t U_KEY_CODE = 0x1681;               // U (character 0x81)
constexpr int32_t CTRL_P_KEY_CODE = 0x1976;          // P with 'v': no key gives it
constexpr int32_t OPEN_BRACKET_KEY_CODE = 0x1A5B;    // [ and K
constexpr int32_t CLOSE_BRACKET_KEY_CODE = 0x1B5D;   // ] and L
constexpr int32_t ENTER_KEY_CODE = 0x1C0D;           // Enter of the main keys
constexpr int32_t D_KEY_CODE = 0x2064;               // D
constexpr int32_t G_KEY_CODE = 0x2267;               // G
constexpr int32_t H_KEY_CODE = 0x2368;               // H
constexpr int32_t BACKQUOTE_KEY_CODE = 0x2960;       // ` (the tilde key)
constexpr int32_t Z_86_KEY_CODE = 0x2C86;            // Z with character 0x86: no key gives it
constexpr int32_t ALT_X_KEY_CODE = 0x2D00;           // Alt-X
constexpr int32_t X_84_KEY_CODE = 0x2D84;            // X with character 0x84: no key gives it
constexpr int32_t CTRL_C_KEY_CODE = 0x2E03;          // Ctrl-C: ends the program
constexpr int32_t V_KEY_CODE = 0x2F82;               // V (character 0x82)
constexpr int32_t M_S_KEY_CODE = 0x3273;             // M with 's': no key gives it
constexpr int32_t PERIOD_KEY_CODE = 0x342E;          // .
constexpr int32_t PAD_STAR_KEY_CODE = 0x372A;        // keypad *
constexpr int32_t SPACE_KEY_CODE = 0x3920;           // Space
constexpr int32_t F1_KEY_CODE = 0x3B00;              // F1
constexpr int32_t F2_KEY_CODE = 0x3C00;              // F2
constexpr int32_t F3_KEY_CODE = 0x3D00;              // F3
constexpr int32_t F4_KEY_CODE = 0x3E00;              // F4
constexpr int32_t F5_KEY_CODE = 0x3F00;              // F5
constexpr int32_t F6_KEY_CODE = 0x4000;              // F6
constexpr int32_t F7_KEY_CODE = 0x4100;              // F7
constexpr int32_t F8_KEY_CODE = 0x4200;              // F8
constexpr int32_t F9_KEY_CODE = 0x4300;              // F9
constexpr int32_t F10_KEY_CODE = 0x4400;             // F10
constexpr int32_t HOME_KEY_CODE = 0x4700;            // keypad Home, and the 7 keys
constexpr int32_t PGUP_KEY_CODE = 0x4900;            // keypad PgUp, and the 9 keys
constexpr int32_t GREY_PGUP_KEY_CODE = 0x49E0;       // grey PgUp
constexpr int32_t PAD_MINUS_KEY_CODE = 0x4A2D;       // keypad - (and the main -)
constexpr int32_t PAD_5_KEY_CODE = 0x4C00;           // keypad 5, and the main 5
constexpr int32_t PAD_PLUS_KEY_CODE = 0x4E2B;        // keypad + (and =)
constexpr int32_t PGDN_KEY_CODE = 0x5100;            // keypad PgDn, and the 3 keys
constexpr int32_t GREY_PGDN_KEY_CODE = 0x51E0;       // grey PgDn
constexpr int32_t INS_KEY_CODE = 0x5200;             // keypad Ins, and the 0 keys
constexpr int32_t PAD_DEL_KEY_CODE = 0x5300;         // keypad Del
constexpr int32_t CTRL_F1_KEY_CODE = 0x5E00;         // Ctrl-F1
constexpr int32_t CTRL_F2_KEY_CODE = 0x5F00;         // Ctrl-F2
constexpr int32_t CTRL_F3_KEY_CODE = 0x6000;         // Ctrl-F3
constexpr int32_t ALT_F1_KEY_CODE = 0x6800;          // Alt-F1: the screenshot
constexpr int32_t CTRL_HOME_KEY_CODE = 0x7700;       // Ctrl with keypad Home or a 7 key
constexpr int32_t F11_KEY_CODE = 0x8500;             // F11
constexpr int32_t F12_KEY_CODE = 0x8600;             // F12
constexpr int32_t CTRL_F12_KEY_CODE = 0x8A00;        // Ctrl-F12
constexpr int32_t PAD_ENTER_KEY_CODE = 0xE00D;       // keypad Enter
constexpr int32_t SLASH_KEY_CODE = 0xE02F;           // / and keypad /
constexpr int32_t UNKNOWN_KEY_CODE = 0xFF00;         // a key with no code of its own, plus its key number

// The library's shift flags that the translation reads.
constexpr int32_t LIB_SHIFT_FLAG = 0x0001;
constexpr int32_t LIB_CTRL_FLAG = 0x0002;
constexpr int32_t LIB_ALT_FLAG = 0x0004;
constexpr int32_t LIB_LOCK_FLAGS = 0x0700;   // scroll, num and caps lock

struct TranslatedKey {
    int32_t code;     // framework key code
    int32_t shifts;   // framework shift bits (alt 8, ctrl 4, shift 3)
    int32_t value;    // the library value, sign-extended from 16 bits
};

// The framework shift bits of library shift flags: alt 8, ctrl 4, shift 3,
// combined by OR; the lock and other flags give nothing.
int32_t FrameworkShifts(int32_t libraryShifts);

// Translates a library value (its low 16 bits, read as a signed 16-bit value:
// key number n = value >> 8, character c = value & 0xFF) under the library's
// shift flags. The lock flags never change the rule that applies; what is
// left of the flags chooses:
//   - Ctrl alone, Alt alone, or Shift alone where a key has a code of its own
//     for it: the PC code of that combination where the framework acts on it
//     (Ctrl-C 0x2E03, Ctrl-Tab 0x9400, Ctrl-F5 0x6200, Ctrl-arrows and Ctrl
//     editing keys, Alt-F4 0x6B00, Alt with a letter or digit for the hot keys,
//     Shift-Tab 0x0F00, Shift-F6 0x5900, Ctrl-Pause 0 ...), or where the
//     library value would read as such a code (Alt-F2 0x6900, Alt-F3 0x6A00,
//     Ctrl-F2 0x5F00, Ctrl-PgUp 0x84E0 ...); Ctrl-F1 gives 0x5E00 and Alt-F1
//     0x6800.
//   - otherwise Ctrl alone keeps the library value; Alt alone gives a
//     printable character (0x20 to 0x7E) and else keeps the library value.
//   - any other state (none, Shift, several modifiers): the key's code in the
//     plain table (Enter 0x1C0D, F1 0x3B00, k 0x1A5B, Ins 0x52E0, Del 0x53E0
//     ...), the cursor code of a keypad arrow key that brings no character,
//     else a printable character, else the library value.
// A library value kept as the code that would read as one of the framework's
// keys (FrameworkKeyCode) becomes 0xFF00 plus the key number instead, which no
// table holds: a key the framework does not know never acts as one it does.
TranslatedKey TranslateLibraryKey(int32_t libraryValue, int32_t libraryShifts);

// True for the codes the framework acts on: the key codes of the default event
// and hot-key tables, the quit codes 0x2E03 and 0, and the screenshot key
// Alt-F1 (0x6800).
bool FrameworkKeyCode(int32_t code);
