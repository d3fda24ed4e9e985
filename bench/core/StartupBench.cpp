// Process start to first frame, headless: runs the real executable for one frame and, in turns with it, a
// bare SDL program of ours (bench_bare_start) that only opens a software renderer and presents once; reports
// both medians, their ratio and the quartiles of the ratio within each pair.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Wall milliseconds from fork to exit of one run; negative when the program failed.
double RunOnce(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet: the game's log lines would bury the figures.
        if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s exited with status %d\n", args[0], status);
        return -1;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main() {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "mirelo-bench-startup").string();
    const std::vector<std::string> game = {MIRELO_BENCH_BINARY, "--headless", "--frames", "1", "--fixed-dt", "0.0166667",
                                           "--data-dir", dataDir};
    const std::vector<std::string> bare = {MIRELO_BENCH_BARE_BINARY};
    std::vector<double> gameMs, bareMs, ratios;
    // Paired and interleaved, so a busy machine slows both alike; which of the two goes first alternates, so
    // neither always finds the caches as the other left them.
    for (int run = 0; run < 61; ++run) {
        double g = 0, b = 0;
        if (run % 2 == 0) {
            g = RunOnce(game);
            b = RunOnce(bare);
        } else {
            b = RunOnce(bare);
            g = RunOnce(game);
        }
        if (g < 0 || b < 0) return 1;
        gameMs.push_back(g);
        bareMs.push_back(b);
        ratios.push_back(g / b);
    }
    const double g = Median(gameMs), b = Median(bareMs);
    std::sort(ratios.begin(), ratios.end());
    std::printf("headless start to first frame: mirelo median %.2f ms, bare SDL median %.2f ms, ratio %.2f (%zu pairs; "
                "per pair median %.2f, quartiles %.2f-%.2f)\n",
                g, b, g / b, gameMs.size(), ratios[ratios.size() / 2], ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]);
    std::filesystem::remove_all(dataDir);
    return 0;
}
