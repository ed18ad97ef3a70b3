// checkercampaign [GAMES [SEEDS]] [LEVEL...]: the shipped chain (or the
// levels given, in that order) checked as knabbelcheck --kette checks it,
// GAMES games a bot (2000) for each seed from 1 to SEEDS (5). Prints, as a
// Markdown table, each level's score ± noise and class for every seed, the
// spread of its score over the seeds beside the mean printed noise and the
// range of the bot's win rate, and for
// every seed whether the chain climbs: no level harder than the next beyond
// the noise, the first leicht, the last schwer, each class three levels or more.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <numeric>

#include "checker/levelcheck.h"
#include "checker/wording.h"
#include "common/datafolder.h"

namespace {

std::filesystem::path shippedLevel(int number)
{
    const std::filesystem::path data = datafolder::beside(std::filesystem::canonical("/proc/self/exe").parent_path());
    return data / (number == 1 ? "Level1.lvl" : "level" + std::to_string(number) + ".lvl");
}

std::string verdict(const std::vector<checker::LevelReport>& chain)
{
    std::vector<std::string> faults = checker::chainFaults(chain);
    // A level of two classes counts for neither.
    std::map<checker::Difficulty, int> classes;
    for (const checker::LevelReport& level : chain)
        if (level.play->difficulty.single())
            ++classes[level.play->difficulty.lowest];
    const auto only = [](checker::Difficulty difficulty) { return checker::Classes { difficulty, difficulty }; };
    if (chain.front().play->difficulty != only(checker::Difficulty::Leicht))
        faults.push_back("das erste ist nicht leicht");
    if (chain.back().play->difficulty != only(checker::Difficulty::Schwer))
        faults.push_back("das letzte ist nicht schwer");
    for (const auto difficulty :
        { checker::Difficulty::Leicht, checker::Difficulty::Mittel, checker::Difficulty::Schwer })
        if (classes[difficulty] < 3)
            faults.push_back(
                std::string(checker::difficultyName(difficulty)) + ": nur " + std::to_string(classes[difficulty]));
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? "" : "; ") + fault;
    return text.empty() ? "in Ordnung" : text;
}

} // namespace

int main(int argc, char** argv)
{
    checker::CheckOptions options;
    options.games = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<std::filesystem::path> files;
    for (int i = 3; i < argc; ++i)
        files.emplace_back(argv[i]);
    if (files.empty())
        for (int number = 1; number <= 10; ++number)
            files.push_back(shippedLevel(number));

    std::vector<std::vector<checker::LevelReport>> runs;
    for (int seed = 1; seed <= seeds; ++seed) {
        options.seed = static_cast<std::uint64_t>(seed);
        std::vector<checker::LevelReport>& chain = runs.emplace_back();
        rules::Kinds before;
        for (const auto& file : files) {
            chain.push_back(checker::checkLevelFile(file, datafolder::DataFolder(file.parent_path()), options, before));
            before = checker::kindsLeftBy(chain.back(), before);
            if (!chain.back().play) {
                std::cerr << file.string() << ": nicht gespielt\n";
                return 1;
            }
        }
    }

    std::cout << "| level |";
    for (int seed = 1; seed <= seeds; ++seed)
        std::cout << " seed " << seed << " |";
    std::cout << " spread | noise | bot wins |\n|---|";
    for (int seed = 0; seed <= seeds + 2; ++seed)
        std::cout << "---|";
    std::cout << "\n";
    for (std::size_t level = 0; level < files.size(); ++level) {
        std::cout << "| `" << files[level].filename().string() << "` |";
        std::vector<double> scores;
        double noise = 0;
        double fewestWins = 1;
        double mostWins = 0;
        for (const auto& chain : runs) {
            const checker::PlayTest& play = *chain[level].play;
            scores.push_back(play.score);
            fewestWins = std::min(fewestWins, play.planner.winRate());
            mostWins = std::max(mostWins, play.planner.winRate());
            noise += play.noise / seeds;
            std::cout << " " << checker::decimal(play.score, 1) << " ± " << checker::decimal(play.noise, 1) << " "
                      << checker::difficultyName(play.difficulty) << " |";
        }
        const double mean = std::accumulate(scores.begin(), scores.end(), 0.0) / seeds;
        double squares = 0;
        for (const double score : scores)
            squares += (score - mean) * (score - mean);
        const double spread = seeds > 1 ? std::sqrt(squares / (seeds - 1)) : 0;
        std::cout << " " << checker::decimal(spread, 2) << " | " << checker::decimal(noise, 2) << " | "
                  << checker::decimal(100 * fewestWins, 1) << " to " << checker::decimal(100 * mostWins, 1) << " % |\n";
    }
    int broken = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const std::string told = verdict(runs[static_cast<std::size_t>(seed - 1)]);
        broken += told != "in Ordnung";
        std::cout << "\nseed " << seed << ": " << told;
    }
    std::cout << "\n";
    return broken ? 1 : 0;
}
