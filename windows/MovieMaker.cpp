// MovieMaker.cpp: the movie maker's folders, its schedule, the choice of the
// next picture number and the PCX file of the drawing page.
#include "windows/MovieMaker.h"

#include <allegro.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>

#include "core/ErrorReport.h"
#include "core/gam2arena.h"
#include "platform/FileName.h"
#include "platform/Path.h"
#include "simulation/ScenarioFile.h"
#include "simulation/UserOptions.h"
#include "widgets/GraphicsSetup.h"

MovieMaker* gMovieMaker = nullptr;

namespace movie_maker {

constexpr char SEPARATOR = '\\';

constexpr char PICTURE_EXTENSION[] = ".PCX";
// Numbers below this are written with leading zeros to four digits.
constexpr int32_t PICTURE_DIGITS = 4;
// More digits than any u32 picture number has: such a name is none of ours.
constexpr size_t PICTURE_DIGITS_MAX = 10;

// ---- the PCX file, written through the graphics library's packfile ----

// The open picture file and whether a write or its close failed.
struct PictureFile {
    FILE* file = nullptr;
    bool failed = false;
};

int ClosePicture(void* userdata)
{
    auto* picture = static_cast<PictureFile*>(userdata);
    if (std::fclose(picture->file) != 0)
        picture->failed = true;
    picture->file = nullptr;
    return picture->failed ? EOF : 0;
}

int PutPictureByte(int c, void* userdata)
{
    auto* picture = static_cast<PictureFile*>(userdata);
    if (std::fputc(c, picture->file) == EOF) {
        picture->failed = true;
        return EOF;
    }
    return c;
}

long WritePictureBytes(const void* bytes, long n, void* userdata)
{
    auto* picture = static_cast<PictureFile*>(userdata);
    if (n <= 0)
        return 0;
    const size_t written = std::fwrite(bytes, 1, static_cast<size_t>(n), picture->file);
    if (written != static_cast<size_t>(n))
        picture->failed = true;
    return static_cast<long>(written);
}

int PictureError(void* userdata)
{
    return static_cast<PictureFile*>(userdata)->failed ? 1 : 0;
}

// The file is only written: every reading call answers end of file.
int ReadNothing(void*)
{
    return EOF;
}
int UngetNothing(int, void*)
{
    return EOF;
}
long ReadNoBytes(void*, long, void*)
{
    return 0;
}
int SeekNowhere(void*, int)
{
    return -1;
}
int AtEnd(void*)
{
    return 1;
}

const PACKFILE_VTABLE PICTURE_FILE_CALLS = {
    &ClosePicture, &ReadNothing, &UngetNothing, &ReadNoBytes, &PutPictureByte,
    &WritePictureBytes, &SeekNowhere, &AtEnd, &PictureError,
};

// Writes bitmap with palette as a new PCX file at the Linux path; an existing
// file is never replaced. True when the whole picture was written; on failure
// nothing of it is left. The file is opened here rather than by the library,
// which would read a '#' in a scenario's name as a datafile object.
bool WritePcxFile(const std::string& nativePath, BITMAP* bitmap, const RGB* palette)
{
    const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    PictureFile picture;
    picture.file = ::fdopen(fd, "wb");
    if (picture.file == nullptr) {
        ::close(fd);
        ::unlink(nativePath.c_str());
        return false;
    }
    PACKFILE* const packfile = pack_fopen_vtable(&PICTURE_FILE_CALLS, &picture);
    if (packfile == nullptr) {
        std::fclose(picture.file);
        ::unlink(nativePath.c_str());
        return false;
    }
    const int saved = save_pcx_pf(packfile, bitmap, palette);
    if (saved != 0 || std::fflush(picture.file) != 0 || std::ferror(picture.file) != 0)
        picture.failed = true;
    pack_fclose(packfile);   // closes the file through ClosePicture
    if (picture.failed)
        ::unlink(nativePath.c_str());
    return !picture.failed;
}

// ---- names ----

bool StartsWithIgnoringCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && platform::EqualIgnoringCase(text.substr(0, start.size()), start);
}

// The picture number that name holds after fileName, or 0 when it is no
// name MoviePictureName makes (ASCII case ignored) or its number is above
// limit.
uint32_t PictureNumberOf(const std::string& name, const std::string& fileName, uint32_t limit)
{
    const size_t extension = sizeof PICTURE_EXTENSION - 1;
    if (name.size() < fileName.size() + PICTURE_DIGITS + extension || !StartsWithIgnoringCase(name, fileName))
        return 0;
    if (!platform::EqualIgnoringCase(std::string_view(name).substr(name.size() - extension), PICTURE_EXTENSION))
        return 0;
    const std::string digits = name.substr(fileName.size(), name.size() - fileName.size() - extension);
    if (digits.size() > PICTURE_DIGITS_MAX)
        return 0;
    // Four digits with any leading zeros, or more digits without one.
    if (digits.size() > static_cast<size_t>(PICTURE_DIGITS) && digits[0] == '0')
        return 0;
    uint64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    return number <= limit ? static_cast<uint32_t>(number) : 0;
}

