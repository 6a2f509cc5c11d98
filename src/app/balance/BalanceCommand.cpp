/*
 * Checks the options, plays the runs in worker processes and turns their rows into the report.
 * RunBalance settles the policies and the number of levels first, builds one job per run and
 * policy and hands them to RunInProcesses, whose two callbacks collect rows, drive the progress
 * line and count failures. BalanceStats then counts the rows, and the chart, the goals and the
 * summary are made from it. Rows that came in from a run that later failed stay in the report.
 */
#include "app/balance/BalanceCommand.h"

#include "app/balance/BalanceChart.h"
#include "app/balance/BalanceGoals.h"
#include "app/balance/BalanceProgress.h"
#include "app/balance/BalanceSummary.h"
#include "app/balance/BalanceWorkers.h"
#include "data/ConfigSchema.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The number of levels in the configuration's table, read straight from the file: the workers are
// forked before this process builds an engine of its own.
int TableLevels(const fs::path& assetsDir) {
    std::ifstream file(assetsDir / "game_data.json");
    std::stringstream text;
    text << file.rdbuf();
    // 0 stands for a file that cannot be read or parsed as well as for an empty table; RunBalance
    // answers them all with one message.
    const auto parsed = ParseGameData(text.str());
    return parsed.value ? static_cast<int>(parsed.value->levels.size()) : 0;
}

bool Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, since buffered text may fail to reach the file only now; a file
    // that did not open fails the same check.
    out.close();
    if (out) return true;
    std::cerr << "throng: --balance: cannot write " << file.string() << "\n";
    return false;
}

// Rows of parallel runs arrive interleaved, so a copy is sorted by policy, run, level and try,
// which makes the file independent of timing. Policies sort by their place in the list, not by
// name.
std::string Csv(std::vector<BalanceRow> rows, const std::vector<const BalancePolicy*>& policies) {
    const auto order = [&policies](const BalanceRow& r) {
        return std::find_if(policies.begin(), policies.end(),
                            [&r](const BalancePolicy* p) { return p->name == r.policy; }) -
               policies.begin();
    };
    std::stable_sort(rows.begin(), rows.end(), [&order](const BalanceRow& a, const BalanceRow& b) {
        return std::make_tuple(order(a), a.run, a.level, a.attempt) <
               std::make_tuple(order(b), b.run, b.level, b.attempt);
    });
    std::string csv = BalanceRow::CsvHeader() + "\n";
    for (const BalanceRow& r : rows)
        csv += r.ToCsv() + "\n";
    return csv;
}

} // namespace

int RunBalance(const CommandLine& options) {
    std::vector<const BalancePolicy*> policies;
    for (const std::string& name : options.policies) {
        const BalancePolicy* policy = FindBalancePolicy(name);
        if (!policy) {
            std::cerr << "throng: --policy: unknown policy '" << name
                      << "'; known: best, no-upgrades, sloppy, random\n";
            return 2;
        }
        // A policy named twice is played once; otherwise its runs would be counted double under
        // one name.
        if (std::find(policies.begin(), policies.end(), policy) == policies.end()) policies.push_back(policy);
    }
    if (policies.empty())
        for (const BalancePolicy& policy : BalancePolicies())
            policies.push_back(&policy);
    const fs::path assetsDir = options.ForEngine().assetsDir;
    const int levels = options.levels ? *options.levels : TableLevels(assetsDir);
    if (levels < 1) {
        std::cerr << "throng: --balance: " << (assetsDir / "game_data.json").string()
                  << " has no levels to play (or does not load; --check-assets names the fault)\n";
        return 2;
    }
    std::error_code ec;
    // An error is not reported here: if the directory is unusable, Write fails on its first file
    // and says so.
    fs::create_directories(options.out, ec);

    // Run by run across the policies, so that the long runs of the strong policies do not all wait
    // for the end; the same seeds for every policy, so that they meet the same dice.
    std::vector<BalanceJob> jobs;
    // With seed 100, run 3 gets seed 103 under each policy.
    for (int run = 1; run <= options.runs; ++run)
        for (const BalancePolicy* policy : policies)
            jobs.push_back(
                {policy, run, levels, options.seed + static_cast<uint64_t>(run), options.assetsDir});

    const auto start = std::chrono::steady_clock::now();
    std::vector<BalanceRow> rows;
    int failed = 0;
    {
        // The enclosing braces end the life of the progress line before the summary prints, as its
        // destructor clears the line.
        BalanceProgress progress(static_cast<int>(jobs.size()), levels);
        RunInProcesses(jobs, options.jobs,
                       {[&](const BalanceRow& row) {
                            rows.push_back(row);
                            // A level counts once, when it is won or its last try is lost; a loss
                            // on try 4 of 10 leaves it open.
                            if (row.won || row.attempt == kMostTries) progress.LevelPlayed();
                        },
                        [&](const BalanceJob& job, bool ok) {
                            progress.RunDone();
                            if (ok) return;
                            ++failed;
                            // The message starts with a newline to get off the progress line,
                            // which does not end in one.
                            std::cerr << "\nthrong: --balance: " << job.policy->name << " run " << job.run
                                      << " did not play out (rerun it with --autoplay to see why)\n";
                        }});
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<std::string> names;
    for (const BalancePolicy* policy : policies)
        names.push_back(policy->name);
    const BalanceStats stats(rows, names, levels);
    // && stops at the first failure: without balance.csv no balance.svg is written, yet the
    // summary still prints.
    const bool written = Write(options.out / "balance.csv", Csv(rows, policies)) &&
                         Write(options.out / "balance.svg", BalanceChart(stats, options.runs));
    std::cout << BalanceSummary(stats, CheckBalanceGoals(stats), options.runs, seconds);
    if (failed) std::cout << failed << " runs did not play out\n";
    // Goals that are not met do not change the exit code.
    return written && failed == 0 ? 0 : 1;
}
