// TourTest.cpp: the tour, the program played end to end in a real window.
// Prepares the run folder (emptied; the ready INI file at 1024 by 768 with
// the scenario folder copied beside it, the mission name lists and the
// palette file, each copy checked, the AALog and RunInWindow options, the
// tour clock's FIFO and the idle pipe), starts
//   Tessarn3 -T --seed=1 --tour-clock=tour.fifo --idle-pipe=idle.fifo
// there, finds its window and plays the tour file's steps (e2e/TourScript.h)
// with xdotool, on window coordinates.
//
// Nothing waits a fixed time for the program: after each input (a move of
// the pointer, a press or release of a button, a key) and after each run of
// the tour clock, the tour asks the program through the idle pipe whether it
// has taken and shown everything sent so far ("idle N", answered "idle N" on
// its standard output) and goes on at the answer, however slow the machine;
// only a program that hangs meets IDLE_LIMIT. The only pauses left are a
// hand's: a button held down a moment. A shot is the program's own
// screenshot (Alt-F1), compared by palette index with the reference of its
// name; a shot that differs is kept under failed/ with the reference and a
// difference picture, and the tour goes on. Every shot taken is kept as
// shots/NAME.PCX for scripts/tour --accept. Exits 0 when every step passed,
// 1 otherwise; without a display or xdotool it says so and exits 0.
//
// With --chapter=NAME only that chapter of the tour is played, in its own
// run folder: first the steps of the chapters it starts from (their checks
// left out, and their shots too, but for those a check of its own compares:
// those are kept in replayed/), then its own.
// A chapter "after" another finds that one's run folder beside its own
// (F/../OTHER): its saved games (in that folder or its scenario folder)
// are copied in (beside the scenario folder and into it), its shots may be
// compared.
// Without --chapter the whole tour is played in one run, chapter after
// chapter.
//
//   TourTest --program=P --data=D --script=S --references=R --run=F
//            --save-check=C [--chapter=NAME] [--slow=N]
// --slow multiplies the deadlines of the runs, the checkers and the exit (a
// sanitized build runs several times slower).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "e2e/PcxPicture.h"
#include "e2e/TourFiles.h"
#include "e2e/TourProcess.h"
#include "e2e/TourScript.h"

namespace fs = std::filesystem;

