#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "checker/levelcheck.h"
#include "checker/picturefolder.h"
#include "checker/reportformat.h"
#include "tests/checker/levelvariants.h"
#include "tests/support/casename.h"
#include "tests/support/tempfolder.h"

namespace {

bool mentions(const std::vector<std::string>& faults, std::string_view text)
{
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) != f.npos; });
}

// A small open level: a wall row with a gap, dots on top, the enemy below.
levelfile::TileNames openBoard()
{
    levelfile::TileNames names = floorWithDots({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    for (int cell = 48; cell < 60; ++cell)
        names[cell] = "wand.bmp";
    names[54] = "boden.bmp";
    return names;
}

// Two levels of a chain: the first leaves its middle row floor; the second
// names that row with a picture of no kind, so only the kind the first left
// lets the player through to the dots below.
std::vector<std::string> chainThroughKeptKinds()
{
    levelfile::TileNames first = floorWithDots({ 0 });
    levelfile::TileNames second = floorWithDots({ 100, 101, 102 });
    // The enemy shut in its corner.
    second[118] = second[107] = "wand.bmp";
    for (int cell = 0; cell < board::kCells; ++cell)
        if (cell / board::kColumns == 5)
            second[cell] = "stein.bmp";
        else if (cell / board::kColumns == 4 || cell / board::kColumns == 6)
            second[cell] = cell % board::kColumns == 3 ? "boden.bmp" : "wand.bmp";
    return { levelfile::levelFileBytes(first, 13, 119), levelfile::levelFileBytes(second, 13, 119) };
}

struct Fixture {
    std::string what;
    // One level, or a chain of them in play order.
    std::vector<std::string> levels;
    // A phrase the faults of the last level must carry; empty for none.
    std::string fault;
    int exitStatus;
    // Whether the bot must win the last level.
    bool botWins;
};

void PrintTo(const Fixture& row, std::ostream* out) { *out << row.what; }

std::vector<Fixture> fixtures()
{
    std::vector<Fixture> rows;
    levelfile::TileNames names = openBoard();
    // Dot 119 sits in a walled corner.
    names[119] = "punkt.bmp";
    names[118] = "wand.bmp";
    names[107] = "wand.bmp";
    rows.push_back({ "unreachable dot", { levelfile::levelFileBytes(names, 13, 100) },
        "1 Punkt ist vom Start aus unerreichbar", 1, false });
    rows.push_back({ "player starting on a wall", { levelfile::levelFileBytes(openBoard(), 50, 100) },
        "der Spieler startet auf einer Wand", 1, true });
    // The enemy on a wall in the corner, shut in by two more.
    names = openBoard();
    names[119] = names[118] = names[107] = "wand.bmp";
    rows.push_back({ "enemy starting on a wall", { levelfile::levelFileBytes(names, 13, 119) },
        "der Gegner startet auf einer Wand", 1, true });

    names = openBoard();
    names[30] = "fehlt.bmp";
    rows.push_back({ "missing picture", { levelfile::levelFileBytes(names, 13, 100) },
        "\xE2\x80\x9E"
        "fehlt.bmp\xE2\x80\x9C fehlt im Datenordner",
        1, true });

    const std::string whole = levelfile::levelFileBytes(openBoard(), 13, 100);
    rows.push_back({ "truncated file", { whole.substr(0, 40 * 11) }, "endet nach 40 Namen", 2, false });
    rows.push_back(
        { "start that is no number", { whole.substr(0, whole.size() - 5) + "zwei\r\n" }, "keine Zahl", 2, false });
    rows.push_back({ "both on one cell", { levelfile::levelFileBytes(openBoard(), 13, 13) },
        "Spieler und Gegner starten auf demselben Feld", 1, false });
    rows.push_back({ "no dots", { levelfile::levelFileBytes(floorWithDots({}), 13, 100) }, "keine Punkte", 1, false });

    // One dot under the player, one beside it; the enemy walled in far away.
    names = floorWithDots({ 13, 14 });
    names[118] = names[107] = "wand.bmp";
    rows.push_back({ "start on a dot", { levelfile::levelFileBytes(names, 13, 119) }, "", 0, true });
    rows.push_back({ "Level1.lvl with its start made a dot", { level1StartingOnADot() }, "", 0, true });

    rows.push_back({ "chain through kinds kept from the level before", chainThroughKeptKinds(), "", 0, true });
    rows.push_back({ "the same level first in a game", { chainThroughKeptKinds()[1] },
        "3 Punkte sind vom Start aus unerreichbar", 1, false });
    return rows;
}

class FixtureLevel : public testing::TestWithParam<Fixture> { };

// Each board checked as the editor will hand it over, in memory; pictures
// from the shipped data, and "stein.bmp" from a folder over it.
TEST_P(FixtureLevel, ReportedAsTheGamePlaysIt)
{
    const Fixture& row = GetParam();
    TempFolder own;
    own.write("stein.bmp", readFileBytes(kShippedData / "boden.bmp"));
    const datafolder::DataFolder pictures(own.path(), kShippedData);
    checker::CheckOptions options;
    options.games = 20;
    std::vector<checker::LevelReport> reports;
    rules::Kinds before;
    for (const std::string& bytes : row.levels) {
        reports.push_back(checker::checkLevel("Level.lvl", bytes, pictures, options, before));
        before = checker::kindsLeftBy(reports.back(), before);
    }
    const checker::LevelReport& last = reports.back();
    if (row.fault.empty())
        EXPECT_EQ(last.faults, std::vector<std::string> {});
    else
        EXPECT_TRUE(mentions(last.faults, row.fault)) << testing::PrintToString(last.faults);
    EXPECT_EQ(checker::exitStatus(reports), row.exitStatus);
    EXPECT_EQ(last.play && last.play->planner.wins > 0, row.botWins)
        << (last.play ? last.play->planner.wins : -1) << " wins";
}

INSTANTIATE_TEST_SUITE_P(Table, FixtureLevel, testing::ValuesIn(fixtures()), CaseNameOfWhat());

// The damaged files the robustness suite loads into the game: the checker
// must read each as the game does (the same dot count where the game plays
// it) and fail the ones whose board the game fills from the level before.
struct DamagedFile {
    const char* name;
    int exitStatus;
    int dots; // as the game counts them; -1 where it does not read as a level
};

void PrintTo(const DamagedFile& row, std::ostream* out) { *out << row.name; }

class DamagedFileTest : public testing::TestWithParam<DamagedFile> { };

TEST_P(DamagedFileTest, ReadsAsTheGameDoes)
{
    const DamagedFile& row = GetParam();
    checker::CheckOptions options;
    options.games = 0;
    const checker::LevelReport report = checker::checkLevelFile(
        std::filesystem::path(KNABBEL_DAMAGED_LEVELS) / row.name, datafolder::DataFolder(kShippedData), options);
    EXPECT_EQ(checker::exitStatus({ report }), row.exitStatus) << testing::PrintToString(report.faults);
    if (row.dots >= 0) {
        EXPECT_EQ(report.dots, row.dots);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFileTest,
    testing::Values(DamagedFile { "intact.lvl", 0, 62 }, DamagedFile { "empty.lvl", 2, -1 },
        DamagedFile { "names-only.lvl", 2, -1 }, DamagedFile { "short-30.lvl", 2, -1 },
        DamagedFile { "starts-comma.lvl", 0, 62 }, DamagedFile { "starts-no-blanks.lvl", 0, 62 },
        DamagedFile { "starts-off-board.lvl", 1, 62 }, DamagedFile { "starts-over-16-bits.lvl", 2, -1 },
        DamagedFile { "start-text.lvl", 2, -1 }, DamagedFile { "cr-only.lvl", 0, 62 },
        DamagedFile { "lf-only.lvl", 0, 62 }, DamagedFile { "quoted-comma.lvl", 1, 61 },
        DamagedFile { "folder-names.lvl", 1, 58 }, DamagedFile { "letter-case.lvl", 1, 59 },
        DamagedFile { "nul-bytes.lvl", 2, -1 }, DamagedFile { "non-ascii.lvl", 1, 59 }),
    [](const testing::TestParamInfo<DamagedFile>& info) { return caseName(info.param.name); });

TEST(LevelCheck, AFieldOverItsCapIsNoLevel)
{
    std::string bytes = levelfile::levelFileBytes(openBoard(), 13, 100);
    bytes.insert(0, std::string(2000, 'w'));
    checker::CheckOptions options;
    options.games = 0;
    const checker::LevelReport report
        = checker::checkLevel("lang.lvl", bytes, datafolder::DataFolder(kShippedData), options);
    EXPECT_TRUE(mentions(report.faults, "länger als 1024 Bytes")) << testing::PrintToString(report.faults);
    EXPECT_EQ(checker::exitStatus({ report }), 2);
}

TEST(LevelCheck, NamesLinesTheEditorWouldWriteBackOtherwise)
{
    std::string bytes = levelfile::levelFileBytes(openBoard(), 13, 100);
    // Quotes the editor drops, and a start without its blanks.
    bytes.replace(0, 9, "\"punkt.bmp\"");
    bytes.replace(bytes.size() - 7, 7, "100\r\n");
    checker::CheckOptions options;
    options.games = 0;
    const checker::LevelReport report
        = checker::checkLevel("a.lvl", bytes, datafolder::DataFolder(kShippedData), options);
    EXPECT_EQ(report.scan.rewrites, std::vector<std::string> { "der Editor schriebe Zeilen 1, 122 anders zurück" });
    EXPECT_EQ(checker::exitStatus({ report }), 0);
}

TEST(LevelCheck, OddLineEndsAreNamedWithoutFailing)
{
    std::string bytes = levelfile::levelFileBytes(openBoard(), 13, 100);
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\n'), bytes.end());
    checker::CheckOptions options;
    options.games = 10;
    const checker::LevelReport report
        = checker::checkLevel("b.lvl", bytes, datafolder::DataFolder(kShippedData), options);
    EXPECT_TRUE(mentions(report.scan.oddLines, "nur CR")) << testing::PrintToString(report.scan.oddLines);
    EXPECT_EQ(report.dots, 12);
    EXPECT_EQ(checker::exitStatus({ report }), 0);
}

// The editor checks the board as painted: the bytes it would save and its
// data folder, with no file of the level anywhere and none written.
TEST(LevelCheck, ABoardInMemoryNeedsNoFileAndWritesNone)
{
    TempFolder folder;
    for (const char* tile : { "boden.bmp", "punkt.bmp", "wand.bmp" })
        std::filesystem::copy_file(kShippedData / tile, folder.path() / tile);
    const std::vector<std::string> before = namesIn(folder.path());
    const std::vector<std::string> current = namesIn(std::filesystem::current_path());
    checker::CheckOptions options;
    options.games = 10;
    const checker::LevelReport report = checker::checkLevel("ungespeichert",
        levelfile::levelFileBytes(openBoard(), 13, 100), datafolder::DataFolder(folder.path()), options);
    EXPECT_EQ(report.faults, std::vector<std::string> {});
    ASSERT_TRUE(report.play);
    EXPECT_EQ(report.play->planner.games, 10);
    EXPECT_EQ(namesIn(folder.path()), before);
    EXPECT_EQ(namesIn(std::filesystem::current_path()), current);
}

// The editor marks what is wrong on its board: the cells, not sentences.
TEST(LevelCheck, CarriesTheCellsToMark)
{
    levelfile::TileNames names = openBoard();
    names[119] = "punkt.bmp";
    names[118] = "wand.bmp";
    names[107] = "wand.bmp";
    checker::CheckOptions options;
    options.games = 20;
    const checker::LevelReport report = checker::checkLevel(
        "a.lvl", levelfile::levelFileBytes(names, 50, 48), datafolder::DataFolder(kShippedData), options);
    EXPECT_EQ(report.unreachableDots, std::vector<int> { 119 });
    EXPECT_EQ(report.faultyStarts, (std::vector<int> { 50, 48 }));
    ASSERT_TRUE(report.play);
    const int caught = report.play->planner.caught + report.play->greedy.caught;
    EXPECT_GT(caught, 0);
    int counted = 0;
    for (const int catches : report.catches)
        counted += catches;
    EXPECT_EQ(counted, caught);
}

// A corridor from the player up to the dots, the enemy in it: nothing gets
// past, and the report must say why.
TEST(LevelCheck, NamesTheLikeliestReasonTheBotLoses)
{
    levelfile::TileNames names;
    names.fill("wand.bmp");
    for (int row = 0; row < board::kRows; ++row)
        names[row * board::kColumns + 6] = row < 2 ? "punkt.bmp" : "boden.bmp";
    checker::CheckOptions options;
    options.games = 20;
    const checker::LevelReport report = checker::checkLevel(
        "gang.lvl", levelfile::levelFileBytes(names, 114, 54), datafolder::DataFolder(kShippedData), options);
    ASSERT_TRUE(report.play);
    EXPECT_EQ(report.play->planner.wins, 0);
    EXPECT_TRUE(mentions(report.faults, "der Bot gewinnt keines seiner 20 Spiele"))
        << testing::PrintToString(report.faults);
    EXPECT_EQ(report.lossReason, "der Gegner startet im einzigen Durchgang zu 2 Punkten, Feld 54 (Zeile 5, Spalte 7)");

    // Out in the open beside the player instead.
    names.fill("boden.bmp");
    names[0] = "punkt.bmp";
    const checker::LevelReport beside = checker::checkLevel(
        "nah.lvl", levelfile::levelFileBytes(names, 66, 55), datafolder::DataFolder(kShippedData), options);
    ASSERT_TRUE(beside.play);
    EXPECT_LT(beside.play->planner.wins, 20);
    EXPECT_EQ(beside.lossReason, "der Gegner startet neben dem Spieler");
}

// Walls and dots only, in a folder without the floor picture: no cell names
// it, yet every dot eaten would be shown with it, so it is missing all the same.
TEST(LevelCheck, TheFloorPictureIsNeededWhereOnlyDotsAreEaten)
{
    levelfile::TileNames names;
    names.fill("punkt.bmp");
    for (int cell = 48; cell < 60; ++cell)
        names[cell] = cell == 54 ? "punkt.bmp" : "wand.bmp";
    TempFolder folder;
    for (const char* tile : { "punkt.bmp", "wand.bmp" })
        std::filesystem::copy_file(kShippedData / tile, folder.path() / tile);
    checker::CheckOptions options;
    options.games = 0;
    const checker::LevelReport report = checker::checkLevel(
        "ohne-boden.lvl", levelfile::levelFileBytes(names, 13, 100), datafolder::DataFolder(folder.path()), options);
    EXPECT_EQ(report.missingPictures,
        std::vector<std::string> {
            "\xE2\x80\x9E"
            "boden.bmp\xE2\x80\x9C fehlt im Datenordner: jeder gefressene Punkt behielte sein Bild" });
    EXPECT_EQ(report.faults,
        std::vector<std::string> { "\xE2\x80\x9E"
                                   "boden.bmp\xE2\x80\x9C fehlt im Datenordner" });
    EXPECT_EQ(checker::exitStatus({ report }), 1);
}

// The editor's board before its starts are placed: a save would write cell
// 0 for both, which nobody chose. Each start is said once to be missing, and
// nothing is said of the cell the save would write (both on one cell, dots
// out of its reach); nothing is played.
TEST(LevelCheck, AStartNotPlacedIsSaidOnceAsNotPlaced)
{
    checker::CheckOptions options;
    options.games = 10;
    const std::string bytes = levelfile::levelFileBytes(openBoard(), 0, 0);
    const checker::LevelReport report = checker::checkLevel(
        "ungespeichert", bytes, datafolder::DataFolder(kShippedData), options, {}, { .player = true, .enemy = true });
    EXPECT_EQ(report.faults,
        (std::vector<std::string> { "der Spieler hat keine Startposition", "der Gegner hat keine Startposition" }));
    EXPECT_EQ(report.unreachableDots, std::vector<int> {});
    EXPECT_EQ(report.faultyStarts, std::vector<int> {});
    EXPECT_FALSE(report.play);
    std::ostringstream table;
    checker::writeTable(table, report);
    EXPECT_EQ(table.str().find("demselben Feld"), std::string::npos) << table.str();
    EXPECT_EQ(table.str().find("Feld 0 "), std::string::npos) << table.str();

    // Placed on the same cell, they are told so.
    const checker::LevelReport placed
        = checker::checkLevel("gesetzt", bytes, datafolder::DataFolder(kShippedData), options);
    EXPECT_TRUE(mentions(placed.faults, "Spieler und Gegner starten auf demselben Feld"));
}

// An installed copy: the program in bin, the shipped data in
// share/knabbel/data, the user's own folder apart.
class PictureFolders : public testing::Test {
protected:
    PictureFolders()
    {
        for (const auto& folder : { program, shipped, user, elsewhere, chosen })
            std::filesystem::create_directories(folder);
    }
    std::vector<std::filesystem::path> layersFor(
        const std::filesystem::path& folder, const std::filesystem::path& daten)
    {
        return checker::picturesFor(folder / "level11.lvl", { program, user }, daten).pictures.layers();
    }

    TempFolder root;
    std::filesystem::path program = root.path() / "bin";
    std::filesystem::path shipped = root.path() / "share" / "knabbel" / "data";
    std::filesystem::path user = root.path() / "home" / "knabbel";
    std::filesystem::path elsewhere = root.path() / "levels";
    std::filesystem::path chosen = root.path() / "tiles";
};

TEST_F(PictureFolders, AsTheGameWouldShowTheLevel)
{
    using Layers = std::vector<std::filesystem::path>;
    EXPECT_EQ(layersFor(user, {}), (Layers { user, shipped.lexically_normal() }));
    EXPECT_EQ(layersFor(user, chosen), (Layers { user, chosen }));
    EXPECT_EQ(layersFor(shipped, {}), (Layers { user, shipped.lexically_normal() }));
    // A level from anywhere, as if put into the user's folder with the
    // pictures beside it; --daten still chooses.
    EXPECT_EQ(layersFor(elsewhere, {}), (Layers { elsewhere, user, shipped.lexically_normal() }));
    EXPECT_EQ(checker::picturesFor(elsewhere / "level11.lvl", { program, user }, {}).placedIn, user);
    EXPECT_EQ(layersFor(elsewhere, chosen), Layers { chosen });
    EXPECT_EQ(checker::picturesFor(elsewhere / "level11.lvl", { program, user }, chosen).placedIn, "");
    EXPECT_EQ(checker::picturesFor(user / "level11.lvl", { program, user }, {}).placedIn, "");
    // A portable copy reads only the data beside it; the user's level still
    // gets it under the user's folder, and one from anywhere is put there.
    std::filesystem::create_directories(program / "data");
    EXPECT_EQ(layersFor(user, {}), (Layers { user, program / "data" }));
    EXPECT_EQ(layersFor(program / "data", {}), Layers { program / "data" });
    EXPECT_EQ(layersFor(elsewhere, {}), (Layers { elsewhere, program / "data" }));
    EXPECT_EQ(checker::picturesFor(elsewhere / "level11.lvl", { program, user }, {}).placedIn, program / "data");
}

} // namespace
