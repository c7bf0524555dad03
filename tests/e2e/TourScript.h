// TourScript.h: the steps of a tour, the scripted road through the program
// in a window that TourTest plays, and the reader of the tour file. One step
// a line; a line that is empty or begins with '#' is a remark:
//   key KEY...                 keys in turn, xdotool names; a key may carry
//                              modifiers held round it: alt+F1, ctrl+shift+s
//   click X Y                  a left click there (window pixels)
//   dclick X Y                 a double click there
//   drag X1 Y1 X2 Y2           the left button held from one point to the other
//   move X Y                   the pointer there, no button
//   type TEXT                  the rest of the line typed as it stands
//   run S                      S game seconds let pass (the tour clock)
//   start S                    as run, but the tour goes on at once: a
//                              window the game opens meanwhile (a modal
//                              dialog, whose loop holds the run) takes the
//                              next steps; the next run waits for its end
//   shot NAME [MASK...]        the program's own screenshot, compared with the
//                              reference NAME; a MASK is LEFT,TOP,RIGHT,BOTTOM
//                              (pixels, both corners inside) left out
//   check aalog TEXT           a line of the after-action logs holds TEXT
//   check summary FILE TEXT    the headless summary of FILE holds TEXT
//   check save FILE ARG...     the save checker passes FILE with the ARGs
//   check same NAME NAME [MASK...]  two shots of this tour are alike
//   check exit                 the program ends, exit code 0, standard error
//                              silent but for the allowed lines
//   chapter NAME [from C] [after C]
//                              the steps up to the next chapter line are the
//                              chapter NAME, a test of its own. Without
//                              "from" it starts with the program just
//                              started; "from C" starts it where the earlier
//                              chapter C ended: C's steps (and those of the
//                              chapter C starts from) are played first, their
//                              checks left out and their shots too (those a
//                              `check same` of the chapter names are taken,
//                              not compared). "after C" needs what the
//                              earlier chapter C's own run left: its saved games are
//                              copied into the run, and `check same` may
//                              name its shots; a chapter that starts from
//                              one that comes after C comes after C too. A
//                              file with chapters begins with one.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// A rectangle of window pixels, both corners inside it.
struct TourRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Holds(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const TourRect&) const = default;
};

enum class TourAction : uint8_t { KEY, CLICK, DCLICK, DRAG, MOVE, TYPE, RUN, SHOT, CHECK, CHAPTER };

enum class TourCheck : uint8_t { NONE, AALOG, SUMMARY, SAVE, SAME, EXIT };

struct TourStep {
    TourAction action = TourAction::KEY;
    int32_t line = 0;                  // in the tour file, from 1
    std::vector<std::string> keys;     // KEY: each with its modifiers, "alt+F1"
    int32_t x = 0, y = 0;              // CLICK, DCLICK, MOVE, DRAG's start
    int32_t x2 = 0, y2 = 0;            // DRAG's end
    std::string text;                  // TYPE, and the text a check looks for
    uint32_t gameSeconds = 0;          // RUN
    bool waits = true;                 // RUN: false for start
    std::string name;                  // SHOT, CHAPTER; SAME: the first shot
    std::string other;                 // SAME: the second shot
    std::vector<TourRect> masks;       // SHOT, SAME
    TourCheck check = TourCheck::NONE;
    std::string file;                  // SUMMARY, SAVE
    std::vector<std::string> arguments;   // SAVE
    std::string from;                  // CHAPTER: the chapter it starts where it ended, or ""
    std::string after;                 // CHAPTER: the chapter whose run it needs, or ""
};

// The steps a chapter plays: `replay` those of the chapters it starts from,
// earliest first, `own` its own (without the chapter line); `after` the
// chapter whose run it needs, its own or that of the nearest chapter it
// starts from ("" none).
struct TourChapterSteps {
    std::vector<TourStep> replay;
    std::vector<TourStep> own;
    std::string after;
};

// The steps of the chapter `name` of a tour read by ReadTourScript. False
// with the reason in `error` when there is no such chapter.
bool ChapterSteps(const std::vector<TourStep>& steps, const std::string& name, TourChapterSteps& chapter,
                  std::string& error);

// Reads the tour from `in`; `fileName` names it in the errors. False at the
// first bad line, with "FILE:LINE: what is wrong" in `error`; the steps read
// before it stay in `steps`.
bool ReadTourScript(std::istream& in, const std::string& fileName, std::vector<TourStep>& steps,
                    std::string& error);

// Splits one of the modifier forms of a key ("alt+F1") into the modifiers
// ("alt") and the key ("F1").
void SplitTourKey(const std::string& key, std::vector<std::string>& modifiers, std::string& name);