namespace {

// Deadlines of the plain build, in wall seconds; --slow multiplies them.
constexpr double WINDOW_DEADLINE = 30;     // the window shows
constexpr double RUN_DEADLINE = 60;        // a run's "ran T" comes
constexpr double EXIT_DEADLINE = 20;       // the program ends after its exit
constexpr double COMMAND_DEADLINE = 60;    // a checker program ends
constexpr double XDOTOOL_DEADLINE = 10;
// The most wall seconds the program may take to answer that it is idle:
// only a program that hangs takes that long, whatever the build.
constexpr double IDLE_LIMIT = 120;
// A hand's timing, not a wait for the program: a button held down a moment,
// the gap between the two clicks of a double click, a key typed after the
// last.
constexpr const char* BUTTON_HOLD_SECONDS = "0.05";
// Two clicks on one spot come at least this far apart, as a hand clicks
// twice: the program takes a second release within half a second for a
// double click.
constexpr double TWO_CLICKS_APART = 0.7;
constexpr int32_t DOUBLE_CLICK_GAP_MS = 80;
constexpr int32_t TYPE_DELAY_MS = 50;
constexpr int32_t DRAG_STEPS = 4;

struct Options {
    std::string program, data, script, references, run, saveCheck, chapter;
    double slow = 1;
};

// The program under test, for the ending of the tour by a signal (ctest's
// timeout): it goes with the tour.
volatile pid_t gProgramPid = -1;

void EndWithProgram(int signal)
{
    if (gProgramPid > 0)
        ::kill(gProgramPid, SIGKILL);
    ::_exit(128 + signal);
}

bool ReadOptions(int argc, char** argv, Options& options)
{
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const size_t equals = argument.find('=');
        const std::string key = argument.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
        if (key == "--program")
            options.program = value;
        else if (key == "--data")
            options.data = value;
        else if (key == "--script")
            options.script = value;
        else if (key == "--references")
            options.references = value;
        else if (key == "--run")
            options.run = value;
        else if (key == "--save-check")
            options.saveCheck = value;
        else if (key == "--chapter")
            options.chapter = value;
        else if (key == "--slow")
            options.slow = std::atof(value.c_str());
        else {
            std::cerr << "TourTest: unknown option " << argument << "\n";
            return false;
        }
    }
    if (options.program.empty() || options.data.empty() || options.script.empty() || options.references.empty() ||
        options.run.empty() || options.saveCheck.empty() || !(options.slow >= 1)) {
        std::cerr << "usage: TourTest --program=P --data=D --script=S --references=R --run=F --save-check=C "
                     "[--chapter=NAME] [--slow=N]\n";
        return false;
    }
    return true;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Tour {
public:
    explicit Tour(const Options& options) : options_(options), run_(fs::absolute(options.run)) {}

    // Plays the whole tour; the exit code of TourTest.
    int Play();

private:
    bool Prepare();
    // The saved games of the run of the chapter `after` into this run.
    bool CopySavedGames(const std::string& after);
    bool OpenFifo(const fs::path& path, int& fd);
    bool WriteIniFile();
    bool StartProgram();
    bool FindWindow();
    // False when the tour cannot go on (a run did not end).
    // `replay`: a step of a chapter this one starts from, whose checks are
    // left out, and whose shots are taken (not compared) only when a check
    // of this chapter names them.
    bool PlayStep(const TourStep& step, bool replay);
    void Fail(const TourStep& step, const std::string& what);

    bool Xdotool(const std::vector<std::string>& arguments);
    // Asks the program whether it has taken and shown all input so far and
    // waits for its answer. False when it ended meanwhile (the next step
    // says so, or `check exit` finds it right) or gave no answer within
    // IDLE_LIMIT (a failure of the step).
    bool Idle();
    bool MovePointer(int32_t x, int32_t y);
    void PointerIntoWindow();
    void PressKey(const std::string& key);
    void Click(int32_t x, int32_t y);
    void DoubleClick(int32_t x, int32_t y);
    void ClickThere(int32_t x, int32_t y, const std::vector<std::string>& buttons);
    void Drag(const TourStep& step);
    bool RunGame(const TourStep& step);
    // Into shots/NAME.PCX, or replayed/NAME.PCX for a replayed shot.
    bool TakeShot(const TourStep& step, const std::string& folder, PcxPicture& shot);
    // The shot of that name taken in this run, or in the run of the chapter
    // this one comes after; "" when there is none.
    fs::path FindShot(const std::string& name) const;
    void CompareShot(const TourStep& step, const PcxPicture& shot);
    void Check(const TourStep& step);
    void CheckAfterActionLog(const TourStep& step);
    void CheckSummary(const TourStep& step);
    void CheckSave(const TourStep& step);
    void CheckSame(const TourStep& step);
    void CheckExit(const TourStep& step);
    void CheckStandardError();
    // New whole lines of the program's standard output since the last call.
    std::vector<std::string> NewOutputLines();

    const Options& options_;
    const fs::path run_;
    fs::path afterRun_;             // the run folder of the chapter this one comes after, or empty
    std::string where_;             // "tour.txt:12" of the step under way
    std::set<std::string> replayedShots_;   // the replayed shots a check of the chapter names
    TourProgram program_;
    std::string window_;
    int fifo_ = -1;
    int idleFifo_ = -1;
    uint32_t idleAsked_ = 0;        // the number of the last "idle N"
    bool pointerIn_ = false;
    // Where and when (wall seconds) the last click's button was released.
    int32_t lastClickX_ = -1, lastClickY_ = -1;
    double lastClickTime_ = 0;
    uint32_t shotNumber_ = 1;       // the program's next screenshot number
    size_t outputRead_ = 0;         // bytes of out.txt taken as lines
    uint32_t runsStarted_ = 0;      // runs of start steps whose "ran" has not come
    bool exited_ = false;
    int failures_ = 0;
    std::map<std::string, std::string> summaries_;   // headless summary by file
};

int Tour::Play()
{
    std::vector<TourStep> steps;
    std::string error;
    std::ifstream script(options_.script);
    if (!script) {
        std::cerr << "TourTest: cannot open " << options_.script << "\n";
        return 1;
    }
    if (!ReadTourScript(script, fs::path(options_.script).filename().string(), steps, error)) {
        std::cerr << "TourTest: " << error << "\n";
        return 1;
    }
    // The steps to play, each with whether it is replayed.
    std::vector<std::pair<TourStep, bool>> played;
    std::string after;
    if (options_.chapter.empty()) {
        for (const TourStep& step : steps)
            played.emplace_back(step, false);
    } else {
        TourChapterSteps chapter;
        if (!ChapterSteps(steps, options_.chapter, chapter, error)) {
            std::cerr << "TourTest: " << options_.script << ": " << error << "\n";
            return 1;
        }
        for (const TourStep& step : chapter.replay)
            played.emplace_back(step, true);
        for (const TourStep& step : chapter.own) {
            played.emplace_back(step, false);
            if (step.action == TourAction::CHECK && step.check == TourCheck::SAME)
                replayedShots_.insert({step.name, step.other});
        }
        after = chapter.after;
    }
    if (!Prepare() || (!after.empty() && !CopySavedGames(after)) || !StartProgram() || !FindWindow()) {
        program_.Stop();
        return 1;
    }

    const double start = WallSeconds();
    const std::string scriptName = fs::path(options_.script).filename().string();
    for (const auto& [step, replay] : played) {
        if (step.action == TourAction::CHAPTER) {
            std::printf("chapter %s\n", step.name.c_str());
            continue;
        }
        where_ = scriptName + ":" + std::to_string(step.line);
        if (exited_) {
            Fail(step, "the program has ended: no step can follow");
            break;
        }
        // Checks read files, and `check exit` waits for the end: only the
        // steps that play input need the program running.
        if (step.action != TourAction::CHECK && !program_.Running()) {
            Fail(step, "the program ended (exit code " + std::to_string(program_.ExitCode()) + ")");
            break;
        }
        std::printf("%7.1f s  %s%s\n", WallSeconds() - start, where_.c_str(), replay ? " (replayed)" : "");
        std::fflush(stdout);
        if (!PlayStep(step, replay))
            break;   // a run that did not end leaves nothing to compare
    }
    if (!exited_) {
        if (program_.Running())
            std::printf("the tour left the program running: stopped\n");
        program_.Stop();
    }
    CheckStandardError();
    if (fifo_ >= 0)
        ::close(fifo_);
    if (idleFifo_ >= 0)
        ::close(idleFifo_);
    std::printf("the tour took %.1f s; screenshots in %s\n", WallSeconds() - start,
                (run_ / "ScreenShots").c_str());
    if (failures_ > 0) {
        std::printf("%d step(s) failed; what differs is kept in %s\n", failures_, (run_ / "failed").c_str());
        return 1;
    }
    std::printf("every step passed\n");
    return 0;
}

void Tour::Fail(const TourStep& step, const std::string& what)
{
    (void)step;
    std::printf("FAILED %s: %s\n", where_.c_str(), what.c_str());
    std::fflush(stdout);
    ++failures_;
}

bool Tour::Prepare()
{
    std::error_code fault;
    fs::create_directories(run_, fault);
    for (const fs::directory_entry& entry : fs::directory_iterator(run_, fault))
        fs::remove_all(entry.path(), fault);
    const fs::path data = options_.data;
    fs::create_directories(run_ / "options", fault);
    fs::create_directories(run_ / "shots", fault);
    fs::create_directories(run_ / "replayed", fault);
    fs::copy(data / "SCENARIO", run_ / "SCENARIO", fs::copy_options::recursive, fault);
    if (fault) {
        std::cerr << "TourTest: cannot copy " << (data / "SCENARIO") << " into " << run_ << ": " << fault.message()
                  << "\n";
        return false;
    }
    // The mission name lists and the palette file the program starts with:
    // without them the program starts with other names and colours, and
    // every shot would differ.
    std::string why;
    if (!CopyFilesInto(data, run_, {"missnoun.txt", "missadj.txt", "default.pal"}, why)) {
        std::cerr << "TourTest: " << why << "\n";
        return false;
    }
    for (const char* option : {"AALog", "RunInWindow"})
        std::ofstream(run_ / "options" / (std::string(option) + ".opt"));
    if (!WriteIniFile())
        return false;
    return OpenFifo(run_ / "tour.fifo", fifo_) && OpenFifo(run_ / "idle.fifo", idleFifo_);
}

// Makes the FIFO at `path` and opens it for reading and writing: the open
// does not wait for a reader, and the FIFO never reads as ended while the
// program runs.
bool Tour::OpenFifo(const fs::path& path, int& fd)
{
    if (::mkfifo(path.c_str(), 0600) != 0) {
        std::cerr << "TourTest: cannot make the FIFO " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        std::cerr << "TourTest: cannot open the FIFO " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    return true;
}

bool Tour::CopySavedGames(const std::string& after)
{
    afterRun_ = run_.parent_path() / after;
    std::error_code fault;
    int copied = 0;
    // Those in its run folder, and in its scenario folder, where the save
    // dialog starts in a game opened from there.
    std::vector<fs::directory_entry> entries;
    for (const fs::path& folder : {afterRun_, afterRun_ / "SCENARIO"}) {
        std::error_code missing;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing))
            entries.push_back(entry);
    }
    for (const fs::directory_entry& entry : entries) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension != ".sav")
            continue;
        // Into the run folder, where that chapter saved them, and into the
        // scenario folder, where the open dialog starts in a run that has
        // saved nothing yet.
        for (const fs::path& folder : {run_, run_ / "SCENARIO"}) {
            if (!fault)
                fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing,
                              fault);
        }
        if (fault)
            break;
        ++copied;
    }
    if (fault || copied == 0) {
        std::cerr << "TourTest: no saved game of chapter " << after << " in " << afterRun_ << " could be copied"
                  << (fault ? ": " + fault.message() : std::string(" (play that chapter first)")) << "\n";
        return false;
    }
    return true;
}

