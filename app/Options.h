#pragma once
/// The mirelo command line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace App {

struct Options {
    bool help = false;
    bool version = false;
    bool verbose = false;
    bool headless = false;
    int frames = -1;          ///< -1: until the window closes (headless: 1 frame when unset)
    double fixedDt = 0;       ///< 0: real time (headless defaults to 1/60)
    uint64_t seed = 0;
    std::string assetsDir;
    std::string dataDir;
    std::string scene;        ///< name or index; empty: scene 0
    std::string screenshot;
    int windowWidth = 450;
    int windowHeight = 800;
    bool fullscreen = false;
    std::string renderer = "auto";  ///< the window's renderer: "auto", "accelerated" or "software"
    bool disableSound = false;  ///< this run plays no sound at all (the settings keep their volumes)
    bool disableMusic = false;  ///< this run plays the effects but no music
    bool checkData = false;   ///< load every table, report problems, exit (non-zero when any)
    bool autoplay = false;    ///< the bot plays the battle (headless: until the stages are played)
    int stages = 1;           ///< stages the autoplay clears before it ends (the last of the balance report's range)
    int stagesFrom = 1;       ///< the first stage of the balance report's range (--stages A-B)
    double missRate = 0;      ///< share of the autoplay's shots aimed to miss, 0..1
    std::string trace;        ///< file for one JSON line per delivered battle message and UI event; empty: none
    std::string record;       ///< file for the run's record (start, inputs, outside answers, battle messages)
    std::string replay;       ///< record to play back instead of taking input
    std::string stageLog;     ///< file for one JSON line per stage attempt of the autoplay
    bool noLevelups = false;  ///< the autoplay never buys levels
    bool noReforge = false;   ///< the autoplay never rerolls
    std::string balanceReport;  ///< folder for the balance report; empty: no report
    int runs = 20;            ///< bot runs per skill of the balance report
    int jobs = 0;             ///< processes at once for the balance report; 0: one per core
};

/// One command-line option. The table of these is the one place an option is declared: the parser, --help and
/// the manual page are all made from it.
struct OptionInfo {
    const char* name;         ///< "--frames"
    const char* valueName;    ///< "N"; nullptr for a flag
    const char* help;         ///< what it does; '\n' breaks the line in --help
    /// Stores the option in `o`. For a flag `value` is empty. On a bad value sets `error` and returns false.
    bool (*apply)(Options& o, const std::string& value, std::string& error);
};

std::span<const OptionInfo> OptionTable();

/// Parses argv; on a bad or unknown option returns nothing and sets error (which points to --help).
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
/// The --help text, made from the option table.
const char* HelpText();

}  // namespace App
