// BookWorld.h: what the reference book needs around it in a test: a
// WindowSession (recording display, scripted mouse, desktop) and a resource
// loader over a scratch folder holding a book made from a book source by the
// builder's reader (core/BookSource.h), its blocks replaceable or left out
// one by one, with the book's icon texts (file 0x7B) and icon (file 3).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "core/BookSource.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/LogWindowWorld.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "windows/GameBook.h"

constexpr const char* BOOK_ICON_CAPTION = "Reference";
constexpr uint16_t TEST_BOOK_FILE = 0x7B1A;

// The blocks of a resource file as the writer lays them out, by index
// (blocks of size 0 left out).
inline std::map<uint16_t, std::string> BlocksOf(const ResourceWriter& writer)
{
    std::ostringstream out;
    EXPECT_TRUE(writer.Write(out));
    const std::string file = out.str();
    const auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<uint8_t>(file[at + static_cast<size_t>(i)]);
        return v;
    };
    const uint32_t data = u32(2);
    const uint32_t entries = (data - 6) / 4;
    std::map<uint16_t, std::string> blocks;
    for (uint32_t k = 0; k + 1 < entries; ++k) {
        const uint32_t from = u32(6 + 4 * k);
        const uint32_t to = u32(6 + 4 * (k + 1));
        if (to > from)
            blocks[static_cast<uint16_t>(k)] = file.substr(data + from, to - from);
    }
    return blocks;
}

// The blocks of a book source (which must read without error).
inline std::map<uint16_t, std::string> BookBlocks(const std::string& source)
{
    ResourceWriter writer;
    std::istringstream in(source);
    std::string error;
    EXPECT_TRUE(ReadBookSource(in, writer, error)) << error;
    return BlocksOf(writer);
}

// A list resource: each text, its NUL and the id as u32.
inline std::string ListBlock(std::initializer_list<std::pair<std::string, uint32_t>> records)
{
    std::string bytes;
    for (const auto& [text, id] : records) {
        bytes += text;
        bytes.push_back('\0');
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
    }
    return bytes;
}

struct BookWorld : WindowSession {
    // Writes the book's blocks as file TEST_BOOK_FILE and indexes.
    explicit BookWorld(const std::map<uint16_t, std::string>& book, bool withIcon = true)
    {
        ResourceWriter texts(0x7B);
        texts.AddText(0x65, BOOK_ICON_CAPTION);
        texts.AddText(0x66, "No book icon.");
        tree.Folder("RES");
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        if (withIcon) {
            ResourceWriter pictures(3);
            pictures.AddBlock(7, PictureBlock(32, 24));
            EXPECT_TRUE(pictures.WriteFile(tree.root + "/RES/PICT3.RES"));
        }
        ResourceWriter file(TEST_BOOK_FILE);
        for (const auto& [index, bytes] : book)
            file.AddBlock(index, bytes);
        EXPECT_TRUE(file.WriteFile(tree.root + "/RES/BOOK.RES"));
        loader = InstallResourceLoader(tree);
    }
    ~BookWorld() { TheResourceLoader = previousLoader_; }

    // A book on the desktop at topic, 450 x 255 at (95, 113).
    GameBook* Open(const char* topic = nullptr, int32_t width = GAME_BOOK_WIDTH)
    {
        auto* book = new GameBook(loader.get(), topic, uint32_t{TEST_BOOK_FILE} << 16, 95, 113, width,
                                  GAME_BOOK_HEIGHT);
        EXPECT_TRUE(book->Ready()) << book->Fault();
        desktop.Add(book);
        return book;
    }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;

private:
    ResourceLoader* previousLoader_ = TheResourceLoader;
};