// The ready INI file with video mode 105 (1024 by 768) and the scenario
// folder of the run, so that what the program writes beside a scenario stays
// in the run.
bool Tour::WriteIniFile()
{
    std::ifstream in(fs::path(options_.data) / "tessarn3.ini");
    if (!in) {
        std::cerr << "TourTest: no ready INI file in " << options_.data << "\n";
        return false;
    }
    std::ofstream out(run_ / "tessarn3.ini");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("SVGAMode", 0) == 0)
            line = "SVGAMode 105";
        else if (line.rfind("ScenarioDir", 0) == 0)
            line = "ScenarioDir " + run_.string() + "\\SCENARIO\\";
        out << line << "\n";
    }
    return static_cast<bool>(out);
}

bool Tour::StartProgram()
{
    std::string error;
    // The sound library's configuration reader keeps its allocations to the
    // end: no leak check for the program (its tests check its own).
    const char* const asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string("ASAN_OPTIONS=") + (asan != nullptr && asan[0] != '\0' ? std::string(asan) + ":" : "") +
        "detect_leaks=0";
    if (!program_.Start({options_.program, "-T", "--seed=1", "--tour-clock=tour.fifo", "--idle-pipe=idle.fifo"}, run_.string(),
                        (run_ / "out.txt").string(), (run_ / "err.txt").string(), {asanOptions}, error)) {
        std::cerr << "TourTest: " << error << "\n";
        return false;
    }
    gProgramPid = program_.Pid();
    return true;
}

