// Windowed start and window memory under a private Xvfb: runs the real executable in a window and, in turns
// with it, the bare SDL window program bench_bare_window, and reports medians of both and their ratio: wall
// time from fork to the first present (each program reports that moment, MIRELO_REPORT_FIRST_PRESENT) and to
// exit, the peak resident memory of a one-frame run, and the CPU per frame and peak memory of a battle run.
// Beside them, as comparisons: the game held to GL, and a bare window on SDL's software renderer. The X server
// is started here with -displayfd, so no display in use is ever taken.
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
    double ms = -1;           ///< wall milliseconds from fork to exit; negative when the program failed
    double firstMs = -1;      ///< wall milliseconds from fork to the first present, as the program reported it
    double cpuMs = 0;         ///< user + system CPU of the child, all its threads
    double peakMb = 0;        ///< the child's peak resident memory, MiB
};

using Env = std::vector<std::pair<std::string, std::string>>;

long long SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The child reports its first present on stdout (MIRELO_REPORT_FIRST_PRESENT) in steady-clock nanoseconds.
RunResult RunOnce(const std::vector<std::string>& argv, const Env& env) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    const long long start = SteadyNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        dup2(out[1], 1);
        // Quiet: the game's log lines (a missing sound device, ...) would bury the figures.
        if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);
        setenv("MIRELO_REPORT_FIRST_PRESENT", "1", 1);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long end = SteadyNs();
    RunResult r;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s exited with status %d\n", args[0], status);
        return r;
    }
    r.ms = static_cast<double>(end - start) / 1e6;
    if (const size_t at = text.find("first present "); at != std::string::npos)
        r.firstMs = static_cast<double>(std::atoll(text.c_str() + at + 14) - start) / 1e6;
    r.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return r;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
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

// The figures of one program over the runs of a measurement.
struct Series {
    std::vector<double> ms, firstMs, cpuMs, peakMb;
    void Add(const RunResult& r) {
        ms.push_back(r.ms);
        firstMs.push_back(r.firstMs);
        cpuMs.push_back(r.cpuMs);
        peakMb.push_back(r.peakMb);
    }
};

struct Program {
    std::vector<std::string> argv;
    Env env;
    bool game = false;  ///< gets a fresh data folder each run
};

// Paired and interleaved, so a busy machine slows all alike. A fresh data folder for each game run, so every
// run starts as a first one.
bool Measure(std::vector<Series>& out, int runs, const std::string& dataDir, std::vector<Program> programs) {
    out.assign(programs.size(), {});
    for (Program& p : programs)
        if (p.game) {
            p.argv.push_back("--data-dir");
            p.argv.push_back(dataDir);
        }
    for (int run = 0; run < runs; ++run)
        for (size_t i = 0; i < programs.size(); ++i) {
            std::filesystem::remove_all(dataDir);
            const RunResult r = RunOnce(programs[i].argv, programs[i].env);
            if (r.ms < 0) return false;
            out[i].Add(r);
        }
    return true;
}

// SDL's software renderer presenting straight to the window, as the game's Auto choice does under Xvfb.
const Env softwareWindow{{"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};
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
    const double frames = std::atof(battleFrames.c_str());

    // Start: the game as it runs (Auto renderer), the bare window the goal is set against, and two
    // comparisons: the game held to GL, and a bare window on the software renderer (what Auto chose here).
    std::vector<Series> start, battle;
    bool ok = Measure(start, runs, dataDir,
                      {{{MIRELO_BENCH_BINARY, "--frames", "1"}, {}, true},
                       {{MIRELO_BENCH_BARE_BINARY}, {}, false},
                       {{MIRELO_BENCH_BINARY, "--frames", "1", "--renderer", "accelerated"}, {}, true},
                       {{MIRELO_BENCH_BARE_BINARY}, softwareWindow, false}});
    const std::vector<std::string> battleRun = {MIRELO_BENCH_BINARY, "--scene", "Game", "--fixed-dt", "0.0166667",
                                                "--frames", battleFrames};
    std::vector<std::string> battleGl = battleRun;
    battleGl.insert(battleGl.end(), {"--renderer", "accelerated"});
    ok = ok && Measure(battle, std::max(1, runs / 3), dataDir,
                       {{battleRun, {}, true},
                        {{MIRELO_BENCH_BARE_BINARY, battleFrames}, {}, false},
                        {battleGl, {}, true}});
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(dataDir);
    if (!ok) return 1;

    const Series &game = start[0], &bare = start[1], &gameGl = start[2], &bareSoft = start[3];
    std::printf("windowed start to first present: mirelo median %.1f ms, bare SDL median %.1f ms, ratio %.2f; "
                "to exit %.1f ms vs %.1f ms; peak memory mirelo %.1f MiB, bare %.1f MiB, over bare %+.1f MiB (%zu pairs)\n",
                Median(game.firstMs), Median(bare.firstMs), Median(game.firstMs) / Median(bare.firstMs),
                Median(game.ms), Median(bare.ms), Median(game.peakMb), Median(bare.peakMb),
                Median(game.peakMb) - Median(bare.peakMb), game.ms.size());
    std::printf("  comparison: mirelo held to GL (--renderer accelerated) %.1f ms to first present, %.1f MiB; "
                "bare SDL window on the software renderer %.1f ms, %.1f MiB\n",
                Median(gameGl.firstMs), Median(gameGl.peakMb), Median(bareSoft.firstMs), Median(bareSoft.peakMb));
    const Series &battleGame = battle[0], &battleBare = battle[1], &battleGameGl = battle[2];
    std::printf("windowed battle, %s frames: CPU per frame mirelo %.2f ms (GL %.2f ms), bare SDL %.2f ms; peak memory "
                "mirelo %.1f MiB (GL %.1f MiB), bare %.1f MiB, over bare %+.1f MiB (%zu runs each)\n",
                battleFrames.c_str(), Median(battleGame.cpuMs) / frames, Median(battleGameGl.cpuMs) / frames,
                Median(battleBare.cpuMs) / frames, Median(battleGame.peakMb), Median(battleGameGl.peakMb),
                Median(battleBare.peakMb), Median(battleGame.peakMb) - Median(battleBare.peakMb), battleGame.ms.size());
    return 0;
}
