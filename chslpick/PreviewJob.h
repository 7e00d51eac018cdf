#pragma once
// One run of a preview command: /bin/sh -c LINE in a process group of its own, standard input
// from /dev/null, standard output and error read together by a thread of the job's own. The
// thread reports what the command wrote so far while it runs, then its whole output with its
// state; it stops at once, the process group killed, when the job is stopped.

#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>

class PreviewJob {
public:
    // Called on the job's thread: the text to show and whether the command is done (false:
    // it is still running). finished is called last, on that thread too, on every way out.
    using Report = std::function<void(std::string text, bool done)>;
    PreviewJob(std::string line, size_t cap, Report report, std::function<void()> finished);
    // Stops the job and waits for its thread (at most the time to kill and reap the command).
    ~PreviewJob();
    PreviewJob(const PreviewJob&) = delete;
    PreviewJob& operator=(const PreviewJob&) = delete;

    // Asks the thread to kill the command and end, without waiting. Reports nothing more.
    void Stop();

private:
    void Run();
    struct Output;
    bool Pump(int fd, Output& out) const;
    std::string Final(const Output& out) const;

    const std::string FLine;
    const size_t FCap;
    const Report FReport;
    const std::function<void()> FFinished;
    int FStop[2] = {-1, -1}; // closing the write end stops the thread
    std::thread FThread;
};