bool Tour::FindWindow()
{
    const double deadline = WallSeconds() + WINDOW_DEADLINE * options_.slow;
    while (WallSeconds() < deadline) {
        std::string output;
        if (RunCommand({"xdotool", "search", "--name", "^Tessarn3$"}, "", XDOTOOL_DEADLINE, output) == 0) {
            std::istringstream lines(output);
            // Once idle, the program reads the mouse and the keys: input
            // before that would be lost to it.
            if (std::getline(lines, window_) && !window_.empty())
                return Idle();
        }
        if (!program_.Running()) {
            std::printf("FAILED: Tessarn3 ended (exit code %d) before its window showed:\n%s%s", program_.ExitCode(),
                        ReadText(run_ / "out.txt").c_str(), ReadText(run_ / "err.txt").c_str());
            return false;
        }
        Pause(0.1);
    }
    std::printf("FAILED: no Tessarn3 window within %.0f s\n", WINDOW_DEADLINE * options_.slow);
    return false;
}

bool Tour::Xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string output;
    if (RunCommand(command, "", XDOTOOL_DEADLINE, output) == 0)
        return true;
    std::printf("xdotool failed: %s\n", output.c_str());
    return false;
}

bool Tour::Idle()
{
    const std::string request = "idle " + std::to_string(++idleAsked_);
    const std::string line = request + "\n";
    if (::write(idleFifo_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        std::printf("FAILED %s: cannot write to the idle pipe: %s\n", where_.c_str(), std::strerror(errno));
        ++failures_;
        return false;
    }
    const double deadline = WallSeconds() + IDLE_LIMIT;
    for (;;) {
        const bool running = program_.Running();
        // Every line read is looked at, also those after the answer: a
        // "ran" read with it and dropped would leave the next run waiting
        // for one more "ran" than comes.
        bool answered = false;
        for (const std::string& answer : NewOutputLines()) {
            if (answer == request)
                answered = true;
            // The end of a run started without a wait can come while the
            // tour waits for the program: it is that run's, counted here.
            if (answer.rfind("ran ", 0) == 0 && runsStarted_ > 0) {
                std::printf("          %s\n", answer.c_str());
                --runsStarted_;
            }
        }
        if (answered)
            return true;
        if (!running)
            return false;
        if (WallSeconds() > deadline) {
            std::printf("FAILED %s: the program was not idle within %.0f s\n", where_.c_str(), IDLE_LIMIT);
            ++failures_;
            return false;
        }
        Pause(0.01);
    }
}

bool Tour::MovePointer(int32_t x, int32_t y)
{
    pointerIn_ = Xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y)});
    return Idle() && pointerIn_;
}

