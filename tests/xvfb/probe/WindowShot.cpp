// WindowShot.cpp: window_shot, the picture taker of the program window tests
// (tests/xvfb/program-pictures.sh). It reads a window's pixels straight from
// the X server, several times a second in one process, where a run of
// ImageMagick's import and compare for each picture costs half a second:
//
//   window_shot settle WINDOW OUT.png [--before=PNG] [--change-wait=S]
//                      [--stable=S] [--least=S] [--timeout=S] [--tolerance=N]
//       With --before, first waits (up to --change-wait seconds, default 3)
//       until the window differs from that picture; then waits (up to
//       --timeout, default 20) until the window has stayed alike for
//       --stable seconds (default 0.4), and at least --least seconds in all
//       from then (default 0), and writes it to OUT.png.
//       Exit 0: settled; 3: it never differed from --before (OUT.png holds
//       the window as it is); 1: it never settled (or never gave a picture:
//       not mapped, or gone); 2: no display, or a file that cannot be read
//       or written.
//   window_shot after WINDOW X Y [--change-wait=S] -- COMMAND...
//       Runs COMMAND (xdotool moving the pointer to X, Y in the window), then
//       waits (up to --change-wait seconds, default 3) until the picture
//       near X, Y differs from the picture before: the program has drawn its
//       pointer there, so it has read the move. Exit 0: it differed, or the
//       pointer was there already; 3: it did not; 2: COMMAND failed, or no
//       display.
//   window_shot alike A.png B.png [--tolerance=N]
//       Exit 0 when the two pictures are of one size and differ in no more
//       than N pixels (default 40), 1 otherwise, 2 when one cannot be read.
//
// Two pictures are alike when no more than --tolerance pixels differ (the
// text cursor blinking in the message log); a pixel differs when any of its
// colour components does, as for ImageMagick's compare -metric AE.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// A picture as 8-bit red, green, blue triples, row after row.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;
};

constexpr double POLL_SECONDS = 0.05;

bool gXError = false;

int NoteXError(Display*, XErrorEvent*)
{
    gXError = true;
    return 0;
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The number of pixels two pictures differ in; every pixel when their sizes
// differ.
uint64_t DifferingPixels(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size())
        return UINT64_MAX;
    uint64_t differing = 0;
    for (size_t at = 0; at + 2 < a.rgb.size(); at += 3)
        if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2])
            ++differing;
    return differing;
}

// The place of a colour mask's lowest bit and the mask's width in bits.
void MaskPlace(unsigned long mask, int& shift, int& bits)
{
    shift = 0;
    bits = 0;
    if (mask == 0)
        return;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    while ((mask & 1) != 0) {
        mask >>= 1;
        ++bits;
    }
}

uint8_t Component(unsigned long pixel, int shift, int bits)
{
    if (bits == 0)
        return 0;
    const unsigned long value = (pixel >> shift) & ((1UL << bits) - 1);
    return static_cast<uint8_t>(bits >= 8 ? value >> (bits - 8) : value * 255 / ((1UL << bits) - 1));
}

// The window's pixels; false when the window is gone or cannot be read.
bool Capture(Display* display, Window window, Picture& picture)
{
    gXError = false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || gXError)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || gXError) {
        if (image != nullptr)
            XDestroyImage(image);
        return false;
    }
    int redShift, redBits, greenShift, greenBits, blueShift, blueBits;
    MaskPlace(image->red_mask, redShift, redBits);
    MaskPlace(image->green_mask, greenShift, greenBits);
    MaskPlace(image->blue_mask, blueShift, blueBits);
    picture.width = static_cast<uint32_t>(image->width);
    picture.height = static_cast<uint32_t>(image->height);
    picture.rgb.resize(size_t{picture.width} * picture.height * 3);
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && redShift == 16 &&
                        redBits == 8 && greenShift == 8 && greenBits == 8 && blueShift == 0 && blueBits == 8;
    size_t at = 0;
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(image->data) + size_t(y) * size_t(image->bytes_per_line);
        for (int x = 0; x < image->width; ++x, at += 3) {
            if (direct) {
                // Blue, green, red, unused: the usual 24-bit visual.
                picture.rgb[at] = row[x * 4 + 2];
                picture.rgb[at + 1] = row[x * 4 + 1];
                picture.rgb[at + 2] = row[x * 4];
            } else {
                const unsigned long pixel = XGetPixel(image, x, y);
                picture.rgb[at] = Component(pixel, redShift, redBits);
                picture.rgb[at + 1] = Component(pixel, greenShift, greenBits);
                picture.rgb[at + 2] = Component(pixel, blueShift, blueBits);
            }
        }
    }
    XDestroyImage(image);
    return true;
}

