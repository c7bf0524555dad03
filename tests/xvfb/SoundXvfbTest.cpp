// The sound library's search for a sound device with Allegro started on a
// real X display, as the program starts it: nothing reaches standard error
// meanwhile. On a machine without a sound device the system's audio layer
// (ALSA) used to write some forty lines there. Where a device answers, sound
// is installed and removed again. Without DISPLAY the test skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <allegro.h>

#include "widgets/SoundLibrary.h"

#if defined(TESSARN_SANITIZE)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Standard error goes to a file while it lives; Text gives what came.
class StandardErrorToFile {
public:
    StandardErrorToFile()
    {
        char pattern[] = "/tmp/tessarn-stderr-XXXXXX";
        const int file = mkstemp(pattern);
        path_ = pattern;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~StandardErrorToFile()
    {
        Restore();
        std::remove(path_.c_str());
    }
    StandardErrorToFile(const StandardErrorToFile&) = delete;
    StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

    std::string Text()
    {
        Restore();
        std::ifstream in(path_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    void Restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    std::string path_;
    int saved_ = -1;
};

TEST(SoundLibraryOnADisplay, TheSearchForADeviceWritesNothingToStandardError)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no DISPLAY: the sound drivers of the X system need an X display";
    ASSERT_EQ(allegro_init(), 0) << allegro_error;
    SoundLibrary& library = GetSoundLibrary();
    int32_t installed = -1;
    StandardErrorToFile standardError;
    {
#if defined(TESSARN_SANITIZE)
        // The system's audio layer loads its configuration reader for the
        // search and unloads it again, keeping what it allocated to the end:
        // the leak check is no judge of that library.
        const __lsan::ScopedDisabler notTheProgramsAllocations;
#endif
        const int32_t voices = library.DetectDigitalDriver();
        library.DetectMidiDriver();
        library.ReserveVoices(voices < 16 ? voices : 16, 0);
        installed = library.InstallSound();
    }
    const std::string written = standardError.Text();
    if (installed >= 0)
        remove_sound();
    allegro_exit();
    EXPECT_EQ(written, "");
}

}  // namespace