// Focus follows the pointer (there is no window manager): keys go to the
// window only with the pointer in it. A pointer already in stays where the
// last step left it, as a player's would.
void Tour::PointerIntoWindow()
{
    if (!pointerIn_)
        MovePointer(5, 5);
}

// A key with its modifiers held down round it until the program has taken
// it: the program reads the modifiers' state when it takes the key.
void Tour::PressKey(const std::string& key)
{
    std::vector<std::string> modifiers;
    std::string name;
    SplitTourKey(key, modifiers, name);
    for (const std::string& modifier : modifiers)
        Xdotool({"keydown", modifier});
    Xdotool({"key", name});
    if (!modifiers.empty()) {
        Idle();
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
            Xdotool({"keyup", *modifier});
    }
    Idle();
}

// The pointer moved there and the program's wait for it, then the button
// pressed, held a moment as a hand does, and released in one xdotool, and
// the wait for the program. The move has its own wait: a press sent with
// the move in one xdotool was once taken where the pointer had been (the
// Scenario Selection's category was not chosen, on a loaded machine).
void Tour::Click(int32_t x, int32_t y)
{
    ClickThere(x, y, {"mousedown", "1", "sleep", BUTTON_HOLD_SECONDS, "mouseup", "1"});
}

// Both clicks in the one xdotool: two, started apart on a loaded machine,
// could come too far apart to make a double click.
void Tour::DoubleClick(int32_t x, int32_t y)
{
    ClickThere(x, y, {"click", "--repeat", "2", "--delay", std::to_string(DOUBLE_CLICK_GAP_MS), "1"});
}

// Two clicks on one spot come apart as a hand's do.
void Tour::ClickThere(int32_t x, int32_t y, const std::vector<std::string>& buttons)
{
    if (x == lastClickX_ && y == lastClickY_)
        Pause(lastClickTime_ + TWO_CLICKS_APART - WallSeconds());
    MovePointer(x, y);
    Xdotool(buttons);
    Idle();
    lastClickX_ = x;
    lastClickY_ = y;
    lastClickTime_ = WallSeconds();
}

