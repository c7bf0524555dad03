// LogWindowWorld.h: what the windows of the message log and the reports need
// around them in a test: a WindowSession (recording display, scripted mouse,
// desktop) and a resource loader over a scratch folder holding the log's
// title and its no-icon text (file 0x7B), the book topics (file 4) and, when
// asked for, the icon picture (file 3), made here by the resource writer;
// and a main window that takes every key, for what minimised windows pass on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/PictureBlock.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"

// The texts the worlds hold.
constexpr const char* LOG_TITLE = "Message Log";
constexpr const char* LOG_NO_ICON = "The message log icon is missing.";
constexpr const char* LOG_BOOK_TOPIC = "Message Log Window";   // apart from the title
constexpr const char* REPORT_BOOK_TOPIC = "Status Report";

// A main window that takes every key: it counts them and answers 777.
class KeyTaker : public UI_WINDOW {
public:
    KeyTaker() : UI_WINDOW(0, 0, 80, 1) { windowType = WINDOW_MAIN; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type != UI_KEY_EVENT)
            return UI_WINDOW::Event(event);
        ++keys;
        return 777;
    }
    int32_t keys = 0;
};

struct LogWindowWorld : WindowSession {
    // withIcon: a picture file (file 3) with the icon 0x30005, 32 by 24;
    // without, no picture file at all.
    explicit LogWindowWorld(bool withIcon = true)
    {
        ResourceWriter texts(0x7B);
        texts.AddText(0x5F, LOG_TITLE);
        texts.AddText(0x60, LOG_NO_ICON);
        ResourceWriter topics(4);
        topics.AddText(1, LOG_BOOK_TOPIC);
        topics.AddText(0xB, REPORT_BOOK_TOPIC);
        tree.Folder("RES");
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        EXPECT_TRUE(topics.WriteFile(tree.root + "/RES/TEXT4.RES"));
        if (withIcon)
            WritePictures({{5, PictureBlock(32, 24)}});
        Index();
    }
    ~LogWindowWorld() { TheResourceLoader = previousLoader_; }

    // Writes the picture file (file 3) with these blocks and indexes again.
    void WritePictures(std::initializer_list<std::pair<uint16_t, std::string>> blocks)
    {
        ResourceWriter pictures(3);
        for (const auto& [index, bytes] : blocks)
            pictures.AddBlock(index, bytes);
        EXPECT_TRUE(pictures.WriteFile(tree.root + "/RES/PICT3.RES"));
    }

    // Builds the loader over the folder as it is now.
    void Index()
    {
        TheResourceLoader = previousLoader_;
        loader = InstallResourceLoader(tree);
    }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;

private:
    ResourceLoader* previousLoader_ = TheResourceLoader;
};
