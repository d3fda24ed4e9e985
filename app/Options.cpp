#include "app/Options.h"

#include <cstdlib>
#include <cstring>

#include "framework/utils/LIBStringUtil.h"

namespace App {

namespace {
bool ParseInt(const std::string& s, long long& out) {
    const auto v = LIBStringUtil::ParseInt64(s);
    if (v) out = *v;
    return v.has_value();
}
bool ParseDouble(const std::string& s, double& out) {
    const auto v = LIBStringUtil::ParseDouble(s);
    if (v) out = *v;
    return v.has_value();
}
}  // namespace

const char* HelpText() {
    return "Usage: mirelo [options]\n"
           "\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --verbose            log debug messages too\n"
           "  --assets DIR         content folder (default: $MIRELO_ASSETS, then ./assets next to the\n"
           "                       executable, then the installed data folder)\n"
           "  --data-dir DIR       folder for the progress file and settings (default: $MIRELO_DATA_DIR,\n"
           "                       then $XDG_DATA_HOME/mirelo)\n"
           "  --scene NAME|INDEX   start in this scene instead of scene 0\n"
           "  --headless           run without a window or audio device\n"
           "  --frames N           stop after N frames\n"
           "  --fixed-dt S         advance the clock by S seconds every frame\n"
           "  --seed N             seed the random generator\n"
           "  --screenshot FILE    write the last frame as a PNG\n"
           "  --window WxH         window size in screen pixels (default 450x800)\n"
           "  --fullscreen         open full screen\n"
           "  --check-data         check every table of the content folder and exit (1 on problems)\n"
           "  --autoplay           let the bot play: it aims, shoots and reloads, and goes on after each\n"
           "                       stage; it ends with one summary line (exit 1 on an error or a stall)\n"
           "  --stages N           stages the autoplay clears before it ends (default 1)\n"
           "  --miss-rate R        share of the autoplay's shots aimed to miss, 0 to 1 (default 0)\n"
           "  --trace FILE         write every battle message and UI event, as delivered, to FILE: one JSON\n"
           "                       line each (time, frame, kind, name, payload, battle mode)\n";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value (see --help)";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        double d = 0;
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--verbose") o.verbose = true;
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--check-data") o.checkData = true;
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--assets") { if (!value(o.assetsDir)) return std::nullopt; }
        else if (arg == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (arg == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (arg == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (arg == "--trace") { if (!value(o.trace)) return std::nullopt; }
        else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0 || n > 100000000) { error = "--frames needs a whole number >= 0, not \"" + v + "\" (see --help)"; return std::nullopt; }
            o.frames = static_cast<int>(n);
        } else if (arg == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, d) || !(d > 0) || d > 1) { error = "--fixed-dt needs seconds in (0, 1], not \"" + v + "\" (see --help)"; return std::nullopt; }
            o.fixedDt = d;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0) { error = "--seed needs a whole number >= 0, not \"" + v + "\" (see --help)"; return std::nullopt; }
            o.seed = static_cast<uint64_t>(n);
        } else if (arg == "--stages") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 1 || n > 100000) { error = "--stages needs a whole number >= 1, not \"" + v + "\" (see --help)"; return std::nullopt; }
            o.stages = static_cast<int>(n);
        } else if (arg == "--miss-rate") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, d) || !(d >= 0) || d > 1) { error = "--miss-rate needs a number from 0 to 1, not \"" + v + "\" (see --help)"; return std::nullopt; }
            o.missRate = d;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--window needs WIDTHxHEIGHT such as 450x800, not \"" + v + "\" (see --help)";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else {
            error = "unknown option \"" + arg + "\" (see mirelo --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace App