// The button held from the start to the end, the pointer going there in
// steps, the program taking each before the next.
void Tour::Drag(const TourStep& step)
{
    MovePointer(step.x, step.y);
    Xdotool({"mousedown", "1"});
    Idle();
    for (int32_t part = 1; part <= DRAG_STEPS; ++part) {
        const int32_t x = step.x + (step.x2 - step.x) * part / DRAG_STEPS;
        const int32_t y = step.y + (step.y2 - step.y) * part / DRAG_STEPS;
        MovePointer(x, y);
    }
    Xdotool({"mouseup", "1"});
    Idle();
}

bool Tour::PlayStep(const TourStep& step, bool replay)
{
    switch (step.action) {
    case TourAction::KEY:
        PointerIntoWindow();
        for (const std::string& key : step.keys)
            PressKey(key);
        return true;
    case TourAction::CLICK:
        Click(step.x, step.y);
        return true;
    case TourAction::DCLICK:
        DoubleClick(step.x, step.y);
        return true;
    case TourAction::DRAG:
        Drag(step);
        return true;
    case TourAction::MOVE:
        MovePointer(step.x, step.y);
        return true;
    case TourAction::TYPE:
        PointerIntoWindow();
        Xdotool({"type", "--delay", std::to_string(TYPE_DELAY_MS), step.text});
        Idle();
        return true;
    case TourAction::RUN:
        return RunGame(step);
    case TourAction::SHOT: {
        // A screenshot changes nothing on the screen: one that nothing
        // compares is left out, its time saved. The pointer still comes
        // into the window, as it would for the shot.
        if (replay && replayedShots_.count(step.name) == 0) {
            PointerIntoWindow();
            return true;
        }
        PcxPicture shot;
        if (TakeShot(step, replay ? "replayed" : "shots", shot) && !replay)
            CompareShot(step, shot);
        return true;
    }
    case TourAction::CHECK:
        if (!replay)
            Check(step);
        return true;
    case TourAction::CHAPTER:
        return true;
    }
    return true;
}

