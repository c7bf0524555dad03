// LineFifoReader.h: LineFifoReader, which takes text lines from a named pipe
// (or a file) without ever waiting: a program that polls it between other
// work sees each whole line once, in the order written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class LineFifoReader {
public:
    // The most bytes kept waiting for their newline: a line that grows past
    // this many is handed on cut to them, and the rest of it, up to and
    // with its newline, is dropped (never read as a line of its own).
    static constexpr size_t MAX_LINE = 4096;
    // The most reads of 4096 bytes one call of ReadLines makes.
    static constexpr int MAX_READS = 16;

    LineFifoReader() = default;
    ~LineFifoReader();
    LineFifoReader(const LineFifoReader&) = delete;
    LineFifoReader& operator=(const LineFifoReader&) = delete;

    // Opens `path` for reading without waiting for a writer to come (a pipe
    // opened so has none yet, which is no error). False, with why = "PATH:
    // the system's text", when it does not open or is a folder; a reader
    // open before is closed first either way.
    bool Open(const std::string& path, std::string& why);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Appends to `lines` every line whole since the last call, without its
    // newline (nor a carriage return before it), and answers without
    // waiting. Bytes after the last newline are kept until their newline
    // comes (see MAX_LINE); at most MAX_READS reads are made, the rest
    // waiting for the next call. No writer (none yet, or all gone, the pipe's end of file) gives
    // nothing and is no error: a writer that opens later is read on. False
    // for a read error, with the system's text in why; nothing more is read
    // then. A closed reader gives nothing and answers true.
    bool ReadLines(std::vector<std::string>& lines, std::string& why);

private:
    void SplitLines(std::vector<std::string>& lines);

    int fd_ = -1;
    std::string pending_;   // bytes after the last newline read
    bool skipping_ = false; // within an overlong line handed on already
};

} // namespace platform
