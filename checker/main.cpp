// knabbelcheck LEVEL...: reads each level as the game does, names what is
// wrong with it, plays it with two bots and rates how hard it is.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <string_view>

#include "levelcheck.h"
#include "reportformat.h"

namespace {

constexpr std::string_view kUsage
    = "Aufruf: knabbelcheck [--spiele N] [--seed S] [--daten ORDNER] [--json] [--kette] LEVEL...\n"
      "  --spiele N      Spiele je Bot (Vorgabe 200)\n"
      "  --seed S        Startwert der Zufallszüge (Vorgabe 1)\n"
      "  --daten ORDNER  Bilder aus ORDNER statt aus dem Ordner des Levels\n"
      "  --json          Ausgabe als JSON\n"
      "  --kette         die Levels sind eine Kette: jedes muss der Bot in mindestens der Hälfte\n"
      "                  der Spiele gewinnen, und keines darf schwerer sein als das nächste\n";

template<typename Number> bool parseNumber(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv)
{
    checker::CheckOptions options;
    bool json = false;
    bool chain = false;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--json") {
            json = true;
        } else if (arg == "--kette") {
            chain = true;
        } else if (arg == "--spiele" && hasValue && parseNumber(argv[i + 1], options.games) && options.games >= 0) {
            ++i;
        } else if (arg == "--seed" && hasValue && parseNumber(argv[i + 1], options.seed)) {
            ++i;
        } else if (arg == "--daten" && hasValue) {
            options.dataFolder = argv[++i];
        } else if (arg.starts_with("--") || arg.empty()) {
            std::cerr << kUsage;
            return 2;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    // A folder's levels given by a pattern come in name order (level10 before
    // level2); when they all belong to the game's chain, take them in its order.
    if (std::all_of(files.begin(), files.end(), [](const auto& file) { return checker::chainNumber(file); }))
        std::stable_sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return *checker::chainNumber(a) < *checker::chainNumber(b); });

    std::vector<checker::LevelReport> reports;
    for (const auto& file : files) {
        reports.push_back(checker::checkLevel(file, options));
        if (!json)
            checker::writeTable(std::cout, reports.back());
    }
    const std::vector<std::string> chainFaults = chain ? checker::chainFaults(reports) : std::vector<std::string> {};
    if (json) {
        checker::writeJson(std::cout, reports, chainFaults);
    } else if (chain) {
        std::cout << "Kette: " << (chainFaults.empty() ? "in Ordnung" : "") << "\n";
        for (const std::string& fault : chainFaults)
            std::cout << "  " << fault << "\n";
    }
    const int status = checker::exitStatus(reports);
    return status == 0 && !chainFaults.empty() ? 1 : status;
}
