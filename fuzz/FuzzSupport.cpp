/*
 * Gives the fuzz targets their process-wide set-up, folder paths, small file helpers and a way to
 * stop on a broken property. The set-up and both folder paths sit in function-local statics, so
 * each is worked out on first use and then kept. Reading and parsing report failure as an empty
 * optional, which leaves the target to decide what it means.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/GameModule.h"

namespace fs = std::filesystem;

namespace Fuzz {

namespace {
struct Scratch {
    std::string path;
    Scratch() {
        path = (fs::temp_directory_path() / ("mirelo-fuzz-" + std::to_string(::getpid()))).string();
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
}  // namespace

void Init() {
    static const bool done = [] {
        Engine::Log::SetStderr(false);
        Engine::Log::SetLevel(Engine::LogLevel::Off);
        Korvane::RegisterGameComponents();
        return true;
    }();
    (void)done;
}

const std::string& AssetsDir() {
    static const std::string dir = [] {
        if (const char* env = std::getenv("MIRELO_ASSETS")) return std::string(env);
        return std::string(MIRELO_FUZZ_ASSETS_DIR);
    }();
    return dir;
}

const std::string& ScratchDir() {
    static Scratch scratch;
    return scratch.path;
}

void Empty(const std::string& dir) {
    std::error_code ec;
    // A missing dir yields an end iterator through ec, so a call before the folder exists does
    // nothing.
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<Engine::Json> ParseJson(const uint8_t* data, size_t size) {
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    Engine::Json json = Engine::Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// abort runs no static destructors, so the scratch folder outlives a failing run.
void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace Fuzz
