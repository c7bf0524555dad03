// LineFifoReader.cpp: non-blocking reads of a named pipe, cut into lines.
#include "platform/LineFifoReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

LineFifoReader::~LineFifoReader()
{
    Close();
}

void LineFifoReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    pending_.clear();
    skipping_ = false;
}

bool LineFifoReader::Open(const std::string& path, std::string& why)
{
    Close();
    // Without O_NONBLOCK the open of a pipe would wait for its first writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        ::close(fd);
        why = path + ": " + std::strerror(error);
        return false;
    }
    fd_ = fd;
    return true;
}

bool LineFifoReader::ReadLines(std::vector<std::string>& lines, std::string& why)
{
    if (fd_ < 0)
        return true;
    char buffer[4096];
    // A writer that never stops sending cannot hold the caller here: what
    // is left after MAX_READS buffers waits in the pipe for the next call.
    for (int reads = 0; reads < MAX_READS;) {
        const ssize_t count = ::read(fd_, buffer, sizeof buffer);
        if (count > 0) {
            ++reads;
            pending_.append(buffer, static_cast<size_t>(count));
            SplitLines(lines);
            continue;
        }
        if (count == 0)
            return true;   // no writer now: the end of file of a pipe
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;   // a writer, with nothing more sent yet
        why = std::string("read: ") + std::strerror(errno);
        Close();
        return false;
    }
    return true;
}

void LineFifoReader::SplitLines(std::vector<std::string>& lines)
{
    size_t start = 0;
    for (;;) {
        const size_t newline = pending_.find('\n', start);
        if (newline == std::string::npos)
            break;
        if (skipping_) {
            // The rest of an overlong line, already handed on: dropped.
            skipping_ = false;
            start = newline + 1;
            continue;
        }
        size_t end = newline;
        if (end > start && pending_[end - 1] == '\r')
            --end;
        lines.emplace_back(pending_, start, std::min(end - start, MAX_LINE));
        start = newline + 1;
    }
    pending_.erase(0, start);
    if (skipping_) {
        pending_.clear();
    } else if (pending_.size() > MAX_LINE) {
        // Only past MAX_LINE: a line of MAX_LINE bytes whose last is a CR
        // may still be ended by the newline after it, and must then come
        // without that CR, whether or not a read boundary fell between.
        lines.emplace_back(pending_, 0, MAX_LINE);
        pending_.clear();
        skipping_ = true;
    }
}

} // namespace platform
