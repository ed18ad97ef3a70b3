/*
 * Exercises the editor's Probespielen command on the form itself, with no window. Each test brings
 * the editor to a board by loading, painting and placing starts, then clicks the command and looks
 * at two records: the requests that reached the probe and the message boxes shown. A playable
 * board must give one request and no box, an unplayable one a single warning box and no request.
 * In both cases the form's board is compared with a copy taken just before the click, so that copy
 * has to come after the last paint or placement.
 */
#include <gmock/gmock.h>

#include <optional>
#include <utility>

#include "common/levelwriter.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/casename.h"

namespace editortest {
namespace {

using testing::IsEmpty;

// Ends in a line break, and each reason is added as a line break plus a bullet, so a blank line
// separates this sentence from the first reason.
constexpr char kRefusal[] = "So lässt sich das Level nicht probespielen:\n";
constexpr char kPlayerNotPlaced[] = "Der Spieler hat keine Startposition auf dem Brett (Setzen → Spielerposition).";
constexpr char kEnemyNotPlaced[] = "Der Gegner hat keine Startposition auf dem Brett (Setzen → Gegnerposition).";

// Floor with dots on 14 and 26; the player starts on 13, the enemy on 100.
levelfile::TileNames playableBoard()
{
    levelfile::TileNames names;
    names.fill("boden.bmp");
    names[14] = "punkt.bmp";
    names[26] = "punkt.bmp";
    return names;
}

using ProbeTest = EditorTest;

TEST_F(ProbeTest, APlayableBoardIsPlayedAsPaintedAndTheEditorKeepsIt)
{
    loadLevel(playableBoard(), 13, 100);
    // Cell 50 is floor in the loaded level, so a dot there in the request shows that the painted
    // board is played, not the loaded one.
    paint(50, "punkt.bmp");
    // Moves the enemy from the loaded 100 to 99, then arms the player placement without a click on
    // the board, so that the probe runs while a placement is still pending.
    form.Gegnerpos_Click();
    form.bild1_Click(99);
    form.possetzen_Click();
    const std::array<std::string, board::kCells> before = form.Feldbild;
    const std::vector<std::string> dataBefore = namesIn(data);

    form.Probespielen_Click();

    EXPECT_THAT(boxTexts(), IsEmpty());
    // Stops the test here when no request came, because the next line refers to the first one.
    ASSERT_EQ(probe.requests.size(), 1u);
    const PlayRequest& played = probe.requests[0];
    EXPECT_EQ(played.name, "level7.lvl");
    EXPECT_EQ(played.pictures, form.DatenPfad);
    for (int i = 0; i < board::kCells; ++i)
        EXPECT_EQ(played.level.names[i], before[i]) << "cell " << i;
    EXPECT_EQ(played.level.playerStart, 13);
    EXPECT_EQ(played.level.enemyStart, 99);

    // The editor goes on as it was: board, starts, the armed placement, no file.
    EXPECT_EQ(form.Feldbild, before);
    EXPECT_EQ(cellUnder(form.pos), 13);
    EXPECT_EQ(cellUnder(form.Geg), 99);
    EXPECT_EQ(form.SetzeSpieler, editor::kOn);
    EXPECT_EQ(form.Levelname, "level7.lvl");
    EXPECT_THAT(files.requests, IsEmpty());
    EXPECT_EQ(namesIn(data), dataBefore);
}

TEST_F(ProbeTest, APlayerOnADotAndAnEmptiedNameBoxStillPlay)
{
    loadLevel(playableBoard(), 13, 100);
    // Cell 13 is the player's start and was floor; a dot under the player must be accepted just as
    // floor is.
    paint(13, "punkt.bmp");
    form.Levelname.clear();

    form.Probespielen_Click();

    EXPECT_THAT(boxTexts(), IsEmpty());
    ASSERT_EQ(probe.requests.size(), 1u);
    // The name the editor starts with, so the game shows a level number.
    EXPECT_EQ(probe.requests[0].name, "Level1.lvl");
    EXPECT_EQ(probe.requests[0].level.names[13], "punkt.bmp");
}

// A board the probe must refuse: the playable board loaded with these starts
// (or none loaded at all), then painted and the enemy placed as listed.
struct Unplayable {
    // Doubles as the case's name in the test list and as the text printed when it fails.
    std::string what;
    // When false, the editor is only started and the two starts below are ignored.
    bool loaded = true;
    int playerStart = 13;
    int enemyStart = 100;
    // The cases name their members in designated initializers, which must follow the order of
    // declaration here.
    std::vector<std::pair<int, std::string>> paints {};
    std::optional<int> enemyPlacedOn {};
    // In the order the box lists them, since the whole text is compared.
    std::vector<std::string> reasons {};
};

void PrintTo(const Unplayable& c, std::ostream* out) { *out << c.what; }

class UnplayableBoard : public ProbeTest, public testing::WithParamInterface<Unplayable> { };

TEST_P(UnplayableBoard, SaysWhyInABoxAndPlaysNothing)
{
    const Unplayable& c = GetParam();
    // Present in every case though just one paints it, and written before either branch because
    // the palette is not refreshed after start-up.
    writeData("\"zitat.bmp");
    if (c.loaded)
        loadLevel(playableBoard(), c.playerStart, c.enemyStart);
    else
        start();
    // Painting follows loading, so a wall on 13 or 100 lands under a start that is already set.
    for (const auto& [cell, tile] : c.paints)
        paint(cell, tile);
    if (c.enemyPlacedOn) {
        form.Gegnerpos_Click();
        form.bild1_Click(static_cast<std::int16_t>(*c.enemyPlacedOn));
    }
    const std::array<std::string, board::kCells> before = form.Feldbild;

    form.Probespielen_Click();

    EXPECT_THAT(probe.requests, IsEmpty());
    std::string expected = kRefusal;
    for (const std::string& reason : c.reasons)
        expected += "\n• " + reason;
    // Several faults still share one box: the last case expects three bullets in it, not three
    // boxes.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, expected);
    EXPECT_EQ(dialogs.boxes[0].style, boxstyle::kWarning);
    EXPECT_EQ(form.Feldbild, before);
}

// The defaults of 13 and 100 explain the cell numbers: a wall on 13 spoils the player's start, one
// on 100 the enemy's, and floor on 14 and 26 removes the only two dots. A start of 500 lies off
// the board and gives the same reason as one that was never placed.
INSTANTIATE_TEST_SUITE_P(Probe, UnplayableBoard,
    testing::Values(
        Unplayable { .what = "no start placed yet", .loaded = false, .reasons = { kPlayerNotPlaced, kEnemyNotPlaced } },
        Unplayable { .what = "both starts on one cell",
            .enemyPlacedOn = 13,
            .reasons = { "Spieler und Gegner starten auf demselben Feld: das Level finge immer wieder von vorn an." } },
        Unplayable { .what = "player start painted over with a wall",
            .paints = { { 13, "wand.bmp" } },
            .reasons = { "Die Startposition des Spielers liegt weder auf Boden noch auf einem Punkt." } },
        Unplayable { .what = "enemy start painted over with a wall",
            .paints = { { 100, "wand.bmp" } },
            .reasons = { "Die Gegnerposition liegt auf einer Wand." } },
        Unplayable { .what = "no dot left",
            .paints = { { 14, "boden.bmp" }, { 26, "boden.bmp" } },
            .reasons = { "Auf dem Brett liegt kein Punkt: das Level ließe sich nie gewinnen." } },
        Unplayable { .what = "player start off the board", .playerStart = 500, .reasons = { kPlayerNotPlaced } },
        Unplayable { .what = "tile no level file can hold",
            .paints = { { 50, "\"zitat.bmp" } },
            .reasons = { "Das Bild »\"zitat.bmp« kann nicht in einer Leveldatei stehen: sein Name würde beim Laden "
                         "anders gelesen." } },
        Unplayable { .what = "every fault at once",
            .paints = { { 13, "wand.bmp" }, { 14, "boden.bmp" }, { 26, "boden.bmp" }, { 100, "wand.bmp" } },
            .reasons = { "Die Startposition des Spielers liegt weder auf Boden noch auf einem Punkt.",
                "Die Gegnerposition liegt auf einer Wand.",
                "Auf dem Brett liegt kein Punkt: das Level ließe sich nie gewinnen." } }),
    CaseNameOfWhat());

} // namespace
} // namespace editortest
