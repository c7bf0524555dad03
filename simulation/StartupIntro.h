// StartupIntro.h: StartSoundAndIntro, the start-up step between the INI file
// and the user interface: it builds the sound manager and, unless skipped,
// shows a title picture, plays the introduction sound and the title
// animation. The calls it makes into the sound and window layers are the
// start-up calls of StartupCalls.h.
#pragma once

// With skip (the "-T" switch): writes one line when the INI file's Sound word
// has sound on, and builds the sound manager (which opens nothing with sound
// off).
// Otherwise sets the 640x480 graphics mode (a refusal takes the start-up exit,
// code 1), shows a random title picture while building the sound manager,
// plays "t3intro.wav" and "t3title.ani" of the IntroDir directory and frees
// the cached resources.
void StartSoundAndIntro(bool skip);
