// TestMain.cpp: main of the GoogleTest programs. Besides GoogleTest's own
// start it records how long each test took, so that a run of a whole program
// (ctest runs each program in a few shards, not a process per test) still
// tells which single tests are slow: with TESSARN_TEST_TIMES naming a file,
// every finished test appends a line "seconds<TAB>Suite.Name<TAB>program".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Appends one line per finished test to the times file. Shards of the test
// programs run side by side and share the file: each line goes in one
// write() to a file opened for appending, so lines never interleave.
class TestTimesListener : public testing::EmptyTestEventListener {
public:
    TestTimesListener(int fd, std::string program) : fd_(fd), program_(std::move(program)) {}

    void OnTestStart(const testing::TestInfo&) override { start_ = std::chrono::steady_clock::now(); }

    void OnTestEnd(const testing::TestInfo& info) override
    {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const std::string line = FormatSeconds(seconds) + "\t" + info.test_suite_name() + "." + info.name() +
                                 "\t" + program_ + "\n";
        // A short write or a failed one loses a line of the account, never the
        // test's result.
        if (write(fd_, line.data(), line.size()) < 0)
            std::fprintf(stderr, "test times: %s\n", std::strerror(errno));
    }

private:
    static std::string FormatSeconds(double seconds)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", seconds);
        return text;
    }

    int fd_;
    std::string program_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (const char* path = std::getenv("TESSARN_TEST_TIMES"); path != nullptr && *path != '\0') {
        const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "test times: cannot open %s: %s\n", path, std::strerror(errno));
        } else {
            const char* slash = std::strrchr(argv[0], '/');
            testing::UnitTest::GetInstance()->listeners().Append(
                new TestTimesListener(fd, slash != nullptr ? slash + 1 : argv[0]));
        }
    }
    return RUN_ALL_TESTS();
}
