/*
 * Turns the command line into an Options value by way of one table. An entry of kOptions holds the
 * option's name, the placeholder of its value, its help text and a function that checks the value
 * and stores it. ParseOptions walks the arguments, looks each one up with Find and calls that
 * function, stopping at the first error; MakeHelp prints the same table, so a new entry is parsed
 * and documented at once.
 */
#include "app/Options.h"

#include <array>
#include <string_view>

#include "framework/utils/LIBStringUtil.h"

namespace App {

namespace {

// Both bounds are allowed values: with 1 and 1024, 1024 passes and 1025 does not. out is written
// on success alone, so callers keep their starting value otherwise.
bool WholeNumber(const std::string& v, long long lo, long long hi, long long& out) {
    const auto n = LIBStringUtil::ParseInt64(v);
    if (!n || *n < lo || *n > hi) return false;
    out = *n;
    return true;
}

// Checks no range; the callers do that themselves. out is left alone when the text is not a
// number.
bool Number(const std::string& v, double& out) {
    const auto d = LIBStringUtil::ParseDouble(v);
    if (d) out = *d;
    return d.has_value();
}

// Returns false in every case, so that an apply function can set the message and report failure in
// one return statement.
bool Fail(std::string& error, const std::string& message) {
    error = message + " (see --help)";
    return false;
}

std::string Quoted(const std::string& v) { return "\"" + v + "\""; }

// A null placeholder marks a switch without a value, and ParseOptions then passes an empty string.
// The switches return the assignment itself, which is true and so also reports success. Functions
// that check their value store it after the check has passed. An option given twice keeps the
// later value. The order here is the order of the help text.
const std::array kOptions{
    OptionInfo{"--help", nullptr, "show this help and exit",
               [](Options& o, const std::string&, std::string&) { return o.help = true; }},
    OptionInfo{"--version", nullptr, "show the version and exit",
               [](Options& o, const std::string&, std::string&) { return o.version = true; }},
    OptionInfo{"--verbose", nullptr, "log debug messages too",
               [](Options& o, const std::string&, std::string&) { return o.verbose = true; }},
    OptionInfo{"--assets", "DIR",
               "content folder (default: $MIRELO_ASSETS, then ../share/mirelo/assets\n"
               "from the executable, then ./assets next to it, then the installed\n"
               "data folder)",
               [](Options& o, const std::string& v, std::string&) { o.assetsDir = v; return true; }},
    OptionInfo{"--data-dir", "DIR",
               "folder for the progress file and settings (default: $MIRELO_DATA_DIR,\n"
               "then $XDG_DATA_HOME/mirelo)",
               [](Options& o, const std::string& v, std::string&) { o.dataDir = v; return true; }},
    OptionInfo{"--scene", "NAME|INDEX", "start in this scene instead of scene 0",
               [](Options& o, const std::string& v, std::string&) { o.scene = v; return true; }},
    OptionInfo{"--headless", nullptr, "run without a window or audio device",
               [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
    OptionInfo{"--frames", "N", "stop after N frames",
               [](Options& o, const std::string& v, std::string& e) {
                   long long n = 0;
                   // The upper limit fits an int, so the cast below loses nothing.
                   if (!WholeNumber(v, 0, 100000000, n)) return Fail(e, "--frames needs a whole number >= 0, not " + Quoted(v));
                   o.frames = static_cast<int>(n);
                   return true;
               }},
    OptionInfo{"--fixed-dt", "S", "advance the clock by S seconds every frame",
               [](Options& o, const std::string& v, std::string& e) {
                   double d = 0;
                   // Written as !(d > 0) so that NaN is refused as well, since every comparison
                   // with it is false. 0 is refused, since the clock would stand still; 1 is
                   // allowed.
                   if (!Number(v, d) || !(d > 0) || d > 1) return Fail(e, "--fixed-dt needs seconds in (0, 1], not " + Quoted(v));
                   o.fixedDt = d;
                   return true;
               }},
    OptionInfo{"--seed", "N", "seed the random generator",
               [](Options& o, const std::string& v, std::string& e) {
                   long long n = 0;
                   // The value is read as a signed 64-bit number, which sets the upper limit; as
                   // it is not negative, the cast to unsigned keeps it unchanged.
                   if (!WholeNumber(v, 0, INT64_MAX, n)) return Fail(e, "--seed needs a whole number >= 0, not " + Quoted(v));
                   o.seed = static_cast<uint64_t>(n);
                   return true;
               }},
    OptionInfo{"--screenshot", "FILE", "write the last frame as a PNG",
               [](Options& o, const std::string& v, std::string&) { o.screenshot = v; return true; }},
    OptionInfo{"--window", "WxH", "window size in screen pixels (default 450x800)",
               [](Options& o, const std::string& v, std::string& e) {
                   // Splits at the first x: "450x800" gives x = 3, then 450 and 800. Each side
                   // must lie from 64 to 16384. The test for a missing x comes first, so substr is
                   // reached with a real position, and neither size is stored unless both are
                   // good.
                   const auto x = v.find('x');
                   long long w = 0, h = 0;
                   if (x == std::string::npos || !WholeNumber(v.substr(0, x), 64, 16384, w) ||
                       !WholeNumber(v.substr(x + 1), 64, 16384, h))
                       return Fail(e, "--window needs WIDTHxHEIGHT such as 450x800, not " + Quoted(v));
                   o.windowWidth = static_cast<int>(w);
                   o.windowHeight = static_cast<int>(h);
                   return true;
               }},
    OptionInfo{"--fullscreen", nullptr, "open full screen",
               [](Options& o, const std::string&, std::string&) { return o.fullscreen = true; }},
    OptionInfo{"--renderer", "auto|accelerated|software",
               "the window's renderer (default auto: software where GL would\n"
               "be a software rasteriser, as under Xvfb, else accelerated)",
               [](Options& o, const std::string& v, std::string& e) {
                   // The comparison is exact, so other spellings or capitals are refused, and the
                   // renderer string is one of these three words once it has been set here.
                   if (v != "auto" && v != "accelerated" && v != "software")
                       return Fail(e, "--renderer is auto, accelerated or software, not " + Quoted(v));
                   o.renderer = v;
                   return true;
               }},
    OptionInfo{"--disable-sound", nullptr, "play no sound in this run (the volume settings stay as they are)",
               [](Options& o, const std::string&, std::string&) { return o.disableSound = true; }},
    OptionInfo{"--disable-music", nullptr, "play the sound effects but no music in this run",
               [](Options& o, const std::string&, std::string&) { return o.disableMusic = true; }},
    OptionInfo{"--check-data", nullptr, "check every table of the content folder and exit (1 on problems)",
               [](Options& o, const std::string&, std::string&) { return o.checkData = true; }},
    OptionInfo{"--autoplay", nullptr,
               "let the bot play: it aims, shoots and reloads, and goes on after each\n"
               "stage; it ends with one summary line (exit 1 on an error or a stall)",
               [](Options& o, const std::string&, std::string&) { return o.autoplay = true; }},
    OptionInfo{"--stages", "N|A-B",
               "stages the autoplay clears before it ends (default 1); for the balance\n"
               "report, the range of stages it reports",
               [](Options& o, const std::string& v, std::string& e) {
                   // a starts at 1, so that a plain "20" means stages 1 to 20.
                   long long a = 1, n = 0;
                   const auto dash = v.find('-');
                   // A dash at position 0 is a minus sign, not a range: "-5" goes to WholeNumber
                   // whole and fails the lower bound of 1.
                   const bool range = dash != std::string::npos && dash > 0;
                   // The first part must be read before the second, because a is the second's
                   // lower bound; || keeps that order. "10-20" gives 10 and 20, "20-10" fails as
                   // 10 is below 20, and "10-10" is a range of one stage.
                   if (range ? !WholeNumber(v.substr(0, dash), 1, 100000, a) || !WholeNumber(v.substr(dash + 1), a, 100000, n)
                             : !WholeNumber(v, 1, 100000, n))
                       return Fail(e, "--stages needs a whole number >= 1, not " + Quoted(v) + " (or a range A-B)");
                   o.stagesFrom = static_cast<int>(a);
                   o.stages = static_cast<int>(n);
                   return true;
               }},
    OptionInfo{"--miss-rate", "R", "share of the autoplay's shots aimed to miss, 0 to 1 (default 0)",
               [](Options& o, const std::string& v, std::string& e) {
                   double d = 0;
                   // Unlike the time step above, 0 is allowed here, as is 1; !(d >= 0) again
                   // catches NaN.
                   if (!Number(v, d) || !(d >= 0) || d > 1) return Fail(e, "--miss-rate needs a number from 0 to 1, not " + Quoted(v));
                   o.missRate = d;
                   return true;
               }},
    OptionInfo{"--trace", "FILE",
               "write every battle message and UI event, as delivered, to FILE: one JSON\n"
               "line each (time, frame, kind, name, payload, battle mode)",
               [](Options& o, const std::string& v, std::string&) { o.trace = v; return true; }},
    OptionInfo{"--stage-log", "FILE",
               "with --autoplay, write one JSON line per stage attempt to FILE: the stage,\n"
               "won, turns, shots, coins and diamonds earned, the character's rank then",
               [](Options& o, const std::string& v, std::string&) { o.stageLog = v; return true; }},
    OptionInfo{"--no-levelups", nullptr, "the autoplay never buys levels (a player who never levels up)",
               [](Options& o, const std::string&, std::string&) { return o.noLevelups = true; }},
    OptionInfo{"--no-reforge", nullptr, "the autoplay never rerolls a bullet's effects",
               [](Options& o, const std::string&, std::string&) { return o.noReforge = true; }},
    OptionInfo{"--balance-report", "DIR",
               "play --runs bot runs from a new player per skill (miss rates 0.1, 0.3,\n"
               "0.5; and at 0.1 never levelling up, never reforging) over the --stages\n"
               "range, headless and in parallel, and write tables, plots and a summary to DIR",
               [](Options& o, const std::string& v, std::string&) { o.balanceReport = v; return true; }},
    OptionInfo{"--runs", "N", "bot runs per skill of the balance report (default 20)",
               [](Options& o, const std::string& v, std::string& e) {
                   long long n = 0;
                   // At least one run is required: the balance report prints its last seed as seed
                   // + runs - 1.
                   if (!WholeNumber(v, 1, 100000, n)) return Fail(e, "--runs needs a whole number >= 1, not " + Quoted(v));
                   o.runs = static_cast<int>(n);
                   return true;
               }},
    OptionInfo{"--jobs", "N", "runs of the balance report at once (default: one per core)",
               [](Options& o, const std::string& v, std::string& e) {
                   long long n = 0;
                   // 0 is refused rather than taken as "choose for me"; RunBalanceReport falls
                   // back to the number of cores when jobs is not above 0.
                   if (!WholeNumber(v, 1, 1024, n)) return Fail(e, "--jobs needs a whole number >= 1, not " + Quoted(v));
                   o.jobs = static_cast<int>(n);
                   return true;
               }},
    OptionInfo{"--record", "FILE",
               "write the run's record to FILE: the start (seed, save, settings), every\n"
               "input and outside answer, and the battle messages; with --autoplay the\n"
               "bot plays, else a person, and a bot watches to end with the summary line",
               [](Options& o, const std::string& v, std::string&) { o.record = v; return true; }},
    OptionInfo{"--replay", "FILE",
               "play a record back (headless or in a window) into --data-dir (default: a\n"
               "new temporary folder); ends with the summary line, and says at which frame\n"
               "and battle message this build first parted from it (exit 1 then)",
               [](Options& o, const std::string& v, std::string&) { o.replay = v; return true; }},
};

// Maps -h to --help before the search, so the short form works without a table entry and does not
// show in the help. Names must match in full: "--seed=5" is not found, the value has to be the
// next argument. The result points into the constant table and stays valid; null means unknown.
const OptionInfo* Find(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const auto& opt : kOptions)
        if (name == opt.name) return &opt;
    return nullptr;
}

std::string MakeHelp() {
    constexpr std::size_t kColumn = 23;  // where the descriptions start
    std::string out = "Usage: mirelo [options]\n\n";
    for (const auto& opt : kOptions) {
        std::string head = std::string("  ") + opt.name;
        if (opt.valueName) head += std::string(" ") + opt.valueName;
        // Pads to the description column but leaves at least one space. "  --seed N" has 10
        // characters and is filled up to 23; "  --renderer auto|accelerated|software" has 38, so
        // its description starts after 39.
        head.resize(std::max(head.size() + 1, kColumn), ' ');
        out += head;
        for (const char* c = opt.help; *c; ++c) {
            out += *c;
            // Indents the following lines of a help text to the same column, so the table holds
            // bare line breaks without padding.
            if (*c == '\n') out.append(kColumn, ' ');
        }
        out += '\n';
    }
    return out;
}

}  // namespace

// A view of the table itself, not a copy; it stays valid as long as the program runs.
std::span<const OptionInfo> OptionTable() { return kOptions; }

// The text is built on the first call and kept in a static, so the returned pointer stays valid
// after the function returns.
const char* HelpText() {
    static const std::string text = MakeHelp();
    return text.c_str();
}

// Gives either a complete Options or nullopt with the reason in error; values stored before a
// failure are dropped with the local o. --help and --version merely set a flag here, so a bad
// option after them still fails the parse.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const OptionInfo* opt = Find(arg);
        if (!opt) {
            error = "unknown option \"" + arg + "\" (see mirelo --help)";
            return std::nullopt;
        }
        std::string value;
        if (opt->valueName) {
            // Checked before argv is read further, since an option that needs a value may be the
            // last argument.
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value (see --help)";
                return std::nullopt;
            }
            // Moves past the value, so the loop does not take it for an option. Whatever follows
            // is accepted as the value, even with leading dashes: "--trace --headless" writes to a
            // file named --headless.
            value = argv[++i];
        }
        // On false the apply function has already put its message in error through Fail, so
        // nothing is added here.
        if (!opt->apply(o, value, error)) return std::nullopt;
    }
    return o;
}

}  // namespace App
