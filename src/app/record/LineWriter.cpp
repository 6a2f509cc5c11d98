/*
 * Passes lines from the caller to a writing thread through one queue. Append adds to it under the
 * mutex and wakes Loop, which takes the whole queue at once and writes with the lock released.
 * Finish sets stopping_ and reads failure_ only after the join, because the thread sets that text
 * without the lock.
 */
#include "app/record/LineWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

LineWriter::LineWriter(const std::filesystem::path& file, std::string& error) {
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot write '" + file.string() + "': " + std::strerror(errno);
        return;
    }
    thread_ = std::thread([this] { Loop(); });
}

LineWriter::~LineWriter() {
    Finish();
    if (fd_ >= 0) ::close(fd_);
}

std::string LineWriter::Finish() {
    // A second call, such as the destructor's after an explicit one, finds the thread already
    // joined and returns the same answer.
    if (fd_ < 0 || !thread_.joinable()) return failure_;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    return failure_;
}

void LineWriter::Append(std::string line) {
    line += '\n';
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void LineWriter::Loop() {
    std::vector<std::string> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        batch.swap(queued_);
        // Read under the same lock as the batch; if lines arrive while the last batch is written,
        // the queue is not empty below and another round writes them.
        const bool last = stopping_;
        lock.unlock();
        for (const std::string& line : batch)
            for (size_t done = 0; done < line.size();) {
                const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) { // a full disk loses lines, never the run
                    if (failure_.empty()) failure_ = std::strerror(errno);
                    break;
                }
                done += static_cast<size_t>(n);
            }
        batch.clear();
        lock.lock();
        if (last && queued_.empty()) return;
    }
}
