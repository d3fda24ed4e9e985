/*
 * Plays bot runs as child processes of the running executable and boils their logs down to tables,
 * plots and a verdict. RunBalanceReport lists one Job per profile and run, starts them through
 * Spawn while slots are free, and collects their exit statuses with waitpid. Afterwards
 * ReadStageLog and SummariseStages turn the logs into one table per profile, EndReason explains
 * the runs that stopped early, and Summary checks the tables against the aims. The order of
 * kProfiles ties these steps together: its index picks the table, the colour and the profile an
 * aim looks at.
 */
#include "app/BalanceReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/SvgPlot.h"
#include "engine/core/Json.h"
#include "engine/platform/AtomicFile.h"

extern char** environ;

namespace fs = std::filesystem;

namespace App {

namespace {

// The skills the report plays, and two ablations at the best skill that show what levels and reforging buy.
const std::vector<BalanceProfile> kProfiles{
    {"miss 0.1", 0.1, true, true},
    {"miss 0.3", 0.3, true, true},
    {"miss 0.5", 0.5, true, true},
    {"miss 0.1, no level-ups", 0.1, false, true},
    {"miss 0.1, no reforging", 0.1, true, false},
};
// Paired with kProfiles by index, so a sixth profile needs a sixth colour, or the plotting loop
// would read past the end.
const char* kColours[] = {"#1f77b4", "#ff7f0e", "#d62728", "#2ca02c", "#9467bd"};

// snprintf cuts the text at 31 characters rather than overrun the buffer. Fixed(0.1, 3) gives
// "0.100".
std::string Fixed(double v, int digits = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// Takes the first two fields of the file. When it cannot be read both strings stay empty, which
// gives "unknown".
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one.empty() ? "unknown" : one + " (1 min), " + five + " (5 min)";
}

// One child process from planning to exit. The index into kProfiles and the run number are set up
// front; pid stays -1 when the start failed, and status holds the raw waitpid value, to be read
// through the W* macros, or -1 when none was collected.
struct Job {
    size_t profile = 0;
    int run = 0;
    std::string log, data, err;
    pid_t pid = -1;
    int status = -1;
};

// One headless autoplay run of its own process (the game keeps process-wide state: one world per process).
pid_t Spawn(const Options& o, const std::string& exe, const std::string& assets, const BalanceProfile& p, const Job& job) {
    std::error_code ec;
    fs::create_directories(job.data, ec);
    // No kept records for these runs: they are many and nobody replays them.
    std::ofstream(fs::path(job.data) / "settings.json") << R"({"replay.keepRuns":{"type":"int","value":0}})";
    // Run r gets seed + r under every profile, so run 3 with base seed 5 plays seed 8 in all of
    // them and the profiles are compared on the same seeds. Only the upper end of the stage range
    // is passed: a report on stages 10-20 still has its runs start from stage 1, and the earlier
    // stages are left out when the tables are made.
    std::vector<std::string> args{exe,          "--headless",  "--autoplay",  "--stages",
                                  std::to_string(o.stages),   "--seed",      std::to_string(o.seed + static_cast<uint64_t>(job.run)),
                                  "--miss-rate", Fixed(p.missRate, 3),       "--fixed-dt",  "0.0166667",
                                  "--assets",   assets,      "--data-dir",  job.data,
                                  "--stage-log", job.log};
    if (!p.levelups) args.push_back("--no-levelups");
    if (!p.reforge) args.push_back("--no-reforge");
    // argv points into the strings of args, so args must not grow or change from here until the
    // spawn. The closing null pointer marks the end of the list for the child.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The file actions run in the child before the program starts: its standard output is dropped,
    // so that parallel runs do not mix into the report's own output, and its standard error goes
    // to the job's file for EndReason.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    // Its errors are kept: a run that ends before the last stage says why there.
    posix_spawn_file_actions_addopen(&files, 2, job.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and pid is not to be relied on
    // after a failure. Resetting it to -1 gives the caller one value to test.
    if (posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Why the run ended: its "autoplay failed: ..." line with the stage number taken out (so that reasons group),
// or nothing when it cleared every stage.
std::string EndReason(const Job& job) {
    std::ifstream in(job.err);
    std::string line, reason;
    // A later match overwrites an earlier one, so the last such line decides. The 17 skipped
    // characters are the length of "autoplay failed: ".
    while (std::getline(in, line))
        if (auto at = line.find("autoplay failed: "); at != std::string::npos) reason = line.substr(at + 17);
        else if (line.find("autoplay stopped after") != std::string::npos) reason = "stopped before the last stage";
    // An empty result needs both a clean exit and no reason line; a run that printed a reason is
    // counted as ended early even with exit status 0.
    if (reason.empty() && WIFEXITED(job.status) && WEXITSTATUS(job.status) == 0) return "";
    // Without a reason line the wait status has to serve, for example after a crash that left no
    // message.
    if (reason.empty()) reason = WIFSIGNALED(job.status) ? "killed by signal " + std::to_string(WTERMSIG(job.status))
                                                         : "exit status " + std::to_string(WEXITSTATUS(job.status));
    // Each run of digits becomes a single N, so "stage 7" and "stage 12" both turn into "stage N"
    // and are counted as one reason. The fallback texts pass through here too, which puts exit
    // statuses 1 and 2 in the same group.
    std::string grouped;
    bool digits = false;
    for (char c : reason) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !digits) grouped += 'N';
        if (!digit) grouped += c;
        digits = digit;
    }
    return grouped;
}

// The first stage that fewer than half of the runs reaching it could win; 0 when there is none in the range.
int Wall(const std::vector<BalanceRow>& rows) {
    // Doubling the wins avoids integer halves: 4 of 10 gives 8 < 10 and is a wall, 5 of 10 gives
    // 10 and is not. A stage nobody reached counts as a wall as well. Rows are in rising stage
    // order, so the first hit is the lowest stage.
    for (const BalanceRow& r : rows)
        if (r.runsReached == 0 || r.runsCleared * 2 < r.runsReached) return r.stage;
    return 0;
}

// The pointer refers into rows and holds only while that vector is left alone. Null means the
// stage lies outside the reported range.
const BalanceRow* RowAt(const std::vector<BalanceRow>& rows, int stage) {
    for (const BalanceRow& r : rows)
        if (r.stage == stage) return &r;
    return nullptr;
}

// Expects one table per entry of kProfiles, in that order. The aims address tables by fixed index:
// 0 is miss 0.1, 2 is miss 0.5, 3 is without level-ups and 4 without reforging, so reordering the
// profiles means changing these numbers. An aim is left out when its stage is not in the range.
std::string Summary(const std::vector<std::vector<BalanceRow>>& tables, int first, int last, int runs) {
    std::string out;
    for (size_t i = 0; i < kProfiles.size(); ++i) {
        const int wall = Wall(tables[i]);
        out += "- " + kProfiles[i].name + ": ";
        out += wall ? "the curve breaks at stage " + std::to_string(wall) + " (fewer than half of the runs reaching it win it)"
                    : "every stage up to " + std::to_string(last) + " is won by most runs";
        out += ".\n";
    }
    // The aims, in the measurable form the tables are tuned to (docs/content/Balance.md).
    out += "\nAims:\n";
    const auto runsOf = [](const BalanceRow* r) {
        return r ? std::to_string(r->runsCleared) + " of " + std::to_string(r->runsReached) + " runs won it"
                 : std::string("no run");
    };
    if (first <= 1) {
        const BalanceRow* one = RowAt(tables[2], 1);
        // Needs every run to win the stage and few lost tries on the way: 20 runs winning once
        // each in 24 attempts give 0.83 and pass, in 26 attempts 0.77 and fail.
        const bool met = one && one->runsReached == runs && one->runsCleared == runs && one->winRate >= 0.8;
        out += std::string("- Stage 1 is won by a new player at miss rate 0.5: ") + (met ? "met" : "NOT met") + " (" +
               runsOf(one) + (one ? ", win rate " + Fixed(one->winRate) : "") + "; wanted: every run, 0.8 a try).\n";
    }
    if (first <= 10 && last >= 10) {
        const BalanceRow* ten = RowAt(tables[3], 10);
        // Sums over all reported stages from 10 up, so a single win at stage 15 is enough to miss
        // the aim.
        int winsFrom10 = 0;
        for (const BalanceRow& r : tables[3])
            if (r.stage >= 10) winsFrom10 += r.wins;
        const int reached = ten ? ten->runsReached : 0;
        // Three quarters in whole numbers: of 20 runs, 15 give 60 >= 60 and pass, 14 give 56 and
        // fail. Requiring that many to arrive keeps the aim from being met merely because the bots
        // died out earlier.
        const bool met = reached * 4 >= runs * 3 && winsFrom10 == 0;
        out += std::string("- From stage 10 a player who never levels up loses: ") + (met ? "met" : "NOT met") + " (" +
               std::to_string(reached) + " of " + std::to_string(runs) + " runs reach stage 10, " +
               std::to_string(winsFrom10) + " wins from there on; wanted: three runs in four reach it, none wins).\n";
    }
    if (first <= 20 && last >= 20) {
        const BalanceRow* best = RowAt(tables[0], 20);
        const BalanceRow* noLevels = RowAt(tables[3], 20);
        const BalanceRow* noReforge = RowAt(tables[4], 20);
        // The majority is taken of all runs, not just of those that arrived as in Wall: with 20
        // runs, 11 must win stage 20.
        const bool bestWins = best && best->winRate >= 0.3 && best->runsCleared * 2 > runs;
        const bool needsLevels = !noLevels || noLevels->runsReached == 0;
        // A rare lucky win is tolerated: one win in 25 attempts is 0.04 and still passes.
        const bool needsReforge = !noReforge || noReforge->runsCleared == 0 || noReforge->winRate < 0.05;
        out += std::string("- Stage 20 needs upgrades and reforging: ") +
               (bestWins && needsLevels && needsReforge ? "met" : "NOT met") + " (miss 0.1: " + runsOf(best) +
               (best ? ", win rate " + Fixed(best->winRate) : "") + "; without level-ups " +
               std::to_string(noLevels ? noLevels->runsReached : 0) + " runs reach it; without reforging " +
               runsOf(noReforge) +
               (noReforge && noReforge->runsReached ? ", win rate " + Fixed(noReforge->winRate) : "") +
               "; wanted: miss 0.1 wins 0.3 a try and most runs pass, no run without level-ups reaches it, without "
               "reforging no run wins it or under 0.05 a try).\n";
    }
    // A late stage that even the bot without a single level-up wins needs no upgrade: the tables are too kind there.
    std::string easy;
    // The test for runsReached matters, because a stage nobody reached has 0 wins of 0 and would
    // otherwise be listed as easy.
    for (const BalanceRow& r : tables[3])
        if (r.stage >= 10 && r.runsReached > 0 && r.runsCleared == r.runsReached) easy += " " + std::to_string(r.stage);
    if (!easy.empty()) out += "- Stages from 10 on won without any level-up by every run that got there:" + easy + ".\n";
    return out;
}

}  // namespace

std::vector<BalanceAttempt> ReadStageLog(const std::string& path) {
    std::vector<BalanceAttempt> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions switched off a malformed line, such as one cut short when a run was
        // killed, yields a discarded value, which is not an object and is skipped below. A file
        // that cannot be opened gives an empty list, which later counts as a run that reached no
        // stage.
        const Engine::Json j = Engine::Json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        try {
            // The values go in by position and must follow the field order of BalanceAttempt; most
            // are ints, so a swap would still compile. A missing key or a wrong type throws before
            // anything is appended, and the line is dropped whole.
            out.push_back({j.at("stage").get<int>(), j.at("won").get<bool>(), j.at("turns").get<int>(), j.at("shots").get<int>(),
                           j.at("coins").get<int>(), j.at("diamonds").get<int>(), j.at("rank").get<int>()});
        } catch (const Engine::Json::exception&) {
        }
    }
    return out;
}

// Gives a row for each stage of the range, even one nobody reached, whose counts and averages stay
// 0. Example: one run loses twice and then wins, another wins at once. That is 4 attempts, 2 wins,
// a win rate of 0.5 and 1 death per run; with 36 turns over the four attempts, 18 turns per win.
std::vector<BalanceRow> SummariseStages(const std::vector<std::vector<BalanceAttempt>>& runs, int first, int last) {
    std::vector<BalanceRow> rows;
    for (int stage = first; stage <= last; ++stage) {
        BalanceRow row;
        row.stage = stage;
        int turns = 0, shots = 0, deaths = 0;
        long coins = 0, diamonds = 0, ranks = 0;
        for (const auto& run : runs) {
            bool reached = false, cleared = false;
            for (const BalanceAttempt& a : run) {
                if (a.stage != stage) continue;
                // Must come before reached is set: just the first attempt of a run adds its rank,
                // so retries do not weigh on the rank on arrival.
                if (!reached) ranks += a.rank;
                reached = true;
                cleared = cleared || a.won;
                ++row.attempts;
                row.wins += a.won ? 1 : 0;
                deaths += a.won ? 0 : 1;
                turns += a.turns;
                shots += a.shots;
                coins += a.coins;
                diamonds += a.diamonds;
            }
            row.runsReached += reached ? 1 : 0;
            row.runsCleared += cleared ? 1 : 0;
        }
        if (row.attempts > 0) row.winRate = double(row.wins) / row.attempts;
        // The totals include lost attempts, so this is the full cost of a win rather than the
        // length of a winning try.
        if (row.wins > 0) row.turnsPerWin = double(turns) / row.wins, row.shotsPerWin = double(shots) / row.wins;
        if (row.runsReached > 0) {
            // A double, so that the integer totals below are not cut to whole numbers. The divisor
            // is the runs that reached the stage, not all runs started.
            const double n = row.runsReached;
            row.deathsPerRun = deaths / n;
            row.coinsPerRun = coins / n;
            row.diamondsPerRun = diamonds / n;
            row.rankOnArrival = ranks / n;
        }
        rows.push_back(row);
    }
    return rows;
}

int RunBalanceReport(const Options& o, const std::string& executableDir, const std::string& assets) {
    const fs::path dir(o.balanceReport);
    std::error_code ec;
    fs::create_directories(dir / "runs", ec);
    const fs::path work = dir / "work";
    // Each run must begin as a new player, so data folders left by an interrupted report have to
    // go first. create_directories returns false for a folder that already exists, which makes the
    // check below insist on a fresh one.
    fs::remove_all(work, ec);
    if (ec || !fs::create_directories(work, ec)) {
        std::fprintf(stderr, "mirelo: cannot make the report folder %s\n", dir.string().c_str());
        return 1;
    }
    // The children should be the very program that is running. The name under executableDir is the
    // fallback when the link cannot be read.
    std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) exe = (fs::path(executableDir) / "mirelo").string();
    // hardware_concurrency may return 0 when the count is unknown; at least one slot is needed, or
    // the loop below would start nothing.
    const int jobsAtOnce = o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    std::vector<Job> jobs;
    for (size_t p = 0; p < kProfiles.size(); ++p)
        for (int r = 0; r < o.runs; ++r) {
            Job j;
            j.profile = p;
            j.run = r;
            const std::string name = "p" + std::to_string(p) + "-run" + std::to_string(r);
            j.log = (dir / "runs" / (name + ".jsonl")).string();
            j.data = (work / name).string();
            j.err = (dir / "runs" / (name + ".err")).string();
            // If this run fails to start, a log kept from an earlier report in the same folder
            // would be counted as its result.
            fs::remove(j.log, ec);
            jobs.push_back(j);
        }
    // Read before the first child starts, so that it shows what else the machine was doing and not
    // the report's own load.
    const std::string loadBefore = LoadAverage();
    const auto started = std::chrono::steady_clock::now();
    std::fprintf(stderr, "mirelo: balance report: %zu runs of stages 1-%d, %d at once (load %s)\n", jobs.size(), o.stages,
                 jobsAtOnce, loadBefore.c_str());
    // next is the first job not yet tried, and running equals the size of live. With 100 jobs and
    // 8 slots, the inner loop starts 8, then each child that ends frees a slot for one more until
    // next reaches 100 and the rest drain.
    size_t next = 0, running = 0, failedToStart = 0;
    std::map<pid_t, size_t> live;
    while (next < jobs.size() || running > 0) {
        while (running < static_cast<size_t>(jobsAtOnce) && next < jobs.size()) {
            Job& j = jobs[next++];
            j.pid = Spawn(o, exe, assets, kProfiles[j.profile], j);
            // A failed start takes no slot; the loop moves on to the next job, and this one
            // remains in the tables as a run without attempts.
            if (j.pid < 0) {
                ++failedToStart;
                continue;
            }
            live[j.pid] = next - 1;
            ++running;
        }
        // Nothing is left to wait for when the last jobs all failed to start.
        if (running == 0) break;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        // Children that are not in the map are ignored, so that running stays right. The entry is
        // erased at once because the system may give a collected pid to a later child.
        if (auto it = live.find(done); it != live.end()) {
            jobs[it->second].status = status;
            live.erase(it);
            --running;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Removes the players' data folders; the logs and error files lie under runs and are read
    // next.
    fs::remove_all(work, ec);
    if (failedToStart == jobs.size()) {
        std::fprintf(stderr, "mirelo: balance report: no run could be started (%s)\n", exe.c_str());
        return 1;
    }

    std::vector<std::vector<BalanceRow>> tables;
    for (size_t p = 0; p < kProfiles.size(); ++p) {
        std::vector<std::vector<BalanceAttempt>> runs;
        // A run with an empty log is passed on as well; it adds to no row.
        for (const Job& j : jobs)
            if (j.profile == p) runs.push_back(ReadStageLog(j.log));
        tables.push_back(SummariseStages(runs, o.stagesFrom, o.stages));
    }

    std::string ends;
    for (size_t p = 0; p < kProfiles.size(); ++p) {
        // Counts equal reasons, and the map lists them in alphabetical order within a profile.
        std::map<std::string, int> reasons;
        for (const Job& j : jobs)
            if (j.profile == p)
                if (std::string r = EndReason(j); !r.empty()) ++reasons[r];
        for (const auto& [reason, count] : reasons)
            ends += "- " + kProfiles[p].name + ": " + std::to_string(count) + " run" + (count > 1 ? "s" : "") + ": " + reason + "\n";
    }
    if (ends.empty()) ends = "- every run cleared every stage of the range.\n";

    // The columns must stay in step with the row built in the loop below.
    std::string csv = "profile,miss_rate,levelups,reforge,stage,runs_reached,runs_cleared,attempts,wins,win_rate,turns_per_win,"
                      "shots_per_win,deaths_per_run,coins_per_run,diamonds_per_run,rank_on_arrival\n";
    std::string md = "# Balance report\n\nStages " + std::to_string(o.stagesFrom) + "-" + std::to_string(o.stages) + ", " +
                     std::to_string(o.runs) + " runs per profile from a new player (seeds " + std::to_string(o.seed) + " to " +
                     std::to_string(o.seed + static_cast<uint64_t>(o.runs) - 1) + "), " + std::to_string(jobs.size()) +
                     " runs in " + Fixed(seconds, 1) + " s with " + std::to_string(jobsAtOnce) +
                     " at once (load before: " + loadBefore + ").\n\n"
                     "Per stage: the runs that reached it and won it, the win rate per attempt, turns and shots of all\n"
                     "attempts per win, player deaths, coins and diamonds earned there (per run that reached it), and\n"
                     "the character's rank on arrival.\n\n## Where the curve breaks\n\n" +
                     Summary(tables, o.stagesFrom, o.stages, o.runs) +
                     "\nRuns that ended before the last stage (a run ends once it lost one stage 20 times in a row):\n\n" + ends +
                     "\n![win rate](winrate.svg)\n\n![income](income.svg)\n\n";
    SvgPlot winPlot("Win rate per attempt by stage", "stage", "win rate");
    winPlot.SetYRange(0, 1);
    SvgPlot incomePlot("Coins earned per run by stage", "stage", "coins");
    SvgPlot diamondPlot("Diamonds earned per run by stage", "stage", "diamonds");
    for (size_t p = 0; p < kProfiles.size(); ++p) {
        const BalanceProfile& prof = kProfiles[p];
        md += "## " + prof.name + "\n\n| stage | runs | won | win rate | turns/win | shots/win | deaths | coins | diamonds | rank on arrival |\n"
              "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        SvgPlot::Series win{prof.name, kColours[p], !prof.levelups || !prof.reforge, {}};
        // Copied while win has no points yet, so the three curves share name and colour but
        // collect their own values.
        SvgPlot::Series coins = win, diamonds = win;
        for (const BalanceRow& r : tables[p]) {
            // The profile name is quoted because some names contain a comma. Stages nobody reached
            // are written here too, with zeros.
            csv += "\"" + prof.name + "\"," + Fixed(prof.missRate, 1) + "," + (prof.levelups ? "1" : "0") + "," +
                   (prof.reforge ? "1" : "0") + "," + std::to_string(r.stage) + "," + std::to_string(r.runsReached) + "," +
                   std::to_string(r.runsCleared) + "," + std::to_string(r.attempts) + "," + std::to_string(r.wins) + "," +
                   Fixed(r.winRate, 3) + "," + Fixed(r.turnsPerWin) + "," + Fixed(r.shotsPerWin) + "," + Fixed(r.deathsPerRun) +
                   "," + Fixed(r.coinsPerRun, 1) + "," + Fixed(r.diamondsPerRun, 1) + "," + Fixed(r.rankOnArrival) + "\n";
            // Skipping the plots here keeps unreached stages from showing up as a win rate or
            // income of 0.
            if (r.runsReached == 0) {
                md += "| " + std::to_string(r.stage) + " | 0 | | | | | | | | |\n";
                continue;
            }
            // Without a win the per-win values are 0, which would read as a free win, so a dash
            // stands in.
            md += "| " + std::to_string(r.stage) + " | " + std::to_string(r.runsReached) + " | " + std::to_string(r.runsCleared) +
                  " | " + Fixed(r.winRate) + " | " + (r.wins ? Fixed(r.turnsPerWin, 1) : "-") + " | " +
                  (r.wins ? Fixed(r.shotsPerWin, 1) : "-") + " | " + Fixed(r.deathsPerRun, 1) + " | " + Fixed(r.coinsPerRun, 0) +
                  " | " + Fixed(r.diamondsPerRun, 1) + " | " + Fixed(r.rankOnArrival, 1) + " |\n";
            win.points.push_back({double(r.stage), r.winRate});
            coins.points.push_back({double(r.stage), r.coinsPerRun});
            diamonds.points.push_back({double(r.stage), r.diamondsPerRun});
        }
        md += "\n";
        winPlot.Add(win);
        incomePlot.Add(coins);
        diamondPlot.Add(diamonds);
    }
    bool ok = Engine::AtomicFile::Write((dir / "balance.csv").string(), csv);
    // The write stands left of && so that it is tried even after an earlier file failed; the other
    // way round, one failure would skip the files after it.
    ok = Engine::AtomicFile::Write((dir / "balance.md").string(), md) && ok;
    ok = Engine::AtomicFile::Write((dir / "winrate.svg").string(), winPlot.Render()) && ok;
    ok = Engine::AtomicFile::Write((dir / "income.svg").string(), incomePlot.Render()) && ok;
    ok = Engine::AtomicFile::Write((dir / "diamonds.svg").string(), diamondPlot.Render()) && ok;
    std::printf("balance report: %zu runs in %.1f s (%d at once; load before %s, after %s); written to %s\n", jobs.size(),
                seconds, jobsAtOnce, loadBefore.c_str(), LoadAverage().c_str(), dir.string().c_str());
    std::fputs(Summary(tables, o.stagesFrom, o.stages, o.runs).c_str(), stdout);
    return ok ? 0 : 1;
}

}  // namespace App
