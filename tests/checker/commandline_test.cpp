/*
 * Runs the level checker as a separate process and judges it by its exit status, standard output
 * and standard error. One helper starts the program and returns these three; the tests prepare a
 * folder of tiles and levels, pass arguments and compare the result with stored texts, single
 * sentences or parsed JSON. In these tests status 0 means that nothing was wrong, 1 that a level
 * or chain has a fault, and 2 that the arguments were refused or a level could not be read. The
 * last part is a table of cases run through one parameterised test.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include "checker/textlevel.h"
#include "common/levelwriter.h"
#include "tests/support/casename.h"
#include "tests/support/tempfolder.h"

namespace {

const std::filesystem::path kShippedData = KNABBEL_DATA_DIR;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Blocks until the program has ended and only then collects its output. A failure in here is
// recorded without stopping the calling test, which still gets an Outcome to compare. An empty
// working folder leaves the program in the folder of the test itself.
Outcome knabbelcheck(const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const std::filesystem::path& workingFolder = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
    process.start(QString::fromUtf8(KNABBEL_CHECK_PROGRAM), arguments);
    constexpr int kNoHangMs = 120000;
    // The wait also returns false when the program could not be started, so a wrong program path
    // ends up here too.
    if (!process.waitForFinished(kNoHangMs)) {
        process.kill();
        // kill() does not wait for the end; this second wait does, so that the status and output
        // read below belong to a finished process.
        process.waitForFinished();
        ADD_FAILURE() << "knabbelcheck did not end";
    }
    // After a crash the exit code means nothing, so the kind of ending is checked apart from the
    // code.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return { process.exitCode(), process.readAllStandardOutput().toStdString(),
        process.readAllStandardError().toStdString() };
}

QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

TEST(KnabbelcheckCommandLine, HelpAndVersionOnStandardOutput)
{
    // The whole help text is compared, so a changed option or wording needs the stored file
    // changed with it.
    const std::string help = readFileBytes(std::filesystem::path(KNABBEL_CHECK_OUTPUTS) / "help.txt");
    for (const char* asked : { "--help", "-h" }) {
        const Outcome shown = knabbelcheck({ asked });
        EXPECT_EQ(shown.status, 0) << asked;
        EXPECT_EQ(shown.out, help);
        EXPECT_EQ(shown.err, "");
    }
    const Outcome version = knabbelcheck({ "--version" });
    EXPECT_EQ(version.status, 0);
    // The literal is split because a hex escape takes in every hex digit that follows: the f of
    // "fer" would become part of \xBC. The expected texts further down are split before abc, 0 and
    // 1x for the same reason.
    EXPECT_EQ(version.out,
        "Knabbel Levelpr\xC3\xBC"
        "fer " KNABBEL_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// A German user's locale writes 0,5 for a half; the JSON must still read 0.5.
TEST(KnabbelcheckCommandLine, JsonFiguresStayJsonUnderADecimalCommaLocale)
{
    TempFolder locales;
    QProcess make;
    make.start(QStringLiteral("localedef"),
        { QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
            pathText(locales.path() / "de_DE.UTF-8") });
    // The wait fails as well where localedef is not installed, so such a machine skips the test.
    if (!make.waitForFinished() || make.exitCode() != 0)
        GTEST_SKIP() << "no German locale can be made here (localedef from the locales package)";
    QProcessEnvironment german = QProcessEnvironment::systemEnvironment();
    // LOCPATH makes the C library look for locales in the folder just filled, and LC_ALL outranks
    // LANG and the other LC_ variables, so the settings of the person running the test do not
    // matter.
    german.insert(QStringLiteral("LOCPATH"), pathText(locales.path()));
    german.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));

    const Outcome checked = knabbelcheck({ "--json", "--spiele", "4", pathText(kShippedData / "level3.lvl") }, german);
    ASSERT_EQ(checked.status, 0) << checked.err;
    QJsonParseError error {};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(checked.out), &error);
    // A half written as 0,5 fails here: after the comma the parser expects the next field's name
    // and finds a 5.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << checked.out;
    const QJsonObject level = json.object().value(QStringLiteral("level")).toArray().first().toObject();
    // isDouble() holds for a JSON number only; a figure in quotes or a field that is absent gives
    // false.
    EXPECT_TRUE(level.value(QStringLiteral("wert")).isDouble());
    EXPECT_TRUE(level.value(QStringLiteral("bot")).toObject().value(QStringLiteral("siegquote")).isDouble());
}

TEST(KnabbelcheckCommandLine, EveryRefusalIsOneGermanLineNamingWhatWasWrong)
{
    const QString level = pathText(kShippedData / "Level1.lvl");
    struct Case {
        QStringList arguments;
        std::string told;
    };
    // Each text is only the middle of the line; the program's name and the hint at --help are
    // added in the loop. Some rows pair a good argument with a bad one: --help does not hide a
    // misspelt option after it, nor does a valid --spiele hide a second, invalid one.
    // 18446744073709551616 is 2 to the power of 64, one more than 64 bits hold.
    const Case cases[] = {
        { { "--hilfe", level }, "unbekannte Option \xE2\x80\x9E--hilfe\xE2\x80\x9C" },
        { { "--help", "--versoin" }, "unbekannte Option \xE2\x80\x9E--versoin\xE2\x80\x9C" },
        { { "-abc", level }, "unbekannte Option \xE2\x80\x9E-abc\xE2\x80\x9C" },
        { { "--spiele", "abc", level },
            "--spiele \xE2\x80\x9E"
            "abc\xE2\x80\x9C ist keine ganze Zahl von 1 bis 1000000" },
        { { "--spiele", "0", level },
            "--spiele \xE2\x80\x9E"
            "0\xE2\x80\x9C ist keine ganze Zahl von 1 bis 1000000" },
        { { "--spiele=-5", level }, "--spiele \xE2\x80\x9E-5\xE2\x80\x9C ist keine ganze Zahl von 1 bis 1000000" },
        { { "--spiele", "5", "--spiele", "x", level },
            "--spiele \xE2\x80\x9Ex\xE2\x80\x9C ist keine ganze Zahl von 1 bis 1000000" },
        { { level, "--spiele" }, "die Option \xE2\x80\x9E--spiele\xE2\x80\x9C braucht einen Wert" },
        { { "--seed", "1x", level },
            "--seed \xE2\x80\x9E"
            "1x\xE2\x80\x9C ist keine ganze Zahl von 0 bis 18446744073709551615" },
        { { "--startwert", "18446744073709551616", level },
            "--startwert \xE2\x80\x9E"
            "18446744073709551616\xE2\x80\x9C ist keine ganze Zahl von 0 bis "
            "18446744073709551615" },
        { { "--daten", "/nicht/da", level }, "--daten \xE2\x80\x9E/nicht/da\xE2\x80\x9C ist kein Ordner" },
        { { "--json=ja", level }, "die Option \xE2\x80\x9E--json\xE2\x80\x9C nimmt keinen Wert" },
        { { "--kette=1", level }, "die Option \xE2\x80\x9E--kette\xE2\x80\x9C nimmt keinen Wert" },
        { {}, "kein LEVEL angegeben" },
    };
    for (const Case& c : cases) {
        const Outcome refused = knabbelcheck(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(refused.status, 2) << what;
        // Standard output stays empty on a refusal, so a program reading the JSON from it is never
        // handed an error sentence.
        EXPECT_EQ(refused.out, "") << what;
        EXPECT_EQ(refused.err, "knabbelcheck: " + c.told + " (knabbelcheck --help zeigt, was geht)\n") << what;
    }
}

// Both names of the seed give the same games.
TEST(KnabbelcheckCommandLine, TheSeedHasAGermanNameAndKeepsItsOldOne)
{
    const QString level = pathText(kShippedData / "level3.lvl");
    const Outcome german = knabbelcheck({ "--json", "--spiele", "5", "--startwert", "9", level });
    const Outcome english = knabbelcheck({ "--json", "--spiele", "5", "--seed", "9", level });
    // If the option were accepted but ignored, all three runs would print the same.
    const Outcome other = knabbelcheck({ "--json", "--spiele", "5", "--startwert", "10", level });
    ASSERT_EQ(german.status, 0) << german.err;
    EXPECT_EQ(german.out, english.out);
    EXPECT_NE(german.out, other.out);
    // As both outputs are equal, this also shows that --seed is reported under the German name.
    EXPECT_NE(german.out.find("\"startwert\": 9"), std::string::npos) << german.out;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "aa" with "a" to "ba" gives "baba". from must not be empty, as an empty text
// is found at every position and the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// On a parse error the failure is recorded and an empty document returned, so the caller's
// comparison still runs.
QJsonDocument jsonOf(const std::string& text)
{
    QJsonParseError error {};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text;
    return json;
}

// The table and the JSON of the shipped first level and of damaged files, as
// the checker wrote them before its options and its JSON came from Qt's
// parser and writer (with what its sentences say made true since): the same
// text, the same fields with the same values.
TEST(KnabbelcheckCommandLine, WritesWhatItWroteBefore)
{
    TempFolder folder;
    for (const char* file : { "boden.bmp", "punkt.bmp", "wand.bmp", "Level1.lvl", "level2.lvl" })
        std::filesystem::copy_file(kShippedData / file, folder.path() / file);
    const QStringList damaged { "non-ascii.lvl", "nul-bytes.lvl", "quoted-comma.lvl", "short-30.lvl",
        "starts-off-board.lvl", "start-text.lvl", "letter-case.lvl", "folder-names.lvl" };
    for (const QString& file : damaged)
        std::filesystem::copy_file(
            std::filesystem::path(KNABBEL_DAMAGED_LEVELS) / file.toStdString(), folder.path() / file.toStdString());
    // The stored outputs carry @ORDNER@ where the folder's path belongs, since that path is known
    // only when the test runs.
    const auto before = [&](const char* name) {
        return replaced(
            readFileBytes(std::filesystem::path(KNABBEL_CHECK_OUTPUTS) / name), "@ORDNER@", folder.path().string());
    };
    // The levels are bare file names, so the runs below need the folder as their working folder.
    const QStringList levels = QStringList { "Level1.lvl" } + damaged;
    // The folder's own pictures only, whatever the build's data holds.
    const QStringList games { "--spiele", "20", "--startwert", "3", "--daten", pathText(folder.path()) };
    // The same as the default; it is spelled out only because the working folder comes after it in
    // the parameter list.
    const auto environment = QProcessEnvironment::systemEnvironment();

    const Outcome table = knabbelcheck(games + levels, environment, folder.path());
    EXPECT_EQ(table.status, 2);
    EXPECT_EQ(table.out, before("levels.txt"));
    const Outcome json = knabbelcheck(QStringList { "--json" } + games + levels, environment, folder.path());
    EXPECT_EQ(json.status, 2);
    // Compared as documents, so spacing and the order of fields do not count, while the table
    // above must match byte for byte.
    EXPECT_EQ(jsonOf(json.out), jsonOf(before("levels.json")));
    const Outcome chain
        = knabbelcheck(QStringList { "--json", "--kette" } + games + QStringList { "level2.lvl", "Level1.lvl" },
            environment, folder.path());
    EXPECT_EQ(chain.status, 0);
    EXPECT_EQ(jsonOf(chain.out), jsonOf(before("chain.json")));
}

TEST(KnabbelcheckCommandLine, AMissingFileIsReportedAsMissing)
{
    const Outcome missing = knabbelcheck({ "nirgends.lvl" });
    EXPECT_EQ(missing.status, 2);
    // A missing level is a finding and stands on standard output under the level's name, unlike a
    // refused argument, which goes to standard error.
    EXPECT_EQ(missing.out, "nirgends.lvl\n  Lesen         die Datei fehlt\n\n");
}

// A folder with the game's tiles and the levels given, in chain names.
class LevelFolder {
public:
    // Writes the texts in the order given: the first becomes Level1.lvl with a capital L, the next
    // level2.lvl, level3.lvl and so on. The paths are collected in that same order.
    explicit LevelFolder(const std::vector<std::string>& levels)
    {
        for (const char* tile : { "boden.bmp", "punkt.bmp", "wand.bmp" })
            std::filesystem::copy_file(kShippedData / tile, folder_.path() / tile);
        for (std::size_t i = 0; i < levels.size(); ++i)
            files_ << pathText(
                folder_.write(i == 0 ? "Level1.lvl" : "level" + std::to_string(i + 1) + ".lvl", levels[i]));
    }
    const TempFolder& folder() const { return folder_; }
    QStringList files() const { return files_; }

private:
    TempFolder folder_;
    QStringList files_;
};

TEST(KnabbelcheckCommandLine, TheChainFailsWhenALevelIsHarderThanTheNext)
{
    const std::string easy = readFileBytes(kShippedData / "Level1.lvl");
    const std::string hard = readFileBytes(kShippedData / "level10.lvl");
    const LevelFolder climbing({ easy, hard });
    const Outcome good = knabbelcheck(QStringList { "--kette" } + climbing.files());
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_NE(good.out.find("Kette: in Ordnung\n"), std::string::npos) << good.out;

    // The same two texts in the other order, so only their order can turn the result from 0 to 1.
    const LevelFolder falling({ hard, easy });
    const Outcome bad = knabbelcheck(QStringList { "--kette" } + falling.files());
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_NE(bad.out.find("Level1.lvl ist schwerer als level2.lvl"), std::string::npos) << bad.out;
    // Each level alone is sound.
    EXPECT_EQ(knabbelcheck(falling.files()).status, 0);
}

// Moves on by one character after a find, so overlapping places count too: "aa" is found twice in
// "aaa".
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// The dots fill the cells from 0 up to dots - 1 and the rest is floor; tests that expect certain
// cell numbers in the output rely on this. dots must not exceed the number of cells.
levelfile::TileNames floorWithDots(int dots)
{
    levelfile::TileNames names;
    names.fill("boden.bmp");
    for (int cell = 0; cell < dots; ++cell)
        names[cell] = "punkt.bmp";
    return names;
}

TEST(KnabbelcheckTable, SingularAndPlural)
{
    // One dot and one game, since each of the two lines has a singular of its own.
    const LevelFolder one({ levelfile::levelFileBytes(floorWithDots(1), 13, 100) });
    const Outcome oneDot = knabbelcheck(QStringList { "--spiele", "1" } + one.files());
    EXPECT_NE(oneDot.out.find("  Punkte        1 Punkt, erreichbar\n"), std::string::npos) << oneDot.out;
    EXPECT_NE(oneDot.out.find("  Spieltest     1 Spiel je Bot"), std::string::npos) << oneDot.out;

    const LevelFolder two({ levelfile::levelFileBytes(floorWithDots(2), 13, 100) });
    const Outcome twoDots = knabbelcheck(QStringList { "--spiele", "2" } + two.files());
    EXPECT_NE(twoDots.out.find("  Punkte        2 Punkte, alle erreichbar\n"), std::string::npos) << twoDots.out;
    EXPECT_NE(twoDots.out.find("  Spieltest     2 Spiele je Bot"), std::string::npos) << twoDots.out;
}

// A player sealed in: every dot it cannot reach is listed once, under
// Punkte, and each cell of a missing picture once, under Bilder; the faults
// say how many.
TEST(KnabbelcheckTable, ListsTheCellsOfAFaultOnce)
{
    levelfile::TileNames names = floorWithDots(6);
    // A row has 12 cells, so the player on 101 has 100 and 102 at its sides, 89 above and 113
    // below. With all four walled, none of the six dots can be reached.
    for (const int cell : { 100, 102, 89, 113 })
        names[cell] = "wand.bmp";
    // These cells lie apart from the dots on 0 to 5, so the two lists cannot run together in the
    // output.
    names[7] = names[8] = "fehlt.bmp";
    const LevelFolder sealed({ levelfile::levelFileBytes(names, 101, 119) });
    const Outcome checked = knabbelcheck(QStringList { "--spiele", "1" } + sealed.files());
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(count(checked.out, "0, 1, 2, 3, 4, 5"), 1u) << checked.out;
    EXPECT_EQ(count(checked.out, "7, 8"), 1u) << checked.out;
    EXPECT_NE(checked.out.find("6 Punkte sind vom Start aus unerreichbar"), std::string::npos) << checked.out;
}

// The first level leaves a row of floor; the second names that row with a
// picture of its own, which keeps the kind.
TEST(KnabbelcheckCommandLine, TheChainCarriesTheKindsOfTheCells)
{
    levelfile::TileNames first;
    first.fill("boden.bmp");
    first[0] = "punkt.bmp";
    levelfile::TileNames second = first;
    second[0] = "boden.bmp";
    for (int cell = 100; cell < 103; ++cell)
        second[cell] = "punkt.bmp";
    // Cells 48 to 59 are one full row across the board. Whether the player on 13 gets to the dots
    // on 100 to 102 depends on the kind this row has.
    for (int cell = 48; cell < 72; ++cell)
        second[cell] = cell < 60 ? "stein.bmp" : "wand.bmp";
    // The row below is wall except for cell 63, the one gap on the way down.
    for (int cell = 60; cell < 72; ++cell)
        second[cell] = cell == 63 ? "boden.bmp" : "wand.bmp";
    // The enemy starts in the corner 119, whose only neighbours are 118 and 107, so it is shut in.
    second[118] = second[107] = "wand.bmp";
    const LevelFolder levels({ levelfile::levelFileBytes(first, 13, 119), levelfile::levelFileBytes(second, 13, 119) });
    std::filesystem::copy_file(kShippedData / "boden.bmp", levels.folder().path() / "stein.bmp");

    const Outcome alone = knabbelcheck(levels.files());
    // Checked alone, the level has no earlier kinds for the stein.bmp cells and the row stops the
    // player; in the chain they stay the floor that the first level left there.
    EXPECT_EQ(alone.status, 1) << alone.out;
    EXPECT_NE(alone.out.find("3 Punkte sind vom Start aus unerreichbar"), std::string::npos) << alone.out;
    const Outcome chained = knabbelcheck(QStringList { "--kette" } + levels.files());
    EXPECT_EQ(chained.status, 0) << chained.out;
}

// What a level author is told, in cases where the checker once said what is
// not so or said two things that cannot both be: each row a folder of
// levels (and pictures), the arguments, the exit status, what the output
// must say and what it must not.
struct Sentences {
    std::string what;
    // File names with their bytes. Those ending in .lvl are passed to the program, in this order;
    // others, such as a picture, only lie in the folder.
    std::vector<std::pair<std::string, std::string>> files;
    QStringList arguments;
    int status;
    // Both lists are searched for as plain parts of standard output; an empty list checks nothing.
    std::vector<std::string> says;
    std::vector<std::string> saysNot;
};

// GoogleTest finds this function by the argument's type and prints the row's description instead
// of its raw bytes.
void PrintTo(const Sentences& row, std::ostream* out) { *out << row.what; }

std::string shipped(const char* name) { return readFileBytes(kShippedData / name); }

std::string withLfEnds(std::string bytes)
{
    std::erase(bytes, '\r');
    return bytes;
}

std::string withBlankLineBefore(const std::string& bytes, int line)
{
    std::size_t at = 0;
    for (int i = 1; i < line; ++i)
        at = bytes.find("\r\n", at) + 2;
    return bytes.substr(0, at) + "\r\n" + bytes.substr(at);
}

// Cells count from 0, so cell 14 is the 15th line. Only the name is exchanged; the line end after
// it stays.
std::string level1With(int cell, const char* tile)
{
    const std::string bytes = shipped("Level1.lvl");
    std::size_t at = 0;
    for (int i = 0; i < cell; ++i)
        at = bytes.find("\r\n", at) + 2;
    return bytes.substr(0, at) + tile + bytes.substr(bytes.find("\r\n", at));
}

// Builds the rows before the first test runs, so the files it reads must exist even when other
// tests are selected.
std::vector<Sentences> sentences()
{
    levelfile::TileNames sealed = floorWithDots(1);
    // A dot in the corner 119 behind walls on 118 and 107 can never be eaten, so this level cannot
    // be won.
    sealed[119] = "punkt.bmp";
    sealed[118] = sealed[107] = "wand.bmp";
    levelfile::TileNames afterIt = floorWithDots(1);
    for (int cell = 60; cell < 72; ++cell)
        afterIt[cell] = "stein.bmp";
    std::string error;
    // The result is dereferenced unchecked, so fewwins.txt must be a level that levelFromText()
    // accepts.
    const std::string fewWins = *checker::levelFromText(
        readFileBytes(std::filesystem::path(KNABBEL_NEAR_BOUND_LEVELS) / "fewwins.txt"), error);
    return {
        { "line ends the editor would not write", { { "lf.lvl", withLfEnds(shipped("level3.lvl")) } },
            { "--spiele", "4" }, 0, { "Editor        der Editor schriebe jede Zeile mit CR LF zurück" },
            { "unverändert" } },
        { "a blank line in the middle", { { "leer.lvl", withBlankLineBefore(shipped("level3.lvl"), 51) } }, {}, 2,
            { "Zeile 51 ist leer und eine Zeile zu viel: das Spiel liest sie als Namen von Feld 50",
                "das Startfeld des Spielers aus Zeile 121, „punkt.bmp“, ist keine Zahl" },
            {} },
        { "a missing picture", { { "a.lvl", level1With(14, "fehlt.bmp") } }, { "--spiele", "4" }, 1,
            { "„fehlt.bmp“ fehlt im Datenordner: Feld 14" }, { "kein Bild" } },
        { "a text file named as a picture",
            { { "a.lvl", level1With(14, "text.bmp") }, { "text.bmp", "kein Bild, nur Text\n" } }, { "--spiele", "4" },
            1, { "„text.bmp“ ist kein Bild, das sich laden lässt (" }, { "fehlt" } },
        { "a chain whose level has a fault of its own",
            { { "Level1.lvl", level1With(14, "fehlt.bmp") }, { "level2.lvl", shipped("level2.lvl") } },
            { "--kette", "--spiele", "20" }, 1, { "Kette: 1 Fehler\n  Level1.lvl: „fehlt.bmp“ fehlt im Datenordner" },
            { "in Ordnung" } },
        { "a chain with a gap",
            { { "Level1.lvl", shipped("Level1.lvl") }, { "level2.lvl", shipped("level2.lvl") },
                { "level9.lvl", shipped("level9.lvl") }, { "level10.lvl", shipped("level10.lvl") } },
            { "--kette", "--spiele", "20" }, 1,
            { "nach level2.lvl fehlt level3.lvl: dort endet das Spiel, level9.lvl und was folgt spielt es nie" },
            { "in Ordnung" } },
        { "a chain after a level that is never won",
            { { "Level1.lvl", levelfile::levelFileBytes(sealed, 13, 100) },
                { "level2.lvl", levelfile::levelFileBytes(afterIt, 13, 100) }, { "stein.bmp", shipped("boden.bmp") } },
            { "--kette", "--spiele", "20" }, 1,
            { "level2.lvl erbt Boden auf Felder 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71 von Level1.lvl, als "
              "wäre es gewonnen; doch das Spiel kommt über Level1.lvl nicht hinaus" },
            {} },
        { "whose catches the reason and the shades count", { { "selten.lvl", fewWins } }, {}, 0,
            { "Grund         der Bot wurde am häufigsten auf Feld", "Fänge beider Bots)" }, { "Verlust" } },
        { "no reason where the bot wins more than half", { { "a.lvl", shipped("level10.lvl") } }, {}, 0, {},
            { "Grund" } },
    };
}

class KnabbelcheckSentences : public testing::TestWithParam<Sentences> { };

TEST_P(KnabbelcheckSentences, TrueAndNoneContradictingAnother)
{
    const Sentences& row = GetParam();
    TempFolder folder;
    for (const char* tile : { "boden.bmp", "punkt.bmp", "wand.bmp" })
        std::filesystem::copy_file(kShippedData / tile, folder.path() / tile);
    QStringList levels;
    // The condition writes the file as well, so each one reaches the folder whether or not it is a
    // level.
    for (const auto& [name, bytes] : row.files)
        if (folder.write(name, bytes).extension() == ".lvl")
            levels << pathText(folder.path() / name);
    const Outcome checked = knabbelcheck(row.arguments + levels);
    EXPECT_EQ(checked.status, row.status) << checked.out;
    for (const std::string& said : row.says)
        EXPECT_NE(checked.out.find(said), std::string::npos) << said << "\n" << checked.out;
    for (const std::string& unsaid : row.saysNot)
        EXPECT_EQ(checked.out.find(unsaid), std::string::npos) << unsaid << "\n" << checked.out;
    // The JSON gives the reason under the same rule as the table.
    const Outcome json = knabbelcheck(QStringList { "--json" } + row.arguments + levels);
    std::size_t reasons = 0;
    // A level without the field yields an empty string and adds nothing.
    for (const QJsonValue level : jsonOf(json.out).object().value(QStringLiteral("level")).toArray())
        reasons += !level.toObject().value(QStringLiteral("grund")).toString().isEmpty();
    // The line break and the spaces around the word keep the count to the table's own line label.
    EXPECT_EQ(reasons, count(checked.out, "\n  Grund  ")) << json.out;
}

INSTANTIATE_TEST_SUITE_P(Table, KnabbelcheckSentences, testing::ValuesIn(sentences()), CaseNameOfWhat());

} // namespace