std::vector<std::string> Tour::NewOutputLines()
{
    const std::string text = ReadText(run_ / "out.txt");
    std::vector<std::string> lines;
    size_t at = outputRead_;
    for (size_t end = text.find('\n', at); end != std::string::npos; end = text.find('\n', at)) {
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    outputRead_ = at;
    return lines;
}

bool Tour::RunGame(const TourStep& step)
{
    // What came before the run is not its answer, but for the ends of runs
    // started without a wait: this run's answer comes after theirs.
    for (const std::string& before : NewOutputLines()) {
        if (before.rfind("ran ", 0) == 0 && runsStarted_ > 0)
            --runsStarted_;
    }
    const std::string line = "run " + std::to_string(step.gameSeconds) + "\n";
    if (::write(fifo_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        Fail(step, std::string("cannot write to the tour clock: ") + std::strerror(errno));
        return false;
    }
    if (!step.waits) {
        // The run goes on while the next steps play: a window the game
        // opens in it takes them.
        ++runsStarted_;
        Idle();
        return true;
    }
    const double deadline = WallSeconds() + RUN_DEADLINE * options_.slow;
    while (WallSeconds() < deadline) {
        for (const std::string& answer : NewOutputLines()) {
            if (answer.rfind("ran ", 0) == 0) {
                std::printf("          %s\n", answer.c_str());
                if (runsStarted_ > 0) {
                    --runsStarted_;   // the end of a run started before
                    continue;
                }
                // The run's end brings the windows up: what they show is
                // the next step's.
                Idle();
                return true;
            }
        }
        if (!program_.Running()) {
            Fail(step, "the program ended during the run (exit code " + std::to_string(program_.ExitCode()) + ")");
            return false;
        }
        Pause(0.05);
    }
    Fail(step, "no \"ran\" within " + std::to_string(static_cast<int>(RUN_DEADLINE * options_.slow)) + " s");
    // What the program showed instead, for whoever looks into it.
    TourStep stuck = step;
    stuck.name = "run-at-line-" + std::to_string(step.line);
    std::error_code fault;
    fs::create_directories(run_ / "failed", fault);
    PcxPicture shot;
    if (TakeShot(stuck, "failed", shot))
        std::printf("          the screen then: %s\n", (run_ / "failed" / (stuck.name + ".PCX")).string().c_str());
    return false;
}

// Alt-F1, then the next numbered screenshot: the program writes it as it
// takes the key, so once it is idle the file is there, whole.
bool Tour::TakeShot(const TourStep& step, const std::string& folder, PcxPicture& shot)
{
    PointerIntoWindow();
    // The next number after the highest there: a key that two windows both
    // answered with a picture must not put the count behind.
    std::error_code fault;
    for (const fs::directory_entry& entry : fs::directory_iterator(run_ / "ScreenShots", fault)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Tessarn3ScreenShot", 0) != 0)
            continue;
        const uint32_t number = static_cast<uint32_t>(std::atoi(name.c_str() + std::strlen("Tessarn3ScreenShot")));
        if (number >= shotNumber_)
            shotNumber_ = number + 1;
    }
    PressKey("alt+F1");
    const fs::path path = run_ / "ScreenShots" / ("Tessarn3ScreenShot" + std::to_string(shotNumber_) + ".PCX");
    std::string error;
    if (!ReadPcxFile(path.string(), shot, error)) {
        Fail(step, "Alt-F1 gave no screenshot " + path.filename().string() + ": " + error);
        return false;
    }
    ++shotNumber_;
    fs::copy_file(path, run_ / folder / (step.name + ".PCX"), fs::copy_options::overwrite_existing, fault);
    return true;
}

fs::path Tour::FindShot(const std::string& name) const
{
    std::vector<fs::path> folders{run_ / "shots", run_ / "replayed"};
    if (!afterRun_.empty())
        folders.push_back(afterRun_ / "shots");
    for (const fs::path& folder : folders) {
        const fs::path path = folder / (name + ".PCX");
        std::error_code fault;
        if (fs::exists(path, fault))
            return path;
    }
    return {};
}

void Tour::CompareShot(const TourStep& step, const PcxPicture& shot)
{
    const fs::path referencePath = fs::path(options_.references) / (step.name + ".PCX");
    const fs::path failed = run_ / "failed";
    std::error_code fault;
    PcxPicture reference;
    std::string error;
    if (!ReadPcxFile(referencePath.string(), reference, error)) {
        fs::create_directories(failed, fault);
        WritePcxFile((failed / (step.name + "-taken.PCX")).string(), shot);
        Fail(step, "shot " + step.name + ": no reference to compare with (" + error + "); taken kept in " +
                       failed.string());
        return;
    }
    PcxPicture difference;
    const PictureComparison comparison = ComparePictures(shot, reference, step.masks, &difference);
    if (comparison.Alike()) {
        std::printf("          shot %s alike\n", step.name.c_str());
        return;
    }
    fs::create_directories(failed, fault);
    WritePcxFile((failed / (step.name + "-taken.PCX")).string(), shot);
    WritePcxFile((failed / (step.name + "-reference.PCX")).string(), reference);
    if (!comparison.sizesDiffer)
        WritePcxFile((failed / (step.name + "-difference.PCX")).string(), difference);
    Fail(step, "shot " + step.name + ": " + DescribeComparison(comparison, shot, reference) + "; kept in " +
                   failed.string());
}

void Tour::Check(const TourStep& step)
{
    switch (step.check) {
    case TourCheck::AALOG: CheckAfterActionLog(step); return;
    case TourCheck::SUMMARY: CheckSummary(step); return;
    case TourCheck::SAVE: CheckSave(step); return;
    case TourCheck::SAME: CheckSame(step); return;
    case TourCheck::EXIT: CheckExit(step); return;
    case TourCheck::NONE: return;
    }
}

void Tour::CheckAfterActionLog(const TourStep& step)
{
    std::error_code fault;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(run_ / "AALogs", fault)) {
        names.push_back(entry.path().filename().string());
        std::istringstream lines(ReadText(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            if (line.find(step.text) != std::string::npos) {
                std::printf("          %s: %s\n", entry.path().filename().c_str(), line.c_str());
                return;
            }
        }
    }
    std::string listed;
    for (const std::string& name : names)
        listed += " " + name;
    Fail(step, "no line of the after-action logs holds \"" + step.text + "\" (logs:" +
                   (listed.empty() ? std::string(" none") : listed) + ")");
}

// The file read back by the program's own loader without a screen: one game
// second run, its summary.
void Tour::CheckSummary(const TourStep& step)
{
    auto known = summaries_.find(step.file);
    if (known == summaries_.end()) {
        std::string output;
        const int code = RunCommand({options_.program, "--headless", "--game-time=1", "--unpaced", step.file},
                                    run_.string(), COMMAND_DEADLINE * options_.slow, output);
        if (code != 0) {
            Fail(step, "the headless run over " + step.file + " ended with " + std::to_string(code) + ":\n" + output);
            summaries_[step.file] = "";
            return;
        }
        known = summaries_.emplace(step.file, output).first;
    }
    std::istringstream lines(known->second);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(step.text) != std::string::npos) {
            std::printf("          %s\n", line.c_str());
            return;
        }
    }
    Fail(step, "the headless summary of " + step.file + " holds no \"" + step.text + "\":\n" + known->second);
}

