// MessageLogWindow.h: MessageLogWindow, the window at the bottom of the
// screen that shows the running commentary of the game, newest line first:
// every line posted to the message log, the texts of game messages and
// reports, the option notices of start-up. It keeps at most 4000 bytes of
// text with the terminator, dropping the oldest lines; it travels in saved
// games as the type-2 record of the window layout section; the game windows'
// closing leaves it open, and the lines of a log the player closes wait for
// the log opened again. Posting to it is ErrorServices.h's.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "windows/GameWindow.h"

class BitmapButton;
class UI_SCREEN;
class UI_TEXT_FIELD;

// Texts and the picture of the window.
constexpr int32_t MESSAGE_LOG_TITLE_TEXT = 0x7B005F;
constexpr int32_t MESSAGE_LOG_NO_ICON_TEXT = 0x7B0060;
constexpr int32_t MESSAGE_LOG_BOOK_TOPIC_TEXT = 0x40001;
constexpr int32_t MESSAGE_LOG_ICON_PICTURE = 0x30005;

class MessageLogWindow : public GameWindow {
public:
    static constexpr int32_t BUFFER_BYTES = 4002;
    static constexpr int32_t CAPACITY = 4000;       // text and terminator at most
    static constexpr int32_t LONGEST_LINE = 3998;   // characters of one line, before its newline
    static constexpr int32_t HEIGHT_IN_LINES = 6;

    // The whole width of the display, six text lines tall, at its bottom
    // (the display given, else UI_WIDGET::screen), with an empty log. Its
    // icon is a BitmapButton of picture 0x30005; when that picture cannot be
    // had the log's first line says so (text 0x7B0060) and the window goes on
    // without an icon: minimised, it is then a short strip with its title.
    // (An error box would wait, unseen, for a key before the log is shown.)
    explicit MessageLogWindow(UI_SCREEN* display);
    ~MessageLogWindow() override;
    MessageLogWindow(const MessageLogWindow&) = delete;
    MessageLogWindow& operator=(const MessageLogWindow&) = delete;

    // Puts one line on top of the log: a newline is added when the text has
    // none at its end; a text longer than 3998 characters is cut (in a copy:
    // the caller's text is never changed) and empties the log; the oldest
    // lines go until the new line fits. Shown at once unless minimised. Null
    // does nothing.
    void AddLine(const char* text);
    // Empties the whole buffer; shown at once unless minimised.
    void Clear();
    // Takes the lines the last log window held when it went (its destructor
    // keeps them), in place of this window's own: a log the player closes
    // and opens again shows the game's lines as it had them. Shown at once
    // unless minimised.
    void TakeKeptLines();
    // A line posted while no log window is open joins the kept lines, as a
    // window's AddLine would take it, for the log opened again to show.
    static void KeepLine(const char* text);
    // Forgets the kept lines: the game they belong to has ended.
    static void ForgetKeptLines();

    // The message log record of the window layout section, little-endian:
    //   type            u16   2 (written by Save; Load starts after it)
    //   left, top       i16   the normal rectangle (while minimised or
    //                         maximised, the one it is restored to),
    //                         positions scaled by gLayoutScale
    //   width, height   i16   right - left, bottom - top
    //   minimised       u8    1 minimised, 0 not
    //   left, top       i16   the icon's rectangle (the strip's without an
    //   width, height   i16   icon), positions scaled
    //   n               i16   the length of the text plus one
    //   text            n bytes, the last a zero
    // Save answers false when the stream is bad (nothing written then), else
    // whether every byte was written. Load answers false, with the window
    // unchanged, when the stream is bad or the record is cut short or
    // damaged (a length below 1); a text beyond the log's capacity is cut to
    // it. A record with the minimised byte 1 restores to its rectangle and
    // stands minimised at the icon's.
    bool Save(std::ostream& out) const;
    bool Load(std::istream& in);

    // While minimised, the window's own handling, and what that leaves
    // unused (UI_KEY_EVENT or UI_CODE_NOT_HANDLED) goes to the main map
    // window; a restore then shows the lines that came meanwhile. Otherwise
    // every event passes the global keys (FilterGlobalKeys), the activation
    // event makes text 0x40001 the book's topic and a restore shows the
    // whole log again.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc asks for the close of whichever window is in front (at the head of
    // the queue): the log names none. Nothing while minimised; the key goes
    // on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    const char* Text() const { return logText_; }
    UI_TEXT_FIELD* Field() const { return field_; }
    BitmapButton* Icon() const { return iconButton_; }

private:
    void ShowText();
    // False when the icon's picture cannot be had.
    bool MakeIcon(const char* title);

    char logText_[BUFFER_BYTES] = {};
    UI_TEXT_FIELD* field_ = nullptr;         // a client object, deleted first
    BitmapButton* iconButton_ = nullptr;     // held as icon, in no list; owned
};
