/*
 * Tests the level checker from reading a file to its report, its exit status and its JSON output.
 * Most tests build a level from openBoard, damage its names or its bytes, write it to a temporary
 * folder and hand it to checkLevel with the shipped data folder for the pictures. Two tables cover
 * faulty levels and damaged files; the remaining tests cover the notes that do not fail a level,
 * the seeded games, the names of the level chain and the random generator.
 */
#include <algorithm>
#include <sstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "headlessgame.h"
#include "levelcheck.h"
#include "levelwriter.h"
#include "reportformat.h"
#include "tempfolder.h"

namespace {

const std::filesystem::path kShippedData = KNABBEL_DATA_DIR;

// A fault matches when it contains the text anywhere, so the tables need only a telling phrase. An
// empty list never matches.
bool mentions(const std::vector<std::string>& faults, std::string_view text)
{
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) != f.npos; });
}

// A small open level: a wall row with a gap, dots on top, the enemy below.
levelfile::TileNames openBoard()
{
    // The board has 12 cells to a row. Row 0 holds the 12 dots, row 4 (cells 48 to 59) is wall,
    // and cell 54 is the only way through. The tests mostly start the player on 13 and the enemy
    // on 100, on either side of the wall.
    levelfile::TileNames names;
    names.fill("boden.bmp");
    for (int cell = 0; cell < 12; ++cell)
        names[cell] = "punkt.bmp";
    for (int cell = 48; cell < 60; ++cell)
        names[cell] = "wand.bmp";
    names[54] = "boden.bmp";
    return names;
}

struct FaultyLevel {
    std::string label;
    std::string bytes;
    std::string fault; // a phrase the report must carry
    // 1 for a level that can be read but has a fault, 2 for a file that does not read as a level.
    int exitStatus;
};

// gtest finds this by the argument's type and prints the label in place of the object's raw bytes.
void PrintTo(const FaultyLevel& row, std::ostream* out) { *out << row.label; }

std::vector<FaultyLevel> faultyLevels()
{
    std::vector<FaultyLevel> rows;
    levelfile::TileNames names = openBoard();
    // Dot 119 sits in a walled corner.
    names[119] = "punkt.bmp";
    // Cell 119 is the last of the board, so its only neighbours are 118 to the left and 119 - 12 =
    // 107 above; walls on both cut it off.
    names[118] = "wand.bmp";
    names[107] = "wand.bmp";
    rows.push_back(
        { "unreachable dot", levelfile::levelFileBytes(names, 13, 100), "unerreichbare Punkte: Feld 119", 1 });

    // Cell 50 lies in the wall row of the untouched board.
    rows.push_back(
        { "start on a wall", levelfile::levelFileBytes(openBoard(), 50, 100), "Spieler startet auf Feld 50", 1 });

    // Starts afresh, since names still holds the walled corner, whose fault would be reported as
    // well.
    names = openBoard();
    names[30] = "fehlt.bmp";
    rows.push_back({ "missing picture", levelfile::levelFileBytes(names, 13, 100),
        "\"fehlt.bmp\" ist kein Bild im Datenordner: Feld 30", 1 });

    const std::string whole = levelfile::levelFileBytes(openBoard(), 13, 100);
    // The first 40 names are dots and floor, nine letters each plus CR LF, so 40 * 11 bytes end
    // exactly after a line. This holds only below cell 48, where the shorter wall name begins.
    rows.push_back({ "truncated file", whole.substr(0, 40 * 11), "endet nach 40 Namen", 2 });
    // The last line is the enemy's start, " 100 " with CR LF. Cutting five bytes leaves " 1", so
    // the line becomes " 1zwei".
    rows.push_back({ "start that is no number", whole.substr(0, whole.size() - 5) + "zwei\r\n", "keine Zahl", 2 });
    rows.push_back({ "both on one cell", levelfile::levelFileBytes(openBoard(), 13, 13), "demselben Feld", 1 });

    names.fill("boden.bmp");
    rows.push_back({ "no dots", levelfile::levelFileBytes(names, 13, 100), "keine Punkte", 1 });
    return rows;
}

