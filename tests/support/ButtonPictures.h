// ButtonPictures.h: what the tests of the picture buttons of the map windows
// (tool, zoom and panel buttons) stand on: resource file 1 holding the two
// sets of button pictures, each entry told apart by its size and pixels,
// installed with button size 1 for as long as a test keeps it; and a
// stand-in map window that records the redraws and areas asked of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "simulation/IniFile.h"
#include "support/PictureBlock.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "windows/ToolBarWindow.h"

// Resource file 1 with the pictures of button sizes 0 and 1 (18 entries a
// set): entry e is (10 + e % 7) by (6 + e % 3) pixels of value e.
inline ResourceWriter ButtonPictureSets()
{
    ResourceWriter pictures(1);
    for (uint16_t entry = 0; entry < 2 * 18; ++entry)
        pictures.AddBlock(entry, PictureBlock(static_cast<int16_t>(10 + entry % 7),
                                              static_cast<int16_t>(6 + entry % 3), static_cast<uint8_t>(entry)));
    return pictures;
}

// The button pictures of a test: written as RES/PICTURES.RES of its tree,
// the loader over that folder (with whatever else the test wrote there)
// installed and button size 1, until it goes; then the loader and button
// size before it come back.
class ButtonPictures {
public:
    explicit ButtonPictures(TempTree& tree, const ResourceWriter& pictures = ButtonPictureSets())
    {
        tree.Folder("RES");
        pictures.WriteFile(tree.root + "/RES/PICTURES.RES");
        loader_ = InstallResourceLoader(tree);
        gIniSettings.buttonSize = 1;
    }
    ~ButtonPictures()
    {
        gIniSettings.buttonSize = previousSize_;
        TheResourceLoader = previousLoader_;
    }
    ButtonPictures(const ButtonPictures&) = delete;
    ButtonPictures& operator=(const ButtonPictures&) = delete;

    // The loader over the test's resource folder.
    ResourceLoader* Loader() const { return loader_.get(); }

private:
    ResourceLoader* previousLoader_ = TheResourceLoader;
    uint8_t previousSize_ = gIniSettings.buttonSize;
    std::unique_ptr<ResourceLoader> loader_;
};

// The stand-in map window (of a zoom window's type): a tool bar window whose
// scale and shown area the test sets, writing down the areas it is given and
// each redraw asked of it ("whole", or "forced" for one at once).
class StandInMap : public ToolBarWindow {
public:
    StandInMap() : ToolBarWindow(2, 2, 60, 15, 0, 0) { windowType = 1003; }
    void Redraw() override { redraws.push_back("whole"); }
    void RedrawForced() override { redraws.push_back("forced"); }
    uint32_t GetScale() override { return scale; }
    XYRect GetShownArea() override { return area; }
    void SetShownArea(const XYRect& shown) override
    {
        area = shown;
        ++areasSet;
    }

    uint32_t scale = 1;
    XYRect area{};
    int32_t areasSet = 0;
    std::vector<std::string> redraws;
};
