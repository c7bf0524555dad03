// FliPlayer.h: FliPlayer, the animation player of the introduction and the
// animation windows: whether a file opens, its first frame as a still
// picture, and the whole animation played once into a rectangle of the draw
// page until a key or a mouse button stops it; and FliPlayback, the same
// animation played a frame at a time by a loop that goes on between frames.
// The frames come from FliAnimation.h; the mouse buttons and the wait
// between frames go through AnimationLibrary, which a test replaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/UI_MESSAGE.h"
#include "windows/FliAnimation.h"

// The parts of the draw page a frame may cover (pixels, both ends
// inclusive), as the window that shows it is seen between the windows in
// front of it; given as null, the frame's whole rectangle.
using FramePieces = std::vector<UI_RECT>;

// The library calls the player waits and reads the buttons with.
class AnimationLibrary {
public:
    virtual ~AnimationLibrary() = default;
    // The mouse buttons now: bit 1 left, 2 right, 4 middle.
    virtual int32_t MouseButtons() = 0;
    // Returns once the millisecond clock has reached dueMilliseconds.
    virtual void WaitUntil(uint32_t dueMilliseconds) = 0;
};

// Installs library (nullptr: the real library) and returns the one it
// replaces, nullptr meaning the real library.
AnimationLibrary* SetAnimationLibrary(AnimationLibrary* library);

// Answers of Play and ShowFirstFrame.
constexpr int32_t FLI_PLAYED = 0;
constexpr int32_t FLI_NOT_PLAYED = -1;

class FliPlayer {
public:
    // True when the file at path opens as an animation.
    static bool CanOpen(const char* path);

    // Draws the first frame of the file at (left, top) of the draw page, cut
    // to (right - left) by (bottom - top) pixels, and asks for a full
    // repaint: FLI_PLAYED; with pieces, only what lies in them. FLI_NOT_PLAYED,
    // drawing nothing, unless left and top lie on the page and the rectangle
    // holds a pixel; also for a file that does not open or whose first frame
    // is damaged.
    static int32_t ShowFirstFrame(const char* path, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  const FramePieces* pieces = nullptr);

    // Plays the file once into the rectangle of the draw page, setting its
    // palette, waiting its frame time between frames and refreshing the
    // screen after each. Keys waiting before the start are dropped. FLI_PLAYED
    // when it ran to its end; FLI_NOT_PLAYED when a key or a change of the
    // mouse buttons stopped it after a frame, or for a bad rectangle, a file
    // that does not open or a damaged frame. A file that is there but not
    // played to its end for its damage is reported with its path and cause
    // ("FliPlayer: <FliAnimation::Error>"): in an error box once the desktop
    // exists, else on standard output; ShowFirstFrame reports the same.
    static int32_t Play(const char* path, int32_t left, int32_t top, int32_t right, int32_t bottom);

    // The player's check after every frame: 1 (stop) when a key waits or the
    // mouse buttons differ from those at the start; otherwise polls the mouse
    // device (when there is one), asks for a full repaint, refreshes the
    // screen and answers 0.
    static int32_t OnFrame();
};

// One animation played a frame at a time from a loop that goes on between
// its frames: the animation window's cues play so while the game steps. It
// shows the frames, palettes and frame times Play shows (a frame time held
// to MOST_FRAME_MILLISECONDS), and stops when the mouse buttons differ from
// those at the start or a key waits at a call (in the game's loop the keys
// are mostly taken into the input queue first, and a key reaches the
// animation window as an event, which stops it there). Keys waiting at the
// start are left to the game. The rectangle is given again with every
// frame, since the window that shows it may have moved.
class FliPlayback {
public:
    // Opens the file at path and draws its first frame at (left, top), cut
    // to (right - left) by (bottom - top) pixels and to the pieces given,
    // with its palette: true, the next frame due one frame time later.
    // False, drawing nothing,
    // for what Play refuses (a bad rectangle, a file that does not open or
    // a damaged first frame, reported as Play reports it). A playback
    // already going is given up first.
    bool Start(const char* path, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const FramePieces* pieces = nullptr);

    // True from a Start that drew its first frame until the last frame has
    // been shown, a stop was seen, a frame was damaged or Stop was called.
    bool Playing() const { return playing_; }

    // True while playing when the next frame's time has come on the
    // millisecond clock.
    bool FrameDue() const;

    // A frame time read from the file is held to this: a damaged one never
    // keeps the window playing (and later cues unshown) for longer.
    static constexpr uint32_t MOST_FRAME_MILLISECONDS = 2000;

    // At every call while playing, a waiting key or changed buttons end the
    // playback (FLI_NOT_PLAYED). When a frame is due, a damaged frame ends
    // it too (then reported as Play reports it); the end of the file ends
    // it as FLI_PLAYED; otherwise the next frame is drawn at the rectangle,
    // within the pieces given (none: windows stand in front over all of it,
    // and the frame is only counted), and the one after it falls due one
    // frame time after this
    // one's due time (a late loop catches up a frame a call). Each frame
    // drawn asks for a full repaint. Answers Playing() afterwards.
    bool PlayDueFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, const FramePieces* pieces = nullptr);

    // Draws the frame last shown again at the rectangle, within the pieces
    // given (a window redrawn over it while it plays); nothing when not
    // playing.
    void DrawShownFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, const FramePieces* pieces = nullptr);

    // Ends the playback where it stands: FLI_NOT_PLAYED.
    void Stop();

    // How the last playback ended: FLI_PLAYED when it ran to its end,
    // FLI_NOT_PLAYED otherwise (also before any and while one plays).
    int32_t Outcome() const { return outcome_; }

private:
    // The frame time read, held to MOST_FRAME_MILLISECONDS.
    uint32_t FrameWait() const;

    void End(int32_t outcome);

    FliAnimation animation_;
    std::string path_;
    uint32_t due_ = 0;            // millisecond clock of the next frame
    int32_t buttonsAtStart_ = 0;  // bit 1 left, 2 right, 4 middle
    bool playing_ = false;
    int32_t outcome_ = FLI_NOT_PLAYED;
};
