// FliPlayer.h: FliPlayer, the animation player of the introduction and the
// animation windows: whether a file opens, its first frame as a still
// picture, and the whole animation played once into a rectangle of the draw
// page until a key or a mouse button stops it. The frames come from
// FliAnimation.h; the mouse buttons and the wait between frames go through
// AnimationLibrary, which a test replaces.
#pragma once

#include <cstdint>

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
    // repaint: FLI_PLAYED. FLI_NOT_PLAYED, drawing nothing, unless left and
    // top lie on the page and the rectangle holds a pixel; also for a file
    // that does not open or whose first frame is damaged.
    static int32_t ShowFirstFrame(const char* path, int32_t left, int32_t top, int32_t right, int32_t bottom);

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
