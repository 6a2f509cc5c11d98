/*
 * Plays jobs in forked children and turns what they send back into events in the parent.
 * RunInProcesses keeps up to `processes` workers going. Each child writes its rows as CSV lines
 * into its own pipe; the parent polls the read ends, passes on the rows of whole lines and reaps a
 * child once its pipe has closed. The events are called on the thread that called RunInProcesses.
 */
#include "app/balance/BalanceWorkers.h"

#include "platform/util/Log.h"

#include <cerrno>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    const BalanceJob* job = nullptr;
    std::string pending; // a line not yet complete
};

void WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // the report is gone: nothing left to tell
        done += static_cast<size_t>(n);
    }
}

// In the child: plays the job and exits without unwinding the parent's state.
[[noreturn]] void PlayInChild(const BalanceJob& job, int fd) {
    platform::Log::SetConsoleEnabled(false);
    const bool ok = PlayBalanceRun(job, [fd](const BalanceRow& row) { WriteAll(fd, row.ToCsv() + "\n"); });
    close(fd);
    _exit(ok ? 0 : 1);
}

bool Start(Worker& worker, const BalanceJob& job) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        PlayInChild(job, fds[1]);
    }
    // The parent must let go of its copy of the write end: read reports the end of a pipe only
    // once every copy is closed, and that is how Drain learns that the child is done.
    close(fds[1]);
    worker = {pid, fds[0], &job, {}};
    return true;
}

// Reads what the worker has sent; false once its pipe has closed.
bool Drain(Worker& worker, const WorkerEvents& events) {
    char buffer[4096];
    const ssize_t n = read(worker.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    worker.pending.append(buffer, static_cast<size_t>(n));
    // A read can stop in mid-line: after "a,1\nb," the first line is handled and "b," stays in
    // `pending` until a later read completes it.
    for (size_t newline; (newline = worker.pending.find('\n')) != std::string::npos;) {
        if (const auto row = BalanceRow::FromCsv(std::string_view(worker.pending).substr(0, newline)))
            events.row(*row);
        worker.pending.erase(0, newline + 1);
    }
    return true;
}

bool Finish(Worker& worker) {
    close(worker.fd);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

void RunInProcesses(const std::vector<BalanceJob>& jobs, int processes, const WorkerEvents& events) {
    std::vector<Worker> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // Asking for 0 processes still gives one; with none started, poll would wait for ever on
        // an empty list.
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, processes)) {
            Worker worker;
            if (!Start(worker, jobs[next])) {
                platform::Log::Error("balance: cannot start a worker process");
                events.jobDone(jobs[next++], false);
                continue;
            }
            running.push_back(std::move(worker));
            ++next;
        }
        std::vector<pollfd> watched;
        for (const Worker& w : running)
            watched.push_back({w.fd, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) break;
        // Goes backwards so that erasing entry i leaves lower indices of `running` and `watched`
        // matching: removing 2 of 0, 1, 2 moves neither 0 nor 1. After a poll interrupted by a
        // signal, revents are still 0 and nothing is read.
        for (size_t i = running.size(); i-- > 0;) {
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (Drain(running[i], events)) continue;
            const bool ok = Finish(running[i]);
            events.jobDone(*running[i].job, ok);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
