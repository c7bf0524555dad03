// IdleRequests.h: the idle signal's pipe as a file a test appends its
// requests to, with the answers and the reports caught in files of their
// own, while it lives; the input sync it had is put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "widgets/IdleSignal.h"

class IdleRequests {
public:
    explicit IdleRequests(IdleSignal::InputSync sync = nullptr)
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("idle-signal-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   test->test_suite_name() + "-" + test->name());
        std::filesystem::create_directories(folder_);
        pipe_ = (folder_ / "pipe").string();
        std::ofstream(pipe_).close();
        answers_ = std::tmpfile();
        errors_ = std::tmpfile();
        IdleSignal::SetStreams(answers_, errors_);
        previousSync_ = IdleSignal::SetInputSync(sync);
        opened_ = IdleSignal::Open(pipe_, why_);
    }
    ~IdleRequests()
    {
        IdleSignal::Close();
        IdleSignal::SetInputSync(previousSync_);
        IdleSignal::SetStreams(nullptr, nullptr);
        std::fclose(answers_);
        std::fclose(errors_);
        std::filesystem::remove_all(folder_);
    }
    IdleRequests(const IdleRequests&) = delete;
    IdleRequests& operator=(const IdleRequests&) = delete;

    // Whether the pipe opened; why not.
    bool Opened() const { return opened_; }
    const std::string& Why() const { return why_; }

    void Ask(const std::string& line) { std::ofstream(pipe_, std::ios::app) << line << "\n"; }
    std::string Answers() const { return Text(answers_); }
    std::string Errors() const { return Text(errors_); }

private:
    static std::string Text(std::FILE* file)
    {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            text += static_cast<char>(c);
        return text;
    }

    std::filesystem::path folder_;
    std::string pipe_;
    std::FILE* answers_ = nullptr;
    std::FILE* errors_ = nullptr;
    IdleSignal::InputSync previousSync_ = nullptr;
    bool opened_ = false;
    std::string why_;
};
