// MovieMaker.h: MovieMaker, the timed pictures of the screen that a scenario
// run leaves in a folder of its own under "TimedSnapShots", and the calls
// through which every load starts and stops it and the window refresh ticks
// it. The user option that turns it on lives in simulation/UserOptions.h.
//
// Paths keep the program's own form ("TimedSnapShots\Gulf\Gulf"); they become
// Linux paths where a folder is made, listed or a file opened (platform/).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The folder, relative to the working directory, that holds one folder of
// pictures per scenario.
inline constexpr char MOVIE_FOLDER[] = "TimedSnapShots";
// The name of a scenario that has none.
inline constexpr char MOVIE_NO_NAME[] = "NoName";
// The schedule file in the working directory: one decimal integer, the
// interval between pictures in game seconds.
inline constexpr char MOVIE_SCHEDULE_FILE[] = "MovieTime.txt";
// The interval when the schedule file is absent, in game seconds.
constexpr int32_t MOVIE_DEFAULT_INTERVAL = 15;
// The message-log line of a schedule file that holds no number.
inline constexpr char MOVIE_NO_NUMBER_TEXT[] = "MovieTime.txt holds no number: a picture at every step.";

// One instance at most, held by gMovieMaker, made at the end of a load with
// the user option on and deleted once the next file has loaded (a load that
// fails keeps it) and at shutdown.
class MovieMaker {
public:
    // Makes the folder "TimedSnapShots" and the scenario's folder inside it
    // (a failure, such as an existing folder, is ignored: the pictures then
    // fail to save, silently). The name is the scenario's, "NoName" when null
    // or empty; a character that could leave its folder (a separator, "..")
    // becomes '_'. Next shot time 0, interval 0.
    explicit MovieMaker(const char* scenarioName);
    virtual ~MovieMaker();
    MovieMaker(const MovieMaker&) = delete;
    MovieMaker& operator=(const MovieMaker&) = delete;

    // Does nothing without gMovieMaker. Otherwise, when its next shot time is
    // not later than the game time (gam2arena::GetGameTime, game seconds),
    // takes a picture and sets the next shot time to the game time plus the
    // interval, stopping at the largest u32. So the first tick after a load
    // takes a picture at once, a late tick takes one picture however many
    // intervals it missed, and an interval of 0 takes one at every tick.
    static void Tick();

    // Writes the drawing page (fg_get_page index 2: every window, no mouse
    // pointer) of the graphics mode's width and height, with the palette in
    // force, as a PCX file: the path prefix, the picture number (decimal,
    // leading zeros to four digits, more digits from 10000 on) and ".PCX".
    // The number is the smallest from 1 up whose file is not in the folder,
    // so no picture of this run or an earlier one is overwritten. Writes
    // nothing without a mode or a page of that size; a picture that cannot be
    // written in full leaves no file and stops no later picture.
    void TakeSnapshot();

    // "TimedSnapShots\<name>\<name>": the start of every picture's file name.
    const std::string& PathPrefix() const { return pathPrefix_; }
    const std::string& Name() const { return name_; }
    // Game seconds.
    uint32_t NextShotTime() const { return nextShotTime_; }
    int32_t Interval() const { return interval_; }
    // Game seconds; below 0 counts as 0.
    void SetInterval(int32_t seconds) { interval_ = seconds < 0 ? 0 : seconds; }

private:
    std::string pathPrefix_;
    std::string name_;
    uint32_t nextShotTime_ = 0;   // game seconds
    int32_t interval_ = 0;        // game seconds, never below 0
    // The names of the picture folder at the last picture: kept only so that
    // a folder of thousands of pictures is listed without growing it again.
    std::vector<std::string> listing_;
};

// The running movie maker, or null.
extern MovieMaker* gMovieMaker;

// Called near the end of every load with the scenario's name: with no
// MovieMaker yet and the MovieMaker user option on, reads the interval
// (ReadMovieInterval) and makes gMovieMaker; otherwise does nothing (no
// folder made, no file read).
void StartMovieMaker(const char* scenarioName);
// Called once a load has read its file, just before StartMovieMaker, and at
// shutdown: deletes gMovieMaker, if any, and clears it.
void StopMovieMaker();

// The interval of MOVIE_SCHEDULE_FILE in the working directory, game
// seconds: its first number after white space (a sign allowed; nothing after
// the digits read); MOVIE_DEFAULT_INTERVAL when the file is absent or is no
// regular file; 0 for a number below 0, and for a file that holds no number,
// which is also reported with MOVIE_NO_NUMBER_TEXT in the message log; a
// number past the largest i32 stops there.
int32_t ReadMovieInterval();

// The file name of picture number (1 up) under prefix: "Gulf" and 12 give
// "Gulf0012.PCX", 10000 gives "Gulf10000.PCX".
std::string MoviePictureName(const std::string& prefix, uint32_t number);

// The smallest number from 1 up whose picture file name (fileName's prefix
// and MoviePictureName's digits and ".PCX", ASCII case ignored, as the file
// would be found when opened) is not among names.
uint32_t FirstFreePictureNumber(const std::string& fileName, const std::vector<std::string>& names);