class FaultyLevelTest : public testing::TestWithParam<FaultyLevel> { };

TEST_P(FaultyLevelTest, NamesTheFaultAndFails)
{
    const FaultyLevel& row = GetParam();
    TempFolder folder;
    const auto file = folder.write("Level1.lvl", row.bytes);
    checker::CheckOptions options;
    options.games = 4;
    // The level lies alone in its temporary folder, so its pictures have to be looked up in the
    // shipped data.
    options.dataFolder = kShippedData;
    const checker::LevelReport report = checker::checkLevel(file, options);
    EXPECT_TRUE(mentions(report.faults, row.fault)) << testing::PrintToString(report.faults);
    EXPECT_EQ(checker::exitStatus({ report }), row.exitStatus);
}

// The labels contain blanks, which gtest does not allow in test names, so caseName converts them.
// They must stay distinct, since gtest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Table, FaultyLevelTest, testing::ValuesIn(faultyLevels()),
    [](const testing::TestParamInfo<FaultyLevel>& info) { return caseName(info.param.label); });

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
    // No games are wanted: this table is about how the file is read.
    options.games = 0;
    options.dataFolder = kShippedData;
    const checker::LevelReport report
        = checker::checkLevel(std::filesystem::path(KNABBEL_DAMAGED_LEVELS) / row.name, options);
    EXPECT_EQ(checker::exitStatus({ report }), row.exitStatus) << testing::PrintToString(report.faults);
    // A row with -1 checks the exit status alone.
    if (row.dots >= 0) {
        EXPECT_EQ(report.dots, row.dots);
    }
}

// Rows with status 0 keep all 62 dots of the intact file, whatever their line ends or separators.
// Rows with status 1 are still read, mostly with fewer dots because damaged names no longer count
// as such. Rows with status 2 have no dot count to compare.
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

TEST(LevelCheck, NamesLinesTheEditorWouldWriteBackOtherwise)
{
    TempFolder folder;
    std::string bytes = levelfile::levelFileBytes(openBoard(), 13, 100);
    // Quotes the editor drops, and a start without its blanks.
    bytes.replace(0, 9, "\"punkt.bmp\"");
    // The last seven bytes are " 100 " and CR LF. Counting from the end keeps this right although
    // the quotes above made the text two bytes longer.
    bytes.replace(bytes.size() - 7, 7, "100\r\n");
    checker::CheckOptions options;
    options.games = 0;
    options.dataFolder = kShippedData;
    const checker::LevelReport report = checker::checkLevel(folder.write("a.lvl", bytes), options);
    EXPECT_EQ(report.scan.rewrites, std::vector<std::string> { "der Editor schriebe Zeile 1, 122 anders zurück" });
    EXPECT_EQ(checker::exitStatus({ report }), 0);
}

TEST(LevelCheck, ASoundLevelPassesAndOddLineEndsAreNamedWithoutFailing)
{
    TempFolder folder;
    std::string bytes = levelfile::levelFileBytes(openBoard(), 13, 100);
    checker::CheckOptions options;
    options.games = 20;
    options.dataFolder = kShippedData;
    const checker::LevelReport sound = checker::checkLevel(folder.write("a.lvl", bytes), options);
    EXPECT_EQ(sound.faults, std::vector<std::string> {});
    EXPECT_EQ(sound.scan.oddLines, std::vector<std::string> {});
    EXPECT_EQ(sound.dots, 12);
    // The play result is optional; stopping here keeps the next line from reading an empty one.
    ASSERT_TRUE(sound.play);
    EXPECT_GT(sound.play->planner.wins, 0);

    // Dropping each LF leaves lines that end in CR alone. The level itself is unchanged, so only
    // the note about line ends may be new.
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\n'), bytes.end());
    const checker::LevelReport crOnly = checker::checkLevel(folder.write("b.lvl", bytes), options);
    EXPECT_TRUE(mentions(crOnly.scan.oddLines, "nur CR")) << testing::PrintToString(crOnly.scan.oddLines);
    // One status covers both reports, and the odd line ends in the second must not raise it.
    EXPECT_EQ(checker::exitStatus({ sound, crOnly }), 0);
}