bool ReadPng(const char* path, Picture& picture)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        std::fprintf(stderr, "window_shot: cannot read %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "window_shot: cannot read %s: %s\n", path, image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

bool WritePng(const char* path, const Picture& picture)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path, 0, picture.rgb.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "window_shot: cannot write %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

struct Options {
    std::vector<std::string> words;
    std::vector<std::string> command;   // after "--"
    std::string before;
    double changeWait = 3;
    double stable = 0.4;
    double least = 0;
    double timeout = 20;
    uint64_t tolerance = 40;
};

bool ReadOptions(int argc, char** argv, Options& options)
{
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const size_t equals = argument.find('=');
        const std::string key = argument.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
        if (argument == "--") {
            options.command.assign(argv + index + 1, argv + argc);
            break;
        }
        if (argument.rfind("--", 0) != 0)
            options.words.push_back(argument);
        else if (key == "--before")
            options.before = value;
        else if (key == "--change-wait")
            options.changeWait = std::atof(value.c_str());
        else if (key == "--stable")
            options.stable = std::atof(value.c_str());
        else if (key == "--least")
            options.least = std::atof(value.c_str());
        else if (key == "--timeout")
            options.timeout = std::atof(value.c_str());
        else if (key == "--tolerance")
            options.tolerance = std::strtoull(value.c_str(), nullptr, 10);
        else
            return false;
    }
    return true;
}

// The display, with X errors noted rather than fatal, and the window the
// command's first word names; null without a display (said on stderr).
Display* OpenWindow(const Options& options, Window& window)
{
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_shot: no display\n");
        return nullptr;
    }
    XSetErrorHandler(&NoteXError);
    window = static_cast<Window>(std::strtoul(options.words[1].c_str(), nullptr, 0));
    return display;
}

int Settle(const Options& options)
{
    const char* const out = options.words[2].c_str();
    Window window;
    Display* const display = OpenWindow(options, window);
    if (display == nullptr)
        return 2;
    // A window not mapped yet (or gone) gives no picture: an empty one, unlike
    // any other, and the next try.
    Picture now;
    if (!Capture(display, window, now))
        now = Picture{};
    // The change an action must bring first.
    if (!options.before.empty()) {
        Picture before;
        if (!ReadPng(options.before.c_str(), before)) {
            XCloseDisplay(display);
            return 2;
        }
        const double giveUp = Now() + options.changeWait;
        while (now.rgb.empty() || DifferingPixels(now, before) <= options.tolerance) {
            if (Now() >= giveUp) {
                XCloseDisplay(display);
                if (now.rgb.empty()) {
                    std::fprintf(stderr, "window_shot: no picture of the window %s\n", options.words[1].c_str());
                    return 1;
                }
                return WritePng(out, now) ? 3 : 2;
            }
            Sleep(POLL_SECONDS);
            if (!Capture(display, window, now))
                now = Picture{};
        }
    }
    // Then the picture must stay alike to the first of a run of pictures
    // for the stable time, and no sooner than the least time from the start.
    const double earliest = Now() + options.least;
    const double giveUp = Now() + options.timeout;
    Picture first = now;
    double since = Now();
    for (;;) {
        Sleep(POLL_SECONDS);
        if (!Capture(display, window, now))
            now = Picture{};
        const double at = Now();
        if (now.rgb.empty() || first.rgb.empty() || DifferingPixels(now, first) > options.tolerance) {
            first = now;
            since = at;
        } else if (at - since >= options.stable && at >= earliest) {
            XCloseDisplay(display);
            return WritePng(out, now) ? 0 : 2;
        }
        if (at >= giveUp) {
            XCloseDisplay(display);
            std::fprintf(stderr, "window_shot: the window %s did not settle in %.0f s\n", options.words[1].c_str(),
                         options.timeout);
            if (!now.rgb.empty())
                WritePng(out, now);
            return 1;
        }
    }
}

