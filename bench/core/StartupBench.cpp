// Process start to first frame, headless: runs the real executable for one frame and reports wall time.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main() {
    const std::string binary = MIRELO_BENCH_BINARY;
    const std::string dataDir = (std::filesystem::temp_directory_path() / "mirelo-bench-startup").string();
    std::vector<double> ms;
    for (int run = 0; run < 15; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(binary.c_str(), binary.c_str(), "--headless", "--frames", "1", "--fixed-dt", "0.0166667",
                  "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "mirelo exited with status %d\n", status);
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("headless start to first frame: median %.2f ms, best %.2f ms, worst %.2f ms (%zu runs)\n",
                ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
    std::filesystem::remove_all(dataDir);
    return 0;
}
