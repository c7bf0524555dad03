// CutBuffer.h: a stream buffer for save-failure tests that passes the first
// bytes on to the file and then fails every write, as a full disk does (or,
// with `kill`, ends the process on the spot, as a crash mid-save does), and
// CutSaves, which puts it under every save while it lives.
#pragma once

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <memory>
#include <streambuf>

#include "simulation/ScenarioFile.h"

class CutBuffer : public std::streambuf {
public:
    CutBuffer(std::streambuf& file, size_t limit, bool kill = false) : file_(file), left_(limit), kill_(kill) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const std::streamsize passed = std::min<std::streamsize>(n, static_cast<std::streamsize>(left_));
        file_.sputn(s, passed);
        left_ -= static_cast<size_t>(passed);
        if (passed < n && kill_) {
            file_.pubsync();           // what was written so far reaches the temporary
            std::raise(SIGKILL);
        }
        return passed;
    }
    int sync() override { return file_.pubsync(); }

private:
    std::streambuf& file_;
    size_t left_;
    bool kill_;
};

// While it lives, every save writes through a CutBuffer of limit bytes.
class CutSaves {
public:
    explicit CutSaves(size_t limit, bool kill = false)
    {
        Limit() = limit;
        Kills() = kill;
        previous_ = SetSaveStreamFilter([](std::streambuf& file) -> std::unique_ptr<std::streambuf> {
            return std::make_unique<CutBuffer>(file, Limit(), Kills());
        });
    }
    ~CutSaves() { SetSaveStreamFilter(previous_); }
    CutSaves(const CutSaves&) = delete;
    CutSaves& operator=(const CutSaves&) = delete;

private:
    static size_t& Limit()
    {
        static size_t limit = 0;
        return limit;
    }
    static bool& Kills()
    {
        static bool kills = false;
        return kills;
    }
    SaveStreamFilter previous_;
};
