// AnimationWindow.h: AnimationWindow, the small window in which the game
// shows its animation cues (an aircraft launching or landing, a weapon
// firing or hitting): it plays the animation of a cue once inside its client
// area with the cue's sound, and afterwards shows the animation's first
// frame whenever it is drawn again. The frames play from the main loop
// (PlayDueFrame), so that the game steps on while a cue plays. One exists at
// a time, found by its window type (WINDOW_ANIMATION);
// ui2game::PlayAnimationCue opens or reuses it through the window calls
// InstallAnimationWindowCalls (WindowsFills.cpp) puts in place.
//
// Cue n names its animation in text resource 0xA0000 + n (a file name in
// the AnimDir folder of the INI file) and its sound in resource 0xB0000 + n.
#pragma once

#include <cstdint>
#include <string>

#include "widgets/UI_WINDOW.h"
#include "windows/GameWindow.h"
#include "windows/FliPlayer.h"

class UI_BUTTON;

// The resources of the cues.
constexpr int32_t ANIMATION_NAME_BASE = 0xA0000;
constexpr uint32_t ANIMATION_SOUND_BASE = 0xB0000;
// The colour block the window puts over the display's default colour map on
// a layout.
constexpr int32_t ANIMATION_COLOUR_BLOCK = 0x40000;

// The message that tells the window to play its cue.
constexpr int32_t ANIMATION_PLAY_EVENT = -300;

// Play modes.
constexpr uint8_t ANIMATION_MODE_NONE = 0;   // nothing to play or show
constexpr uint8_t ANIMATION_MODE_ONCE = 1;   // play once, then close
constexpr uint8_t ANIMATION_MODE_STAY = 2;   // play and stay open

class AnimationWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 164;    // pixels
    static constexpr int32_t HEIGHT = 139;
    // Where the animation stands inside the window's screen rectangle; it is
    // cut at the window's right and bottom edges.
    static constexpr int32_t PICTURE_LEFT = 2;
    static constexpr int32_t PICTURE_TOP = 19;

    // The place every new window opens at: the left and top edge of the
    // last window when it last played, was drawn or closed (50, 50 at start).
    static int32_t rememberedLeft;
    static int32_t rememberedTop;

    // 164 by 139 pixels at the remembered place, bordered, not sizeable,
    // window type WINDOW_ANIMATION, an empty title bar and a small close
    // button.
    AnimationWindow(uint16_t cue, uint8_t mode);
    // Remembers its place.
    ~AnimationWindow() override;
    AnimationWindow(const AnimationWindow&) = delete;
    AnimationWindow& operator=(const AnimationWindow&) = delete;

    // True when cue's name resource is there (asked of the presence test
    // first, so a cue beyond the name file's table never ends the program),
    // names a file, and that file in the AnimDir folder opens as an
    // animation.
    static bool CanPlay(uint16_t cue);
    // The sound resource of the cue: ANIMATION_SOUND_BASE + cue.
    static uint32_t SoundFor(uint16_t cue);
    // The Linux path of cue's animation; "" when the cue names none.
    static std::string AnimationPath(uint16_t cue);

    // While minimised: the window's own handling, and what that leaves unused
    // goes on to the main window. Otherwise, by the global key filter's code:
    // ANIMATION_PLAY_EVENT sounds the cue and starts its animation, whose
    // first frame is drawn at once and the rest by PlayDueFrame (mode ONCE
    // closes the window when it ends); UI_CODE_DRAW_CURRENT and
    // UI_CODE_DEACTIVATE draw the first frame after the window's own
    // drawing, or while the cue plays the frame it shows; UI_CODE_LAYOUT puts
    // the colour block ANIMATION_COLOUR_BLOCK over the display's default
    // colour map. Modes other than NONE remember the place on each of those.
    // A cue given while one plays is dropped, its cue number put back: at
    // high compressions cues come faster than an animation lasts, and each
    // would start the animation again before the player saw it. A key event
    // the window is given stops the animation where it stands.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc stops the animation as any key does, then asks for the window's
    // close (at the head of the queue) unless it is minimised; the key goes
    // on, passing the global key filter.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // True while this window's cue plays.
    bool IsPlaying() const { return playback_.Playing(); }
    // The game's update would close the window while its cue plays: it
    // closes itself (UI_CODE_CLOSE at the head of the queue) when the cue
    // has played. Nothing when no cue plays.
    void CloseWhenPlayed();

    // The main loop's call, once a pass: when the playing window's next
    // frame is due, shows it at the window's place of the moment, or sees
    // the stop by a key or a mouse button or the end of the animation. A
    // window minimised while it plays stops playing. While a cue plays, a
    // scripted run's question whether the program is idle waits for its
    // end (IdleSignal), so that its pictures never catch a frame between.
    // Nothing while no cue plays.
    static void PlayDueFrame();
    // True when PlayDueFrame has a frame (or an end) to show now: the main
    // loop then lets the Arena's step return to it.
    static bool FrameDue();
    // True while a cue plays.
    static bool AnyPlaying();

    // The close button's user function: on UI_CODE_SELECT puts UI_CODE_CLOSE
    // naming the button's outermost window at the head of the queue and
    // answers UI_CODE_SELECT; other codes answer 0.
    static int32_t OnCloseButton(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);

    uint16_t cueNumber;
    uint8_t playMode;
    UI_BUTTON* closeButton = nullptr;   // a client object of the window

private:
    void RememberPlace() const;
    void CloseItself();
    void Play();
    void ShowStill();
    void FinishPlaying();
    // A key stops the cue as it stops a play that holds the loop.
    void StopForKey();
    // The parts of the picture's rectangle that no window of the desktop in
    // front of this one covers (the whole rectangle for a window not on the
    // desktop): the frames are drawn there alone.
    FramePieces VisiblePieces() const;

    // The window whose cue plays; null when none does.
    static AnimationWindow* playing_;

    FliPlayback playback_;
    uint16_t playingCue_ = 0;   // the cue of the playback, while it plays
    bool closeWhenPlayed_ = false;
};

// The window calls of the cues WindowsFills.cpp installs: whether animations
// are on (the Interface's animation flag) and a new animation window of a
// cue (not yet on the desktop); the next cue of an open window comes as the
// notice ANIMATION_CUE.
namespace animation_window {
bool AnimationsOn();
UI_WIDGET* MakeAnimationWindow(uint16_t cue, uint8_t mode);
}  // namespace animation_window
