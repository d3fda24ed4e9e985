// Windowed start and window memory under a private Xvfb: runs the real executable in a window and, in turns
// with it, the bare SDL window program bench_bare_window, and reports medians of both and their ratio: wall
// time from fork to exit of a one-frame run (start to first present, plus the same quit both do), and the
// peak resident memory of a one-frame run and of a battle run. The X server is started here with -displayfd,
// so no display in use is ever taken.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
struct RunResult {
    double ms = -1;      ///< wall milliseconds from fork to exit; negative when the program failed
    double peakMb = 0;   ///< the child's peak resident memory, MiB
};

RunResult RunOnce(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet: the game's log lines (a missing sound device, ...) would bury the figures.
        if (std::FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    RunResult r;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s exited with status %d\n", args[0], status);
        return r;
    }
    r.ms = std::chrono::duration<double, std::milli>(end - start).count();
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts Xvfb on a display number it picks itself (-displayfd) and answers ":N", or "" when it did not come up.
std::string StartXvfb(pid_t& server) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    server = fork();
    if (server == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        std::freopen("/dev/null", "w", stderr);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && poll(&p, 1, 1000) >= 0) {
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1) break;
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

struct Pairs {
    std::vector<double> gameMs, bareMs, gameMb, bareMb;
    void Print(const char* what) const {
        const double g = Median(gameMs), b = Median(bareMs), gm = Median(gameMb), bm = Median(bareMb);
        std::printf("%s: mirelo median %.1f ms, bare SDL median %.1f ms, ratio %.2f; peak memory mirelo %.1f MiB, "
                    "bare %.1f MiB, over bare %+.1f MiB (%zu pairs)\n",
                    what, g, b, g / b, gm, bm, gm - bm, gameMs.size());
    }
};

// Paired and interleaved, so a busy machine slows both alike. A fresh data folder for each game run, so every
// run starts as a first one.
bool Measure(Pairs& out, int runs, const std::string& dataDir, std::vector<std::string> game,
             const std::vector<std::string>& bare) {
    game.push_back("--data-dir");
    game.push_back(dataDir);
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove_all(dataDir);
        const RunResult g = RunOnce(game), b = RunOnce(bare);
        if (g.ms < 0 || b.ms < 0) return false;
        out.gameMs.push_back(g.ms);
        out.bareMs.push_back(b.ms);
        out.gameMb.push_back(g.peakMb);
        out.bareMb.push_back(b.peakMb);
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    pid_t server = -1;
    const std::string display = StartXvfb(server);
    if (display.empty()) {
        std::fprintf(stderr, "bench_window: Xvfb did not start\n");
        if (server > 0) kill(server, SIGTERM);
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    const std::string dataDir = (std::filesystem::temp_directory_path() / "mirelo-bench-window").string();
    const std::string battleFrames = "240";

    Pairs start, battle;
    const bool ok =
        Measure(start, runs, dataDir, {MIRELO_BENCH_BINARY, "--frames", "1"}, {MIRELO_BENCH_BARE_BINARY}) &&
        Measure(battle, std::max(1, runs / 3), dataDir,
                {MIRELO_BENCH_BINARY, "--scene", "Game", "--fixed-dt", "0.0166667", "--frames", battleFrames},
                {MIRELO_BENCH_BARE_BINARY, battleFrames});
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(dataDir);
    if (!ok) return 1;
    start.Print("windowed start to first present");
    battle.Print(("windowed battle, " + battleFrames + " frames").c_str());
    return 0;
}
