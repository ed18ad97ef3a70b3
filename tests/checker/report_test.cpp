/*
 * Checks what a reader gets from a level report: the text table, the board picture with its
 * legend, the shortened lists of cells and the JSON. The tests that need a board build it from
 * tile names, turn it into level bytes in memory and pass these through the checker before writing
 * the report out. Cell shortening is also tried on bare strings, and the JSON is read back with
 * Qt, so a parser of its own judges the escaping.
 */
#include <sstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "checker/levelcheck.h"
#include "checker/reportformat.h"
#include "checker/wording.h"
#include "tests/checker/levelvariants.h"

namespace {

std::string tableOf(const checker::LevelReport& report)
{
    std::ostringstream out;
    checker::writeTable(out, report);
    return out.str();
}

// The bytes are checked under a made-up name, without a file on disk, while the pictures come from
// the shipped data folder. Few games keep it quick; tests that look at catches ask for more.
checker::LevelReport check(const std::string& bytes, int games = 1)
{
    checker::CheckOptions options;
    options.games = games;
    return checker::checkLevel("a.lvl", bytes, datafolder::DataFolder(kShippedData), options);
}

TEST(Table, AMissingFileIsOnlyMissing)
{
    checker::CheckOptions options;
    const checker::LevelReport report
        = checker::checkLevelFile(kShippedData / "level99.lvl", datafolder::DataFolder(kShippedData), options);
    // Compares the whole output, so a board or a further row after "Lesen" would fail here too.
    EXPECT_EQ(tableOf(report), (kShippedData / "level99.lvl").string() + "\n  Lesen         die Datei fehlt\n\n");
    EXPECT_EQ(checker::exitStatus({ report }), 2);
}

// Under the table the board as ten lines of twelve, with a legend of the
// marks used: both starts, the unreachable dot, the cells caught on.
TEST(Table, DrawsTheBoardWithItsLegend)
{
    // A cell is row * 12 + column. 119 is the bottom right corner, with only 118 to its left and
    // 107 above it; walls on both cut its dot off.
    levelfile::TileNames names = floorWithDots({ 0, 1, 119 });
    names[118] = names[107] = "wand.bmp";
    names[60] = "stein.bmp";
    const checker::LevelReport report = check(levelfile::levelFileBytes(names, 66, 55), 20);
    const checker::BoardPicture& board = report.board;
    EXPECT_EQ(board.lines[0].substr(0, 3), "..-");
    EXPECT_EQ(board.lines[4].substr(7, 1), "G");
    EXPECT_EQ(board.lines[5].substr(0, 1), "?");
    EXPECT_EQ(board.lines[5].substr(6, 1), "S");
    EXPECT_EQ(board.lines[9].substr(10), "#x");
    std::string symbols;
    for (const checker::BoardPicture::Symbol& symbol : board.legend)
        symbols += symbol.symbol;
    // The enemy starts beside the player and catches it near the start.
    ASSERT_TRUE(report.play);
    EXPECT_GT(report.play->planner.caught, 0);
    EXPECT_EQ(symbols.substr(0, 7), "SG#.-?x");
    // None of the seven marks before is a digit, so a 3 can only stand among the legend's later
    // entries.
    EXPECT_NE(symbols.find('3'), std::string::npos) << symbols;
    const std::string table = tableOf(report);
    EXPECT_NE(table.find("  Brett         ..----------   S Start des Spielers\n"), std::string::npos) << table;
}

// A box shows the board apart and long lists of cells short; the terminal
// and the JSON keep every cell.
TEST(Table, ShortensListsOfCellsOnlyWhenAsked)
{
    levelfile::TileNames names;
    names.fill("");
    names[1] = names[2] = "boden.bmp";
    names[3] = "punkt.bmp";
    const checker::LevelReport report = check(levelfile::levelFileBytes(names, 1, 2), 0);
    // The empty names are on cell 0 and on 4 to 119, 117 cells in all; with three named, 114 are
    // left to count.
    std::string every = "Felder 0";
    for (int cell = 4; cell < board::kCells; ++cell)
        every += ", " + std::to_string(cell);
    const std::string missing = "ein leerer Name nennt kein Bild: ";

    // The line break after the list, like the closing quote in the JSON below, proves that nothing
    // follows the last cell.
    EXPECT_NE(tableOf(report).find(missing + every + "\n"), std::string::npos) << tableOf(report);
    std::ostringstream json;
    checker::writeJson(json, { report }, {});
    EXPECT_NE(json.str().find(missing + every + "\""), std::string::npos);

    std::ostringstream box;
    checker::writeTable(box, report, { .board = false, .cellsNamed = 3 });
    EXPECT_NE(box.str().find(missing + "Felder 0, 4, 5 und 114 weitere\n"), std::string::npos) << box.str();
    EXPECT_EQ(box.str().find("Brett"), std::string::npos) << box.str();
    EXPECT_EQ(box.str().find("Felder 0, 4, 5, 6"), std::string::npos) << box.str();
}

TEST(Wording, ShortensEachLongListOfCellsAndNothingElse)
{
    // All rows run with a limit of 3. The UTF-8 quote marks are literals of their own because the
    // F of "Felder" is a hex digit and would be read into the escape before it.
    const struct {
        const char* text;
        const char* shortened;
    } cases[] = {
        { "Felder 1, 2, 3, 4, 5", "Felder 1, 2, 3 und 2 weitere" },
        // Naming the one more costs no more than counting it.
        { "Felder 1, 2, 3, 4", "Felder 1, 2, 3, 4" },
        { "Feld 7 (Zeile 1, Spalte 8), Felder 9, 10", "Feld 7 (Zeile 1, Spalte 8), Felder 9, 10" },
        { "a: Felder 10, 20, 30, 40, 50, 60; b: Felder 1, 2, 3, 4, 5.",
            "a: Felder 10, 20, 30 und 3 weitere; b: Felder 1, 2, 3 und 2 weitere." },
        // A name in German quotes is the file's own, whatever it holds.
        { "\xE2\x80\x9E"
          "Felder 1, 2, 3, 4, 5.bmp\xE2\x80\x9C ist kein Bild: Felder 6, 7",
            "\xE2\x80\x9E"
            "Felder 1, 2, 3, 4, 5.bmp\xE2\x80\x9C ist kein Bild: Felder 6, 7" },
        { "\xE2\x80\x9E"
          "offen Felder 1, 2, 3, 4, 5",
            "\xE2\x80\x9E"
            "offen Felder 1, 2, 3, 4, 5" },
        { "Felder , 1, 2", "Felder , 1, 2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(checker::shortenCellLists(c.text, 3), c.shortened) << c.text;
    // A limit of 0 means no shortening, not a list without cells.
    EXPECT_EQ(checker::shortenCellLists("Felder 1, 2, 3, 4, 5", 0), "Felder 1, 2, 3, 4, 5");
}

// A program reading --json must get valid JSON whatever bytes a level's names hold.
TEST(Json, StaysValidForAnyName)
{
    levelfile::TileNames names = floorWithDots({ 0, 1, 2 });
    // A lone E4 byte is not valid UTF-8, and the quotes and the backslash need escaping in JSON.
    names[20] = "w\xE4nd \"x\\y\".bmp";
    // The length is given because the name holds a zero byte, at which a plain literal would end
    // as "nul".
    names[21] = std::string("nul\0.bmp", 8);
    const std::vector<checker::LevelReport> reports { check(levelfile::levelFileBytes(names, 13, 100), 3),
        check("wand.bmp\r\n") };
    std::ostringstream out;
    checker::writeJson(out, reports, { "eine \"Kette\"" });

    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << out.str();
    const QJsonArray levels = document.object().value("level").toArray();
    ASSERT_EQ(levels.size(), 2);
    const QJsonObject first = levels[0].toObject();
    EXPECT_TRUE(first.value("lesbar").toBool());
    EXPECT_EQ(first.value("bilder").toArray().size(), 2);
    EXPECT_EQ(first.value("bot").toObject().value("spiele").toInt(), 3);
    EXPECT_EQ(first.value("brett").toArray().size(), 10);
    EXPECT_EQ(first.value("brett").toArray()[1].toString().size(), 12);
    EXPECT_EQ(first.value("faenge").toArray().size(), 120);
    EXPECT_EQ(first.value("legende").toArray()[0].toObject().value("zeichen").toString(), QString("S"));
    EXPECT_FALSE(levels[1].toObject().value("lesbar").toBool());
    EXPECT_EQ(document.object().value("kette").toArray().at(0).toString(), QString("eine \"Kette\""));
}

} // namespace
