#include "chslpick/PreviewJob.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// While a command runs, what it wrote so far is shown after this, and again this often.
constexpr auto kFirstReport = std::chrono::milliseconds(100);
constexpr auto kReportEvery = std::chrono::milliseconds(250);
// What a running command shows is its output's start: a few milliseconds to show each time.
constexpr size_t kPartialCap = size_t{64} << 10;

// Starts the command in a new process group, with the default signal handling and an empty
// signal mask whatever this program's threads have; -1 and errno when it cannot be started.
pid_t Spawn(const std::string& line, int out) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, out, STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                        POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    char sh[] = "sh", c[] = "-c";
    char* argv[] = {sh, c, const_cast<char*>(line.c_str()), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, "/bin/sh", &files, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return pid;
}

} // namespace

struct PreviewJob::Output {
    pid_t Pid = -1;
    std::string Text;
    bool Cut = false;    // more than the cap was written: the rest is dropped, the command killed
    bool Eof = false;    // every writer closed the pipe
    bool Reaped = false; // the shell has ended, with Status
    int Status = 0;
};

PreviewJob::PreviewJob(std::string line, size_t cap, Report report, std::function<void()> finished)
    : FLine(std::move(line)), FCap(cap), FReport(std::move(report)),
      FFinished(std::move(finished)) {
    if (pipe2(FStop, O_CLOEXEC) != 0) {
        FReport(std::string("cannot run the preview: ") + std::strerror(errno), true);
        FFinished();
        return;
    }
    FThread = std::thread([this] {
        Run();
        FFinished();
    });
}

PreviewJob::~PreviewJob() {
    Stop();
    if (FThread.joinable()) FThread.join();
    if (FStop[0] >= 0) close(FStop[0]);
}

void PreviewJob::Stop() {
    if (FStop[1] >= 0) close(std::exchange(FStop[1], -1));
}

// Reads what is there; false once the pipe is at its end.
bool PreviewJob::Pump(int fd, Output& out) const {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            const size_t room = FCap - out.Text.size();
            out.Text.append(buffer, std::min(room, static_cast<size_t>(n)));
            if (static_cast<size_t>(n) > room && !out.Cut) {
                out.Cut = true;
                kill(-out.Pid, SIGKILL); // what it writes from now on is never shown
            }
            continue;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        return errno == EAGAIN;
    }
}

// The output, then how the command ended when that is worth saying.
std::string PreviewJob::Final(const Output& out) const {
    std::string text = out.Text;
    const auto line = [&text](const std::string& note) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += note;
    };
    if (out.Cut)
        line("\u2026 (cut at " + std::to_string(FCap >> 10) + " KiB)");
    else if (WIFEXITED(out.Status) && WEXITSTATUS(out.Status) != 0)
        line("[exit status " + std::to_string(WEXITSTATUS(out.Status)) + "]");
    else if (WIFSIGNALED(out.Status))
        line("[killed by signal " + std::to_string(WTERMSIG(out.Status)) + "]");
    return text;
}

void PreviewJob::Run() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return FReport(std::string("cannot run the preview: ") + std::strerror(errno), true);
    Output out;
    out.Pid = Spawn(FLine, pipeFds[1]);
    const int spawnError = errno;
    close(pipeFds[1]);
    const int fd = pipeFds[0];
    if (out.Pid < 0) {
        close(fd);
        return FReport(std::string("cannot run /bin/sh: ") + std::strerror(spawnError), true);
    }
    fcntl(fd, F_SETFL, O_NONBLOCK);
    auto nextReport = Clock::now() + kFirstReport;
    size_t reported = 0;
    bool stopped = false;
    while (!(out.Eof && out.Reaped)) {
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(nextReport - Clock::now());
        pollfd watched[2] = {{out.Eof ? -1 : fd, POLLIN, 0}, {FStop[0], POLLIN, 0}};
        const int timeout = out.Eof ? 20 : static_cast<int>(std::max<long>(wait.count(), 0));
        if (poll(watched, 2, timeout) < 0 && errno != EINTR) break;
        if (watched[1].revents) {
            stopped = true;
            break;
        }
        if (!out.Eof && watched[0].revents) out.Eof = !Pump(fd, out);
        if (!out.Reaped && waitpid(out.Pid, &out.Status, WNOHANG) == out.Pid) out.Reaped = true;
        if (!out.Eof && Clock::now() >= nextReport) {
            nextReport = Clock::now() + kReportEvery;
            if (reported != out.Text.size() || reported == 0) {
                reported = out.Text.size();
                std::string partial = out.Text.substr(0, kPartialCap);
                if (!partial.empty() && partial.back() != '\n') partial += '\n';
                FReport(partial + "\u2026 running", false);
            }
        }
    }
    close(fd);
    if (!(out.Eof && out.Reaped) || stopped) {
        kill(-out.Pid, SIGKILL); // the group: the shell and whatever it started
        if (!out.Reaped) waitpid(out.Pid, &out.Status, 0);
    }
    if (!stopped) FReport(Final(out), true);
}
