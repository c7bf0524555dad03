// gamebook.cpp: fuzz target of the reference book's readers: the list reader
// (GameBook::ReadKeywordList) over any bytes, and a whole book whose keyword
// and title lists and start page come from the input: every screen page
// turned to, each of its link words followed and Back while the book is laid
// out off the screen, then the page reached shown on a desktop, and Index.
// The book's icon file and the INI naming its folder are written once. Each
// input still builds the book's window, buttons and page fields for every
// page it turns to, near a hundred and fifty inputs a second.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/RecordingDisplay.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameBook.h"
#include "windows/GameBookFields.h"
#include "windows/GameBookList.h"

namespace {

constexpr uint16_t BOOK_FILE = 0x7B1A;

struct Desk {
    RecordingDisplay display;
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};
};

Desk& TheDesk()
{
    static Desk desk;
    return desk;
}

std::string Header()
{
    std::string bytes;
    for (int32_t v : {9, 1, 54, 15, 0, 0, 0, 0, 1, 1, 8, 1, 1, 3, 8, 3, 0, 0, 0, 0, 1, 5, 8, 5, 1, 7, 8, 7})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return bytes;
}

// The folder the book is written to, with the book's icon (so that its
// absence is not reported for every input) and the INI naming the folder;
// empty when they cannot be written.
std::string BookFolder()
{
    const std::string folder = fuzz::WorkDir() + "/book";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    ResourceWriter pictures(3);
    std::string icon("\x20\0\x18\0", 4);
    icon.append(768 + 32 * 24, '\x07');
    pictures.AddBlock(7, icon);
    if (!pictures.WriteFile(folder + "/ICONS.RES") ||
        !fuzz::WriteFile(fuzz::WorkDir() + "/book.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + folder + "\n"))
        return {};
    return folder;
}

// The sample reference book's block, empty when it is not there.
std::string SampleBlock(ResourceLoader& loader, int32_t number)
{
    const int32_t size = loader.BlockSize(number);
    if (size == 0)
        return {};
    const char* data = loader.Get(number);
    std::string bytes(data, static_cast<size_t>(size));
    loader.Free(number);
    return bytes;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    fuzz::UseSampleResources();
    ResourceLoader& loader = *TheResourceLoader;
    const int32_t base = static_cast<int32_t>(REFERENCE_BOOK);
    const std::string keywords = SampleBlock(loader, base + 2);
    const std::string titles = SampleBlock(loader, base + 1);
    seeds.Add("index", fuzz::Join({keywords, titles, SampleBlock(loader, base + 8)}));
    seeds.Add("long", fuzz::Join({keywords, titles, SampleBlock(loader, base + 31)}));
    seeds.Add("empty", fuzz::Join({"", "", ""}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> parts = fuzz::Split(fuzz::Bytes(data, size), 3);
    const std::string& keywords = parts[0];
    const std::string& titles = parts[1];
    const std::string& page = parts[2];

    GB_StringList* head = nullptr;
    GB_StringList* tail = nullptr;
    GameBook::ReadKeywordList(keywords.data(), static_cast<int32_t>(keywords.size()), head, tail);
    std::vector<std::string> words;
    for (const GB_StringList* n = head; n != nullptr && words.size() < 8; n = n->next)
        words.emplace_back(n->GetText());
    if (head != nullptr) {
        head->FindByID(8);
        head->Find("Index", true);
        head->DeleteAll();
    }

    // The book: header and page table fixed, the lists and page 8 the input's.
    ResourceWriter writer(BOOK_FILE);
    writer.AddBlock(0, std::string("\x08\0\0\0", 4));
    writer.AddBlock(1, titles);
    writer.AddBlock(2, keywords);
    writer.AddBlock(3, Header());
    writer.AddBlock(8, page);
    static const std::string folder = BookFolder();
    if (folder.empty() || !writer.WriteFile(folder + "/BOOK.RES"))
        return 0;
    fuzz::Guarded([&] {
        ConfigurationFileIO ini((fuzz::WorkDir() + "/book.ini").c_str());
        ResourceLoader loader(ini);
        ResourceLoader* const previous = TheResourceLoader;
        TheResourceLoader = &loader;
        Desk& desk = TheDesk();
        desk.display.calls.clear();
        auto* book = new GameBook(&loader, words.empty() ? nullptr : words[0].c_str(), uint32_t{BOOK_FILE} << 16,
                                  95, 113, GAME_BOOK_WIDTH, GAME_BOOK_HEIGHT);
        if (book->Ready()) {
            // Off the screen each step lays the page out without drawing it.
            for (int32_t n = 0; n < book->ScreenPageCount() && n < 64; ++n)
                book->Navigate(GameBook::PAGE_DOWN);
            for (const std::string& word : words)
                book->FollowLink(word.c_str());
            book->Navigate(GameBook::BACK);
            desk.desktop.Add(book);
            book->Navigate(GameBook::INDEX);
            desk.desktop.Remove(book);
        }
        delete book;
        TheResourceLoader = previous;
    });
    return 0;
}
