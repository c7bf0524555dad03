// gamebook.cpp: the cost of the reference book's pages: laying out a 64 KB
// page (every redisplay does) in a book of 450 x 255 and of 1024 x 768
// pixels, and turning pages (a screen page down and up again, a link word to
// another 64 KB page and back), each with its drawing on a 1024 x 768
// display.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchDesk.h"
#include "bench/BenchResourceLoader.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "windows/GameBook.h"

namespace {

constexpr uint16_t BOOK_FILE = 0x7B1A;
constexpr size_t PAGE_BYTES = 64 * 1024;

std::string U32(uint32_t v)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return bytes;
}

// 64 KB of text: words of varied length, a line end now and then, a link
// word every few lines.
std::string LongPage(const char* link)
{
    std::string page;
    int32_t n = 0;
    while (page.size() < PAGE_BYTES - 64) {
        if (n % 97 == 96) {
            page += "\xE0";
            page += link;
            page += "\xEA";
        } else if (n % 41 == 40) {
            page += "\n";
        } else {
            page.append(static_cast<size_t>(2 + n % 9), static_cast<char>('a' + n % 26));
            page += ' ';
        }
        ++n;
    }
    page.push_back('\0');
    return page;
}

// A book of two long pages (8 and 9) in a scratch folder, and its loader.
class BenchBook {
public:
    BenchBook()
    {
        char name[] = "/tmp/tessarn_bookbench_XXXXXX";
        if (mkdtemp(name) != nullptr)
            folder_ = name;
        ResourceWriter writer(BOOK_FILE);
        writer.AddBlock(0, U32(8) + U32(9));
        writer.AddBlock(1, std::string("Index\0", 6) + U32(8) + std::string("Second\0", 7) + U32(9));
        writer.AddBlock(2, std::string("Index\0", 6) + U32(8) + std::string("Second\0", 7) + U32(9));
        std::string header;
        for (int32_t v : {9, 1, 54, 15, 0, 0, 0, 0, 1, 1, 8, 1, 1, 3, 8, 3, 0, 0, 0, 0, 1, 5, 8, 5, 1, 7, 8, 7})
            header += U32(static_cast<uint32_t>(v));
        writer.AddBlock(3, header);
        writer.AddBlock(8, LongPage("Second"));
        writer.AddBlock(9, LongPage("Index"));
        writer.WriteFile(folder_ + "/BOOK.RES");
        loader_ = MakeBenchResourceLoader(folder_ + "/bench.ini", folder_);
        previous_ = TheResourceLoader;
        TheResourceLoader = loader_.get();
    }
    ~BenchBook()
    {
        TheResourceLoader = previous_;
        loader_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    GameBook* Open(BenchDesk& desk, int32_t width, int32_t height)
    {
        auto* book = new GameBook(loader_.get(), nullptr, uint32_t{BOOK_FILE} << 16, 0, 0, width, height);
        desk.desktop.Add(book);
        return book;
    }

private:
    std::string folder_;
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previous_ = nullptr;
};

void LayOut(benchmark::State& state, int32_t width, int32_t height)
{
    BenchDesk desk;
    BenchBook source;
    GameBook* book = source.Open(desk, width, height);
    for (auto _ : state)
        book->LayOutPage();
    state.counters["screen_pages"] = book->ScreenPageCount();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PAGE_BYTES));
}

void BM_LayOut64KPageSmallBook(benchmark::State& state)
{
    LayOut(state, GAME_BOOK_WIDTH, GAME_BOOK_HEIGHT);
}
BENCHMARK(BM_LayOut64KPageSmallBook)->Unit(benchmark::kMillisecond);

void BM_LayOut64KPageFullScreenBook(benchmark::State& state)
{
    LayOut(state, 1024, 768);
}
BENCHMARK(BM_LayOut64KPageFullScreenBook)->Unit(benchmark::kMillisecond);

// One turn per iteration: a screen page down, then up again on the next.
void BM_ScreenPageTurn(benchmark::State& state)
{
    BenchDesk desk;
    BenchBook source;
    GameBook* book = source.Open(desk, GAME_BOOK_WIDTH, GAME_BOOK_HEIGHT);
    bool down = true;
    for (auto _ : state) {
        book->Navigate(down ? GameBook::PAGE_DOWN : GameBook::PAGE_UP);
        down = !down;
    }
}
BENCHMARK(BM_ScreenPageTurn)->Unit(benchmark::kMillisecond);

// One turn per iteration: a link word to the other 64 KB page.
void BM_LinkPageTurn(benchmark::State& state)
{
    BenchDesk desk;
    BenchBook source;
    GameBook* book = source.Open(desk, GAME_BOOK_WIDTH, GAME_BOOK_HEIGHT);
    bool second = true;
    for (auto _ : state) {
        book->FollowLink(second ? "Second" : "Index");
        second = !second;
    }
}
BENCHMARK(BM_LinkPageTurn)->Unit(benchmark::kMillisecond);

}  // namespace