void Tour::CheckSave(const TourStep& step)
{
    std::vector<std::string> command{options_.saveCheck, step.file};
    command.insert(command.end(), step.arguments.begin(), step.arguments.end());
    std::string output;
    const int code = RunCommand(command, run_.string(), COMMAND_DEADLINE * options_.slow, output);
    std::printf("%s", output.c_str());
    if (code != 0)
        Fail(step, "TourSaveCheck " + step.file + " failed (" + std::to_string(code) + ")");
}

void Tour::CheckSame(const TourStep& step)
{
    PcxPicture first, second;
    std::string error;
    const fs::path firstPath = FindShot(step.name);
    const fs::path secondPath = FindShot(step.other);
    if (firstPath.empty() || secondPath.empty()) {
        Fail(step, "check same: no shot " + (firstPath.empty() ? step.name : step.other) + " taken");
        return;
    }
    if (!ReadPcxFile(firstPath.string(), first, error) || !ReadPcxFile(secondPath.string(), second, error)) {
        Fail(step, "check same: " + error);
        return;
    }
    PcxPicture difference;
    const PictureComparison comparison = ComparePictures(second, first, step.masks, &difference);
    if (comparison.Alike()) {
        std::printf("          shots %s and %s alike\n", step.name.c_str(), step.other.c_str());
        return;
    }
    const fs::path failed = run_ / "failed";
    std::error_code fault;
    fs::create_directories(failed, fault);
    if (!comparison.sizesDiffer)
        WritePcxFile((failed / (step.name + "-" + step.other + "-difference.PCX")).string(), difference);
    Fail(step, "shots " + step.name + " and " + step.other + ": " + DescribeComparison(comparison, second, first));
}

void Tour::CheckExit(const TourStep& step)
{
    if (!program_.WaitForEnd(EXIT_DEADLINE * options_.slow)) {
        Fail(step, "the program did not end");
        return;
    }
    exited_ = true;
    if (program_.ExitCode() != 0)
        Fail(step, "the program ended with exit code " + std::to_string(program_.ExitCode()) + ", not 0");
    else
        std::printf("          ended, exit code 0\n");
}

// Standard error: silent (the sound library's search for a device, which
// used to write there, is kept quiet); a sanitizer's report fails the tour
// whatever step came last.
void Tour::CheckStandardError()
{
    const std::string written = ReadText(run_ / "err.txt");
    if (written.find_first_not_of('\n') != std::string::npos) {
        std::printf("FAILED: the program's standard error holds:\n%s", written.c_str());
        ++failures_;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (!ReadOptions(argc, argv, options))
        return 2;
    const char* const display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        std::printf("TourTest: no DISPLAY: the tour needs an X display (scripts/on-xvfb gives it one); skipped\n");
        return 0;
    }
    if (!OnPath("xdotool")) {
        std::printf("TourTest: xdotool is not installed: the tour cannot run; skipped\n");
        return 0;
    }
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, &EndWithProgram);
    Tour tour(options);
    return tour.Play();
}
