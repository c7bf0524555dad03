// Screenshot.h: TakeScreenShot, the whole picture the program shows saved as
// the next numbered PCX file of the screenshot folder, "\ScreenShots\" (a
// folder of the working directory here).
#pragma once

#include <cstdint>
#include <string>

// The folder and the start of every screenshot's name, in the program's path
// form; the number and SCREENSHOT_EXTENSION follow.
inline constexpr char SCREENSHOT_FOLDER[] = "\\ScreenShots\\";
inline constexpr char SCREENSHOT_NAME[] = "Tessarn3ScreenShot";
inline constexpr char SCREENSHOT_EXTENSION[] = ".PCX";

// The program path of screenshot number (from 1, no leading zeros).
std::string ScreenshotPath(uint32_t number);
// The lowest number from 1 whose screenshot file does not exist (a file of
// another case counts, as it would be found on opening). No upper limit.
uint32_t FirstFreeScreenshotNumber();

// Saves the draw page at the screen's size from its top-left corner, with the
// palette in force, as an 8-bit PCX file under the first free number. The
// first call of the run makes the folder. Without a draw page nothing is
// saved; a folder or a picture that cannot be written is not reported.
void TakeScreenShot();
// TakeScreenShot, answering the program path of the picture written; "" when
// none was (no draw page, a folder or file that could not be written).
std::string WriteScreenShot();

// Forgets that this run has made the folder, as at the program's start: the
// next screenshot makes it again (tests run several starts in one process).
void ForgetScreenshotFolder();
