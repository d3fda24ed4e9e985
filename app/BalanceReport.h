#pragma once
/// The balance report (`mirelo --balance-report DIR`): bot runs from a new player over a range of stages, one
/// process each, at several skills (the bot's miss rate) and two ablations (never levelling up, never
/// reforging), gathered into per-stage tables (CSV, Markdown), SVG plots of win rate and income, and a summary
/// of where the curve breaks.
#include <string>
#include <vector>

#include "app/Options.h"

namespace App {

/// How one kind of bot plays.
struct BalanceProfile {
    std::string name;  ///< "miss 0.1"
    double missRate = 0;
    bool levelups = true;
    bool reforge = true;
};

/// One stage attempt, as a run's --stage-log gives it.
struct BalanceAttempt {
    int stage = 0;
    bool won = false;
    int turns = 0, shots = 0, coins = 0, diamonds = 0, rank = 0;
};

/// One row of the tables: a profile at a stage over all its runs.
struct BalanceRow {
    int stage = 0;
    int runsReached = 0;  ///< runs that played the stage at least once
    int runsCleared = 0;  ///< runs that won it
    int attempts = 0;
    int wins = 0;
    double winRate = 0;      ///< wins per attempt
    double turnsPerWin = 0;  ///< turns (and shots) of every attempt at the stage per win; 0 without a win
    double shotsPerWin = 0;
    double deathsPerRun = 0;  ///< per run that reached the stage
    double coinsPerRun = 0;
    double diamondsPerRun = 0;
    double rankOnArrival = 0;  ///< the character's rank at the first attempt, averaged
};

/// Folds the runs' attempts (one list per run) into a row per stage from first to last.
std::vector<BalanceRow> SummariseStages(const std::vector<std::vector<BalanceAttempt>>& runs, int first, int last);
/// Reads a --stage-log file; lines that do not parse are skipped.
std::vector<BalanceAttempt> ReadStageLog(const std::string& path);

/// Runs the report; returns the exit status (0, or 1 when no run could be started or a file not written).
int RunBalanceReport(const Options& options, const std::string& executableDir, const std::string& assets);

}  // namespace App
