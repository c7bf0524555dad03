// ScreenSeams.h: the calls of the windows that a start with a screen installs
// beside the windows' own (InstallWindowSeams, WindowsFills.h): the
// introduction's sound and animation, whether a window of a kind is open and
// the first window of a type, the close of the game windows, the
// time-compression dialog and the loading flag that closes the database
// viewers as a load starts.
#pragma once

#include <cstdint>
#include <string>

class CommandMessage;
class UI_WIDGET;

// The calls WindowsFills.cpp installs.
namespace screen_seams {

// The sound manager, built while the title picture shows.
void BuildSoundManager();
// The introduction's sample by its path in the introduction folder; false
// when it does not play.
bool PlayIntroSample(const std::string& path);
void StopIntroSample();
void PlayTitleAnimation(const std::string& path, int32_t x, int32_t y, int32_t width, int32_t height);
bool IsWindowKindOpen(uint16_t kind);
// The first window of the type on the desktop; null when none is open.
UI_WIDGET* FirstWindowOfType(uint16_t type);
void CloseGameWindows();
// The time-compression dialog over the command, which it takes over.
void OpenCompressionDialog(int32_t resourceID, CommandMessage* command);

// The loading flag (Interface::SetLoading), with the database viewers
// closed first as a load starts: what the main windows do with the bridge's
// NoticeCode::LOADING.
void SetLoadingClosingViewers(bool loading);

}  // namespace screen_seams