// The pixels of a box round the pointer's hot spot at (x, y) that differ:
// the arrow reaches right and down from it.
uint64_t DifferingNear(const Picture& a, const Picture& b, int64_t x, int64_t y)
{
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size())
        return UINT64_MAX;
    constexpr int64_t BEFORE = 2, AFTER = 20;
    uint64_t differing = 0;
    for (int64_t row = std::max<int64_t>(0, y - BEFORE); row < std::min<int64_t>(a.height, y + AFTER); ++row)
        for (int64_t column = std::max<int64_t>(0, x - BEFORE); column < std::min<int64_t>(a.width, x + AFTER);
             ++column) {
            const size_t at = (size_t(row) * a.width + size_t(column)) * 3;
            if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2])
                ++differing;
        }
    return differing;
}

int After(const Options& options)
{
    if (options.command.empty())
        return 2;
    Window window;
    Display* const display = OpenWindow(options, window);
    if (display == nullptr)
        return 2;
    const int64_t x = std::atoll(options.words[2].c_str()), y = std::atoll(options.words[3].c_str());
    // A pointer already there: the move changes nothing to wait for.
    Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned int buttons;
    const bool there = XQueryPointer(display, window, &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons) &&
                       windowX == x && windowY == y;
    Picture before, now;
    const bool seen = !there && Capture(display, window, before);
    std::fflush(nullptr);
    const pid_t mover = ::fork();
    if (mover == 0) {
        std::vector<char*> arguments;
        for (const std::string& word : options.command)
            arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    int childStatus = 0;
    if (mover < 0 || ::waitpid(mover, &childStatus, 0) != mover || !WIFEXITED(childStatus) ||
        WEXITSTATUS(childStatus) != 0) {
        XCloseDisplay(display);
        return 2;
    }
    if (there) {
        XCloseDisplay(display);
        return 0;
    }
    // A few changed pixels are the pointer (the message log's text cursor
    // lies elsewhere).
    constexpr uint64_t POINTER_PIXELS = 4;
    const double giveUp = Now() + options.changeWait;
    while (Now() < giveUp) {
        Sleep(POLL_SECONDS / 2);
        if (seen && Capture(display, window, now) && DifferingNear(now, before, x, y) > POINTER_PIXELS) {
            XCloseDisplay(display);
            return 0;
        }
    }
    XCloseDisplay(display);
    return 3;
}

int Alike(const Options& options)
{
    Picture a, b;
    if (!ReadPng(options.words[1].c_str(), a) || !ReadPng(options.words[2].c_str(), b))
        return 2;
    return DifferingPixels(a, b) <= options.tolerance ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    const bool known = ReadOptions(argc, argv, options) && !options.words.empty() &&
                       (((options.words[0] == "settle" || options.words[0] == "alike") && options.words.size() == 3) ||
                        (options.words[0] == "after" && options.words.size() == 4 && !options.command.empty()));
    if (!known) {
        std::fprintf(stderr,
                     "usage: window_shot settle WINDOW OUT.png [--before=PNG] [--change-wait=S] [--stable=S] "
                     "[--timeout=S] [--tolerance=N]\n"
                     "       window_shot after WINDOW X Y [--change-wait=S] -- COMMAND...\n"
                     "       window_shot alike A.png B.png [--tolerance=N]\n");
        return 2;
    }
    if (options.words[0] == "after")
        return After(options);
    return options.words[0] == "settle" ? Settle(options) : Alike(options);
}
