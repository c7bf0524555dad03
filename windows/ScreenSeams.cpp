// ScreenSeams.cpp: the calls of the windows that a start with a screen
// installs (WindowsFills.cpp lists them): the introduction's sound and
// animation, the window lookups, the time-compression dialog and the loading
// flag that closes the database viewers.
#include "windows/ScreenSeams.h"

#include <string>

#include "bridge/sndlink.h"
#include "core/ResourceText.h"
#include "simulation/IniFile.h"
#include "widgets/UI_WINDOW.h"
#include "windows/DatabaseViewer.h"
#include "windows/FliPlayer.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/WindowLookup.h"

namespace screen_seams {

// The item-table window of the time-compression dialog.
constexpr uint16_t TIME_COMPRESSION_WINDOW = 6;

// The introduction's sample, from the start of its play to its stop.
SAMPLE* gIntroSample = nullptr;

void BuildSoundManager()
{
    sndlink::build_sound_manager();
}

// Start-up names the sample by its path in the introduction folder;
// sndlink::PlayWavFile takes the name within that folder.
bool PlayIntroSample(const std::string& path)
{
    const std::string& folder = gIniSettings.introDir;
    const std::string name = path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
    sndlink::DestroySample(gIntroSample);
    gIntroSample = sndlink::PlayWavFile(name.c_str());
    return gIntroSample != nullptr;
}

void StopIntroSample()
{
    sndlink::DestroySample(gIntroSample);
    gIntroSample = nullptr;
}

void PlayTitleAnimation(const std::string& path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    FliPlayer::Play(path.c_str(), x, y, x + width, y + height);
}

bool IsWindowKindOpen(uint16_t kind)
{
    return HasWindowOfType(UI_WIDGET::desktop, kind);
}

UI_WIDGET* FirstWindowOfType(uint16_t type)
{
    UI_WIDGET* window = nullptr;
    return FindWindowByType(UI_WIDGET::desktop, type, window) ? window : nullptr;
}

void CloseGameWindows()
{
    Interface::CloseGameWindows();
}

// The time-compression dialog: item-table window 6, titled by the dialog's
// resource text, over the command (the window owns it from now on).
void OpenCompressionDialog(int32_t resourceID, CommandMessage* command)
{
    const std::string title = ResourceString(resourceID);
    OpenItemTableWindow(title.c_str(), TIME_COMPRESSION_WINDOW, command, 0);
}

// The loading flag, with the database viewers closed as a load starts.
void SetLoadingClosingViewers(bool loading)
{
    if (loading)
        CloseDatabaseViewers();
    Interface::SetLoading(loading);
}

}  // namespace screen_seams
