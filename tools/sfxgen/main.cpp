// sfxgen: renders every clip of a sound recipe file into 16-bit WAV files.
//   sfxgen <recipes.json> <output folder>     writes <output folder>/<clip name>.wav for every clip
//   sfxgen --list <recipes.json>              prints the clip names, one a line
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Synth.h"

namespace {

// Returning 1 lets callers report a problem and set the exit status in a single return statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "sfxgen: %s\n", message.c_str());
    return 1;
}

// The bytes go to a neighbouring file with ".part" appended, which is then renamed onto the final
// name, so the final name never shows a file that is still being filled. An older WAV of that name
// is replaced by the rename.
bool WriteAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path temp = path.string() + ".part";
    {
        // The inner scope closes the stream before the rename, which Windows would refuse on a
        // file still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    // Both forms take exactly two arguments, so one count check covers them, and argv[1] is read
    // only after argc is known to be 3.
    const bool list = argc == 3 && std::string(argv[1]) == "--list";
    if (argc != 3) return Fail("usage: sfxgen <recipes.json> <output folder> | sfxgen --list <recipes.json>");
    const std::string recipePath = list ? argv[2] : argv[1];

    std::ifstream in(recipePath);
    if (!in) return Fail("cannot read " + recipePath);
    // The false argument turns off parse exceptions; malformed text gives a discarded value
    // instead, tested on the next line.
    SfxGen::Json recipe = SfxGen::Json::parse(in, nullptr, false);
    if (recipe.is_discarded() || !recipe.is_object()) return Fail(recipePath + " is not a JSON object");
    auto clips = recipe.find("clips");
    if (clips == recipe.end() || !clips->is_object()) return Fail(recipePath + ": no \"clips\" object");

    if (list) {
        for (auto it = clips->begin(); it != clips->end(); ++it) std::printf("%s\n", it.key().c_str());
        return 0;
    }
    const int rate = recipe.value("sampleRate", 44100);
    if (rate < 8000 || rate > 96000) return Fail(recipePath + ": sampleRate must be 8000 to 96000");

    const std::filesystem::path outDir = argv[2];
    std::error_code ec;
    // An existing folder makes this return false without an error, so ec is what gets tested.
    std::filesystem::create_directories(outDir, ec);
    if (ec) return Fail("cannot create " + outDir.string() + ": " + ec.message());
    try {
        // The first failure ends the run, and clips already written stay in the folder.
        for (auto it = clips->begin(); it != clips->end(); ++it) {
            const auto samples = SfxGen::RenderClip(it.key(), it.value(), rate);
            if (!WriteAtomically(outDir / (it.key() + ".wav"), SfxGen::EncodeWav(samples, rate)))
                return Fail("cannot write " + (outDir / (it.key() + ".wav")).string());
        }
    } catch (const SfxGen::RecipeError& e) {
        return Fail(recipePath + ": " + e.what());
    }
    return 0;
}
