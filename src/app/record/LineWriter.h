// Appends lines to a file from a thread of its own, so that the frame that hands a line over never
// waits on the disk. Each line reaches the file whole with one write(2) call: a recorder killed at
// any moment leaves every line handed over before the last few, and never half of one. Lives as long
// as the recording; the destructor writes what is still queued and closes the file.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LineWriter {
public:
    // Opens (and empties) `file`; false from ok() with `error` saying why when it cannot.
    LineWriter(const std::filesystem::path& file, std::string& error);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Writes what is queued and stops the thread (lines appended later are dropped); says why a
    // line could not be written (a full disk, say), or nothing when every one was.
    std::string Finish();
    // Queues `line` (without its newline). Main thread; takes the lock only to move the text in.
    void Append(std::string line);

private:
    void Loop();

    int fd_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::string> queued_;
    bool stopping_ = false;
    std::string failure_;
    std::thread thread_;
};