TEST(LevelCheck, TheSameSeedGivesTheSameFiguresAndAnotherSeedOthers)
{
    const auto level = kShippedData / "level5.lvl";
    const checker::PlayTest first = checker::playLevel(level, 30, 7);
    const checker::PlayTest again = checker::playLevel(level, 30, 7);
    const checker::PlayTest other = checker::playLevel(level, 30, 8);
    EXPECT_EQ(first.planner.wins, again.planner.wins);
    EXPECT_EQ(first.planner.steps, again.planner.steps);
    EXPECT_EQ(first.greedy.steps, again.greedy.steps);
    EXPECT_EQ(first.planner.medianSeconds, again.planner.medianSeconds);
    // The step totals are compared and not the wins, because two seeds can easily win equally
    // often in 30 games.
    EXPECT_NE(first.planner.steps + first.greedy.steps, other.planner.steps + other.greedy.steps);
}

// A program reading --json must get valid JSON whatever bytes a level's names hold.
TEST(LevelCheck, JsonStaysValidForAnyName)
{
    TempFolder folder;
    levelfile::TileNames names = openBoard();
    // A lone E4 byte is not valid UTF-8, and the quotes and the backslash need escaping in JSON.
    names[20] = "w\xE4nd \"x\\y\".bmp";
    // The length is given because a plain literal would end at the NUL and leave only "nul".
    names[21] = std::string("nul\0.bmp", 8);
    checker::CheckOptions options;
    options.games = 3;
    options.dataFolder = kShippedData;
    // The first file is a readable level with odd names; the second breaks off after one name, so
    // the output for an unreadable level is tested too.
    const std::vector<checker::LevelReport> reports {
        checker::checkLevel(folder.write("a.lvl", levelfile::levelFileBytes(names, 13, 100)), options),
        checker::checkLevel(folder.write("b.lvl", "wand.bmp\r\n"), options)
    };
    std::ostringstream out;
    checker::writeJson(out, reports, { "eine \"Kette\"" });

    // Qt's parser judges the output independently of the code that wrote it.
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << out.str();
    const QJsonArray levels = document.object().value("level").toArray();
    ASSERT_EQ(levels.size(), 2);
    EXPECT_TRUE(levels[0].toObject().value("lesbar").toBool());
    // Two entries for the two odd names; the three ordinary pictures on the board are not listed.
    EXPECT_EQ(levels[0].toObject().value("bilder").toArray().size(), 2);
    // The unknown pictures do not keep the level from being played: three games were asked for and
    // three are reported.
    EXPECT_EQ(levels[0].toObject().value("bot").toObject().value("spiele").toInt(), 3);
    EXPECT_FALSE(levels[1].toObject().value("lesbar").toBool());
    EXPECT_EQ(document.object().value("kette").toArray().at(0).toString(), QString("eine \"Kette\""));
}

// Only the file name counts, not its folder. Number 1 is spelled with a capital L, later numbers
// with a small one, and a leading zero or a missing number gives no chain number.
TEST(LevelCheck, KnowsTheGamesChainByName)
{
    EXPECT_EQ(checker::chainNumber("data/Level1.lvl"), 1);
    EXPECT_EQ(checker::chainNumber("level2.lvl"), 2);
    EXPECT_EQ(checker::chainNumber("x/level10.lvl"), 10);
    for (const char* other : { "level1.lvl", "Level2.lvl", "level02.lvl", "level.lvl", "levelx.lvl", "meins.lvl" })
        EXPECT_EQ(checker::chainNumber(other), std::nullopt) << other;
}

TEST(LevelCheck, TheGeneratorGivesFixedDrawsOnEveryMachine)
{
    // splitmix64 from 0: its first words are fixed by its definition.
    checker::SeededRandom random(0);
    // Each call advances the generator, so the two words must be checked in this order.
    EXPECT_EQ(random.nextWord(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.nextWord(), 0x6E789E6AA1B965F4ULL);
}

} // namespace
