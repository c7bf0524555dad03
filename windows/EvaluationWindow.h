// EvaluationWindow.h: Evaluation_Window, the End of Scenario Evaluation
// window the game runs modally when a scenario ends: a fixed window of 600
// by 400 pixels with a scrolling text pane and five buttons. The pane first
// shows the player side's evaluation; the buttons show the player side's
// victory status, every side's victory status or the evaluation again, end
// the scenario (back to scenario selection) or quit the program. The victory
// bridge writes the texts into the pane through gEvaluationWindow
// (InstallEvaluationWindowCalls, WindowsFills.cpp, puts the window behind the bridge's window
// calls).
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/UI_WINDOW.h"
#include "windows/GameWindow.h"

class UI_TEXT_FIELD;

// The header every text starts with when the scenario ended before its
// duration expired.
constexpr const char* EARLY_END_HEADER = "Scenario Terminated Before Duration Expired.\n\n";

// The events the window's buttons put (the button values) and the ones the
// window puts for the loops that run it.
constexpr int32_t EVALUATION_QUIT_GAME = 0;
constexpr int32_t EVALUATION_END_SCENARIO = 1;
constexpr int32_t EVALUATION_MY_LOSSES = 3;
constexpr int32_t EVALUATION_ALL_LOSSES = 4;
constexpr int32_t EVALUATION_REPORT = 5;
// The modal loop ends on it; a non-zero code resets the world and opens the
// scenario selection, code 0 leaves the ended scenario's world standing.
constexpr int32_t EVALUATION_DONE = 10007;

class Evaluation_Window : public GameWindow {
public:
    // Centred on the screen (640 by 480 in 8 by 16 cells without a
    // display), titled "End of Scenario Evaluation": the pane and the
    // buttons "~End Scenario", "~My Losses", "~All Losses", "E~valuation"
    // and "~Quit Game". Becomes gEvaluationWindow, then shows the player
    // side's evaluation with its outcome (unit2gam::ShowEvaluation(0, 1)),
    // under the early-end header when terminatedEarly.
    explicit Evaluation_Window(uint8_t terminatedEarly);
    // Clears gEvaluationWindow (when it is this window); the pane goes
    // before the text it shows.
    ~Evaluation_Window() override;
    Evaluation_Window(const Evaluation_Window&) = delete;
    Evaluation_Window& operator=(const Evaluation_Window&) = delete;

    // Adds text (null counts as empty) to the end of the window's text;
    // reset first empties it and starts it with the early-end header when
    // the scenario ended early. The pane shows the whole text after each
    // call; without a pane the text is still kept.
    void AppendText(const char* text, bool reset);

    // F11 opens the reference book at "Evaluation", and the key goes on to
    // the window. The buttons' events: Quit Game puts EVALUATION_DONE (code
    // 0) and then a quit (1000) at the tail of the queue; End Scenario puts
    // EVALUATION_DONE with code 1; My Losses, All Losses and Evaluation
    // rebuild the text (the player side's victory status, every side's in
    // the side manager's order, the evaluation without its outcome picture).
    // These answer the event's type; anything else is the window's. The
    // first layout on a display moves the buttons up by the room the border
    // and the title bar take, so that they stand two lines above the
    // window's bottom edge, inside it.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc closes the window and leaves the world of the ended scenario on
    // the screen (EVALUATION_DONE with code 0), so that the message log and
    // the map can still be read; "~End Scenario" is the road to another
    // scenario. The key stays here.
    EscKey OnEsc(UI_MESSAGE& event) override;
    // Shown while the game stands, in a loop of its own: it keeps the main
    // window's keys.
    bool KeepsMainWindowKeys() const override { return true; }

    // The buttons' user function: on selection the event becomes one of the
    // button's value (Quit Game also code 0, End Scenario code 1) and is put
    // at the tail of the queue; answers UI_CODE_SELECT, 0 for other codes.
    static int32_t OnButton(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);

    // The whole text shown, zero-terminated ("" when there is none).
    const char* Text() const { return text_.empty() ? "" : text_.data(); }
    // The text's length with its terminating zero; 0 when there is none.
    int32_t TextLength() const { return static_cast<int32_t>(text_.size()); }
    bool TerminatedEarly() const { return terminatedEarly_ != 0; }
    UI_TEXT_FIELD* Pane() const { return textPane_; }
    // Takes the pane out of the window and deletes it (a window whose pane
    // could not be made).
    void DropPane();

private:
    bool FitButtons();
    void ShowText();
    // Empties the text, with the header when the scenario ended early.
    void ResetText();
    // Puts an event of type and code at the tail of the input queue.
    static void PutAtTail(int32_t type, int32_t code);

    UI_TEXT_FIELD* textPane_ = nullptr;   // a client object
    // The text with its terminating zero (empty when there is none). It
    // grows in place: a rebuild of all the sides' texts copies each text
    // once, not the whole text again for every side.
    std::vector<char> text_;
    uint8_t terminatedEarly_;
    bool buttonsFitted_ = false;
};

// The open evaluation window; null when none exists.
extern Evaluation_Window* gEvaluationWindow;

// The evaluation window's call and notice: makeEvaluationWindow makes one
// (not yet on the desktop; kind non-zero: the scenario ended early) and
// SetEvaluationText, what the main window does with the bridge's
// NoticeCode::EVALUATION_TEXT, appends to the open one (nothing when none is
// open).
namespace evaluation_window {
UI_WIDGET* MakeEvaluationWindow(uint32_t kind);
void SetEvaluationText(const char* text);
}  // namespace evaluation_window
