// Runs a fuzz target over the files and folders named on the command line, once each, in name order: the seed
// corpus and the reproducers of faults found before become a regression test in any build (no libFuzzer needed).
//
//   fuzz_<name>_replay [--mutate SECONDS] [--seed N] INPUT...
//
// With --mutate it then goes on for that long with mutated copies of the inputs (bit flips, bytes set to
// values readers trip on, ranges cut, repeated or spliced from another input, JSON tokens put in). It is blind
// where libFuzzer follows coverage, but it needs no second compiler, so the sanitizer build of the test suite
// fuzzes every target for a few seconds on every run. An input that breaks a property, or trips a sanitizer
// (which aborts under the suite's options), is written to fuzz-failure-<pid> in the working folder before the
// process dies, and its path is printed.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The input being run, for the handler below; only written between runs.
std::vector<uint8_t> current;
char failurePath[64];

// Async-signal-safe: write the input as it stands and let the signal do its default.
void SaveCurrent(int sig) {
    const int fd = ::open(failurePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        size_t done = 0;
        while (done < current.size()) {
            const ssize_t n = ::write(fd, current.data() + done, current.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
        const char note[] = "fuzz: the failing input is in ";
        [[maybe_unused]] ssize_t w = ::write(2, note, sizeof note - 1);
        w = ::write(2, failurePath, std::strlen(failurePath));
        w = ::write(2, "\n", 1);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void Run(const std::vector<uint8_t>& input) {
    current = input;
    LLVMFuzzerTestOneInput(current.data(), current.size());
}

const char* const tokens[] = {"{", "}", "[", "]", "\"", ",", ":", "null", "true", "false", "0", "-1", "1e308",
                              "-1e308", "1e-320", "2147483648", "-2147483649", "9223372036854775808", "NaN",
                              "\"\"", "[]", "{}", "\t", "\n", "\\u0000", "#", ";", "|", "=", " "};

std::vector<uint8_t> Mutate(std::vector<uint8_t> data, const std::vector<std::vector<uint8_t>>& pool,
                            std::mt19937_64& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    const int steps = 1 + static_cast<int>(rng() % 8);
    for (int s = 0; s < steps; ++s) {
        switch (rng() % 7) {
            case 0:  // flip a bit
                if (!data.empty()) data[pick(data.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1: {  // a byte readers trip on
                static const uint8_t edgy[] = {0, 0xff, 0x7f, 0x80, '0', '9', '-', '.', 'e', '"', '\\', '\n'};
                if (!data.empty()) data[pick(data.size())] = edgy[pick(sizeof edgy)];
                break;
            }
            case 2: {  // cut a range
                if (data.empty()) break;
                const size_t at = pick(data.size());
                const size_t len = 1 + pick(std::min<size_t>(64, data.size() - at));
                data.erase(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + len));
                break;
            }
            case 3: {  // repeat a range
                if (data.empty() || data.size() > 65536) break;
                const size_t at = pick(data.size());
                const size_t len = 1 + pick(std::min<size_t>(256, data.size() - at));
                const std::vector<uint8_t> copy(data.begin() + static_cast<long>(at),
                                                data.begin() + static_cast<long>(at + len));
                data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)), copy.begin(), copy.end());
                break;
            }
            case 4: {  // splice in a piece of another input
                const auto& other = pool[pick(pool.size())];
                if (other.empty()) break;
                const size_t at = pick(other.size());
                const size_t len = 1 + pick(std::min<size_t>(512, other.size() - at));
                data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)), other.begin() + static_cast<long>(at),
                            other.begin() + static_cast<long>(at + len));
                break;
            }
            case 5: {  // a token
                const char* t = tokens[pick(std::size(tokens))];
                data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)), t, t + std::strlen(t));
                break;
            }
            default:  // cut the end
                if (!data.empty()) data.resize(pick(data.size()));
                break;
        }
    }
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    double mutateSeconds = 0;
    uint64_t seed = 1;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg(argv[i]);
        if (arg == "--mutate" && i + 1 < argc) {
            mutateSeconds = std::atof(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (fs::is_directory(arg)) {
            for (const auto& e : fs::directory_iterator(arg))
                if (e.is_regular_file()) inputs.push_back(e.path());
        } else {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    std::snprintf(failurePath, sizeof failurePath, "fuzz-failure-%d", static_cast<int>(::getpid()));
    // Only abort: the sanitizers keep their own handlers for the other signals, and end in abort themselves.
    std::signal(SIGABRT, SaveCurrent);

    std::vector<std::vector<uint8_t>> pool;
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        pool.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Run(pool.back());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    if (mutateSeconds <= 0) return 0;

    std::mt19937_64 rng(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(mutateSeconds);
    size_t runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        Run(Mutate(pool[static_cast<size_t>(rng() % pool.size())], pool, rng));
        ++runs;
    }
    std::printf("mutated %zu inputs in %.0f s (seed %llu)\n", runs, mutateSeconds, static_cast<unsigned long long>(seed));
    return 0;
}
