// Screenshot.cpp: numbered screenshots of the draw page.
#include "mapwin/Screenshot.h"

#include <allegro.h>

#include "platform/Path.h"
#include "widgets/GraphicsSetup.h"

namespace screenshot {

// Set by the first screenshot of the run, which makes the folder.
bool gFolderMade = false;

}  // namespace screenshot

std::string ScreenshotPath(uint32_t number)
{
    return std::string(SCREENSHOT_FOLDER) + SCREENSHOT_NAME + std::to_string(number) + SCREENSHOT_EXTENSION;
}

uint32_t FirstFreeScreenshotNumber()
{
    uint32_t number = 1;
    while (platform::FileExists(ScreenshotPath(number)))
        ++number;
    return number;
}

void TakeScreenShot()
{
    WriteScreenShot();
}

std::string WriteScreenShot()
{
    if (!screenshot::gFolderMade) {
        screenshot::gFolderMade = true;
        platform::MakeDirectory(SCREENSHOT_FOLDER);   // one that exists already is fine
    }
    const std::string shot = ScreenshotPath(FirstFreeScreenshotNumber());
    const std::string path = platform::NativePathForCreate(shot);

    const int32_t width = fg_page_width();
    const int32_t height = fg_page_height();
    BITMAP* const page = fg_get_page(FG_PAGE_DRAW);
    // No mode, or a draw page smaller than the screen (an overlay page for
    // the moment): no picture rather than a cut one.
    if (page == nullptr || width <= 0 || height <= 0 || page->w < width || page->h < height)
        return "";
    PALETTE palette;
    get_palette(palette);
    BITMAP* const picture = create_sub_bitmap(page, 0, 0, width, height);
    if (picture == nullptr)
        return "";
    const bool written = save_pcx(path.c_str(), picture, palette) == 0;
    destroy_bitmap(picture);
    return written ? shot : "";
}

void ForgetScreenshotFolder()
{
    screenshot::gFolderMade = false;
}
