// IdleSignal.h: IdleSignal, the answer a scripted run with windows gets when
// it asks whether the program is ready for its next input ("--idle-pipe=
// PATH"). A line "idle N" through the pipe is answered "idle N" on standard
// output once the program has taken every input the display had sent it by
// then, handled every event that input led to, and shown the screen with
// nothing left to do: a test then clicks or takes its picture knowing that
// nothing it did before is still on its way, however slow the machine.
// Without a pipe nothing here does anything.
//
// The waits of the program tell it what they see: a wait that polled its
// input and found none (NothingWaiting), one that took input or an event
// (InputTaken) or whose poll put a device's read off (InputPutOff), and
// each refresh of the screen (ScreenShown), where the
// pipe is read and the answers are given. An answer needs, after the
// request: a pass that found nothing, a refresh, another pass that found
// nothing, and a refresh after it; any input taken in between starts that
// over. The second pass is there for the main loop, whose game step comes
// after the refresh and may post events or draw.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class IdleSignal {
public:
    // Opens the pipe at `path` for reading without waiting for a writer.
    // False with the reason in `why` when it does not open.
    static bool Open(const std::string& path, std::string& why);
    // Closes the pipe; requests not answered yet are dropped.
    static void Close();
    static bool IsOpen();

    // A wait took input or an event: what is done before an answer starts
    // over.
    static void InputTaken();
    // The program owes a step that will change what it shows (the game's
    // first paced second, which completes the start's picture): as input
    // taken, what is done before an answer starts over.
    static void StepOwed();
    // A device put its read off in this wait's poll (the mouse reads at most
    // every 16 ms): input may be waiting, and the wait counts as one that
    // took input.
    static void InputPutOff();
    // A wait polled its input and found nothing waiting.
    static void NothingWaiting();
    // The screen was refreshed: reads the pipe; new requests first bring in
    // whatever input the display has sent (SyncInput); a request whose wait
    // is over is answered.
    static void ScreenShown();

    // What brings in the input the display has sent so far, so that the
    // waits see it at their next poll. Installed by the window start-up (a
    // round trip to the X server, then Allegro's input handler); null does
    // nothing. Answers the one it replaces.
    using InputSync = void (*)();
    static InputSync SetInputSync(InputSync sync);
    // Where the answers go (standard output unless a test says otherwise),
    // and the reports of lines not understood (standard error).
    static void SetStreams(std::FILE* answers, std::FILE* errors);

    // The requests waiting for their answer, oldest first.
    static std::vector<std::string> Waiting();
};