// The folder part of a path of the program's form ("" when it has none).
std::string FolderOf(const std::string& path)
{
    const size_t last = path.find_last_of("\\/");
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string FileNameOf(const std::string& path)
{
    const size_t last = path.find_last_of("\\/");
    return last == std::string::npos ? path : path.substr(last + 1);
}

// The largest game time a shot can be put off to.
constexpr uint64_t SHOT_TIME_MAX = std::numeric_limits<uint32_t>::max();

}  // namespace movie_maker

// ---- MovieMaker ----

MovieMaker::MovieMaker(const char* scenarioName)
{
    platform::MakeDirectory(MOVIE_FOLDER);
    const bool named = scenarioName != nullptr && scenarioName[0] != '\0';
    name_ = named ? platform::SafeFileName(scenarioName) : std::string(MOVIE_NO_NAME);
    const std::string folder = std::string(MOVIE_FOLDER) + movie_maker::SEPARATOR + name_;
    platform::MakeDirectory(folder);
    pathPrefix_ = folder + movie_maker::SEPARATOR + name_;
}

MovieMaker::~MovieMaker() = default;

void MovieMaker::Tick()
{
    MovieMaker* const maker = gMovieMaker;
    if (maker == nullptr)
        return;
    const uint32_t now = gam2arena::GetGameTime();
    if (maker->nextShotTime_ > now)
        return;
    maker->TakeSnapshot();
    const uint64_t next = uint64_t{now} + static_cast<uint64_t>(maker->interval_);
    maker->nextShotTime_ = static_cast<uint32_t>(next < movie_maker::SHOT_TIME_MAX ? next : movie_maker::SHOT_TIME_MAX);
}

void MovieMaker::TakeSnapshot()
{
    const int32_t width = fg_page_width();
    const int32_t height = fg_page_height();
    BITMAP* const page = fg_get_page(FG_PAGE_DRAW);
    // No mode, or the drawing page is one of the small overlay pages for now:
    // no picture rather than a cut one.
    if (width <= 0 || height <= 0 || page == nullptr || page->w < width || page->h < height)
        return;

    // One listing of the folder in place of one open per picture present.
    const std::string nativeFolder = platform::NativePath(movie_maker::FolderOf(pathPrefix_));
    if (!platform::ReadNativeDirectory(nativeFolder, listing_))
        listing_.clear();   // no folder: the picture fails to save below
    const uint32_t number = FirstFreePictureNumber(movie_maker::FileNameOf(pathPrefix_), listing_);
    const std::string path = platform::NativePathForCreate(MoviePictureName(pathPrefix_, number));

    PALETTE palette;
    get_palette(palette);
    BITMAP* const picture = create_sub_bitmap(page, 0, 0, width, height);
    if (picture == nullptr)
        return;
    movie_maker::WritePcxFile(path, picture, palette);   // a failed picture stops no later one
    destroy_bitmap(picture);
}

// ---- the calls ----

void StartMovieMaker(const char* scenarioName)
{
    if (gMovieMaker != nullptr || !IsUserOptionOn(USER_OPTION_MOVIE_MAKER))
        return;
    const int32_t interval = ReadMovieInterval();
    gMovieMaker = new MovieMaker(scenarioName);
    gMovieMaker->SetInterval(interval);
}

void StopMovieMaker()
{
    delete gMovieMaker;
    gMovieMaker = nullptr;
}

int32_t ReadMovieInterval()
{
    const std::string path = platform::NativePath(MOVIE_SCHEDULE_FILE);
    // A folder, pipe or device of that name is no schedule: opening a pipe
    // could wait for ever.
    if (!platform::IsRegularFile(path))
        return MOVIE_DEFAULT_INTERVAL;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return MOVIE_DEFAULT_INTERVAL;
    std::streambuf* const buffer = in.rdbuf();
    constexpr int END = std::char_traits<char>::eof();
    int c = buffer->sbumpc();
    while (c != END && std::isspace(static_cast<unsigned char>(c)))
        c = buffer->sbumpc();
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = buffer->sbumpc();
    }
    constexpr int64_t LARGEST = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    bool digits = false;
    while (c != END && c >= '0' && c <= '9') {
        digits = true;
        value = value * 10 + (c - '0');
        if (value > LARGEST)
            value = LARGEST + 1;   // past every i32 either way; stays small enough not to overflow
        c = buffer->sbumpc();
    }
    if (!digits) {
        PostToMessageLog(MOVIE_NO_NUMBER_TEXT);
        return 0;
    }
    if (negative)
        return 0;
    return static_cast<int32_t>(value > LARGEST ? LARGEST : value);
}

std::string MoviePictureName(const std::string& prefix, uint32_t number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*u", movie_maker::PICTURE_DIGITS, static_cast<unsigned>(number));
    return prefix + digits + movie_maker::PICTURE_EXTENSION;
}

uint32_t FirstFreePictureNumber(const std::string& fileName, const std::vector<std::string>& names)
{
    // With n names, one of 1 .. n + 1 is free: larger numbers need no place.
    const uint32_t limit = names.size() < movie_maker::SHOT_TIME_MAX ? static_cast<uint32_t>(names.size()) + 1 : 0;
    std::vector<bool> taken(size_t{limit} + 1, false);
    for (const std::string& name : names) {
        const uint32_t number = movie_maker::PictureNumberOf(name, fileName, limit);
        if (number != 0)
            taken[number] = true;
    }
    uint32_t number = 1;
    while (number <= limit && taken[number])
        ++number;
    return number;
}
