// knabbelcheck LEVEL...: reads each level as the game does, names what is
// wrong with it, plays it with two bots and rates how hard it is.
#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <optional>

#include "checker/arguments.h"
#include "checker/picturefolder.h"
#include "checker/reportformat.h"
#include "common/terminal.h"
#include "checker/terminalprogress.h"
#include "checker/wording.h"
#include "common/qt/qtdatafolder.h"

int main(int argc, char** argv)
{
    const std::variant<checker::Request, int> asked = checker::readArguments(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&asked))
        return *status;
    checker::Request request = std::get<checker::Request>(asked);
    std::vector<std::filesystem::path>& files = request.levels;

    // A folder's levels given by a pattern come in name order (level10 before
    // level2); when they all belong to the game's chain, take them in its order.
    if (std::all_of(files.begin(), files.end(), [](const auto& file) { return checker::chainNumber(file); }))
        std::stable_sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return *checker::chainNumber(a) < *checker::chainNumber(b); });

    // Where the game would be: the checker is installed beside it.
    const QCoreApplication app(argc, argv);
    const datafolder::Places places(programFolder(), userDataFolder());
    // How far a long run got, where someone watches a terminal for it.
    std::optional<checker::TerminalProgress> progress;
    if (!request.json && standardErrorIsATerminal()) {
        progress.emplace(std::cerr);
        request.options.progress = [&progress](int done, int all) { progress->tell(done, all); };
    }
    std::vector<checker::LevelReport> reports;
    // Each level of a chain begins with the kinds the one before leaves.
    rules::Kinds before;
    for (const auto& file : files) {
        const checker::PictureSource source = checker::picturesFor(file, places, request.dataFolder);
        if (progress)
            progress->beginLevel(file.string());
        reports.push_back(
            checker::checkLevelFile(file, source.pictures, request.options, request.chain ? before : rules::Kinds {}));
        if (progress)
            progress->endLevel();
        reports.back().placedIn = source.placedIn;
        before = checker::kindsLeftBy(reports.back(), before);
        if (!request.json)
            checker::writeTable(std::cout, reports.back());
    }
    const std::vector<std::string> chainFaults
        = request.chain ? checker::chainFaults(reports) : std::vector<std::string> {};
    if (request.json) {
        checker::writeJson(std::cout, reports, chainFaults);
    } else if (request.chain) {
        std::cout << "Kette: "
                  << (chainFaults.empty()
                             ? "in Ordnung"
                             : checker::counted(static_cast<long long>(chainFaults.size()), "Fehler", "Fehler"))
                  << "\n";
        for (const std::string& fault : chainFaults)
            std::cout << "  " << fault << "\n";
    }
    const int status = checker::exitStatus(reports);
    return status == 0 && !chainFaults.empty() ? 1 : status;
}
