// Starts a program built with its start-up probe and prints, in milliseconds, how long after its
// own start time each of the program's measuring points came: one "<point> <ms>" line each.
// Everything else the program writes to standard error is passed on. Fails when the program ends
// without a measuring point or has not ended within the time limit.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

extern char** environ;

namespace {

constexpr std::string_view kPrefix = "korvanti-probe ";
constexpr int kLimitMs = 60000;

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One line of the program's standard error: a measuring point or something to pass on.
bool Report(const std::string& line, long long start) {
    if (line.compare(0, kPrefix.size(), kPrefix) == 0) {
        const std::string rest = line.substr(kPrefix.size());
        const std::size_t blank = rest.find(' ');
        if (blank != std::string::npos) {
            char* end = nullptr;
            const long long when = std::strtoll(rest.c_str() + blank + 1, &end, 10);
            if (end != rest.c_str() + blank + 1) {
                std::printf("%s %.3f\n", rest.substr(0, blank).c_str(), double(when - start) / 1e6);
                return true;
            }
        }
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s program [arguments...]\n", argv[0]);
        return 2;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);

    const long long start = MonotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(spawned));
        return 2;
    }

    bool measured = false;
    bool timedOut = false;
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const long long elapsedMs = (MonotonicNanoseconds() - start) / 1000000;
        const int ready =
            poll(&readable, 1, int(kLimitMs - std::min<long long>(elapsedMs, kLimitMs)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, std::size_t(got));
        for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            measured = Report(pending.substr(0, eol), start) || measured;
            pending.erase(0, eol + 1);
        }
    }
    if (!pending.empty()) measured = Report(pending, start) || measured;
    close(pipeEnds[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        std::fprintf(
            stderr,
            measured ? "%s: not ended within %d ms\n" : "%s: no measuring point within %d ms\n",
            argv[1], kLimitMs);
        return 1;
    }
    if (!measured) {
        std::fprintf(stderr, "%s: ended without a measuring point (built without the probe?)\n",
                     argv[1]);
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
