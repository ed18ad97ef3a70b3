/*
 * Drives the player figure by hand: Form_KeyDown sets the direction, TimerMove_Timer makes the
 * step, and the tests then read the cell, the dot counter, the sounds and the picture loads. The
 * StepCase table covers single steps, free and blocked. The tests on kCorridor cover what carries
 * over from one key press, tick or load to the next. The pursuit timer is not ticked here.
 */
#include "tests/game/gamefixture.h"

namespace gametest {
namespace {

using PlayerTest = GameTest;

struct StepCase {
    const char* what;
    std::int16_t key;
    std::vector<const char*> rows;
    int start;
    int expected; // the player's cell after one tick
    const char* dots; // the counter after the tick
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.what; }

class PlayerSteps : public PlayerTest, public testing::WithParamInterface<StepCase> { };

TEST_P(PlayerSteps, OneTickOneStepOrNone)
{
    const StepCase& c = GetParam();
    // levelBytes takes an initializer_list, which a vector cannot be turned into. The array behind
    // the braces lives as long as rows does, so the call below can read it. A case must bring at
    // least ten rows.
    std::initializer_list<const char*> rows = { c.rows[0], c.rows[1], c.rows[2], c.rows[3], c.rows[4], c.rows[5],
        c.rows[6], c.rows[7], c.rows[8], c.rows[9] };
    startLevel(levelBytes(rows, c.start, 119));
    form.Form_KeyDown(c.key, 0);
    form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, c.expected);
    EXPECT_EQ(cellUnder(form.Typ), c.expected);
    EXPECT_EQ(form.PunkteLEFT, c.dots);
}

// Dots lie on cells 2, 13, 95 and 117, so the counter starts at 4. Cell 14 has the picture of no
// kind; 106, 107 and 119 are walls.
const std::vector<const char*> kOpen = {
    "  .         ",
    " .?         ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
    "           .",
    "          ##",
    "         . #",
};

// Keys 37 to 40 mean left, up, right and down, which change the cell by -1, -12, +1 and +12. Left
// from 12 would give 11, the end of the row above, and right from 11 would give 12, so the row's
// edges need a check of their own. The wall case starts on the dot at 95 and still counts 4: a dot
// is eaten by stepping onto it, not by starting there.
INSTANTIATE_TEST_SUITE_P(Directions, PlayerSteps,
    testing::Values(StepCase { "left onto floor", 37, kOpen, 26, 25, "4" },
        StepCase { "right onto floor", 39, kOpen, 24, 25, "4" }, StepCase { "up onto floor", 38, kOpen, 24, 12, "4" },
        StepCase { "down onto floor", 40, kOpen, 24, 36, "4" },
        StepCase { "left edge does not wrap to the row above", 37, kOpen, 12, 12, "4" },
        StepCase { "right edge does not wrap to the row below", 39, kOpen, 11, 11, "4" },
        StepCase { "top edge", 38, kOpen, 5, 5, "4" }, StepCase { "bottom edge", 40, kOpen, 115, 115, "4" },
        StepCase { "a wall stops", 40, kOpen, 95, 95, "4" },
        StepCase { "a picture of no kind stops", 37, kOpen, 15, 15, "4" },
        StepCase { "eating a dot to the right", 39, kOpen, 1, 2, "3" },
        StepCase { "eating a dot below", 40, kOpen, 1, 13, "3" },
        StepCase { "eating a dot above", 38, kOpen, 25, 13, "3" }),
    CaseNameOfWhat());

// Twelve dots: 13 to 15 beside the player on 12, and 109 to 117 shut in by walls. The far ones
// keep the counter above 0 once the near three are eaten.
const std::string kCorridor = levelBytes(
    {
        "            ",
        " ...        ",
        "            ",
        "            ",
        "            ",
        "            ",
        "            ",
        "            ",
        "##########  ",
        "#.........# ",
    },
    12, 119);

TEST_F(PlayerTest, EatingADotTurnsItToFloorPlaysTheSoundAndCountsDown)
{
    startLevel(kCorridor);
    ASSERT_EQ(form.PunkteLEFT, "12");
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, 13);
    EXPECT_EQ(form.Feld[13], "W");
    EXPECT_EQ(pictureName(form.bild1[13].Picture), "boden.bmp");
    EXPECT_EQ(form.PunkteLEFT, "11");
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0], data / "punkte.wav");

    // Walking back over the eaten cell is plain floor: no sound, no count.
    form.Form_KeyDown(37, 0);
    // The first tick goes from 13 back to 12, the second meets the left edge and stays.
    form.TimerMove_Timer();
    form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, 12);
    EXPECT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(form.PunkteLEFT, "11");
}

// The sound's file is looked up at the first dot and then kept: with none
// there, the name is still handed on, so the player can say it is missing,
// and no dot after it looks through the folder again; a file that turns up
// meanwhile under another letter case is not looked for.
TEST_F(PlayerTest, TheSoundIsLookedUpOnceAndAMissingOneIsStillHandedOn)
{
    std::filesystem::remove(data / "punkte.wav");
    startLevel(kCorridor);
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    writeFile("PUNKTE.WAV", "RIFF");
    form.TimerMove_Timer();
    ASSERT_EQ(form.PunkteLEFT, "10");
    EXPECT_EQ(sound.played, (std::vector<std::filesystem::path> { data / "punkte.wav", data / "punkte.wav" }));
}

TEST_F(PlayerTest, PlayDecodesAPictureFileOnlyWhenItIsNewOrChanged)
{
    startLevel(kCorridor);
    const auto floor = program.path() / "data" / "boden.bmp";
    pictures.loaded.clear();
    form.Form_KeyDown(39, 0);
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    form.TimerMove_Timer();
    EXPECT_EQ(pictures.loaded, std::vector<std::filesystem::path> { program.path() / "data" / "rechts.ICO" })
        << "the floor the load decoded serves both eaten dots; the icon is decoded once for two turns";

    // A floor picture changed during play is the one the next eaten dot shows.
    writeFile("boden.bmp", std::string(kFakeBitmap) + " changed");
    pictures.loaded.clear();
    // This step eats the third dot, on cell 15, which leaves 12 - 3 = 9.
    form.TimerMove_Timer();
    EXPECT_EQ(pictures.loaded, std::vector<std::filesystem::path> { floor });
    EXPECT_EQ(form.PunkteLEFT, "9");
}

TEST_F(PlayerTest, TheKeyOnlyTurnsTheFigureTheTickMovesIt)
{
    startLevel(kCorridor);
    form.Form_KeyDown(40, 0);
    EXPECT_EQ(form.Richtung, "Runter");
    EXPECT_EQ(pictureName(form.Typ.Picture), "runter.ICO");
    EXPECT_EQ(form.SpielerPos, 12);
    for (const auto& [key, word, picture] : { std::tuple { 37, "Links", "links.ICO" },
             std::tuple { 38, "Hoch", "hoch.ICO" }, std::tuple { 39, "Rechts", "rechts.ICO" } }) {
        form.Form_KeyDown(static_cast<std::int16_t>(key), 1); // Shift makes no difference
        EXPECT_EQ(form.Richtung, word);
        EXPECT_EQ(pictureName(form.Typ.Picture), picture);
    }
    // Holding the key: each repeat reloads the picture, the figure still moves once a tick.
    form.Form_KeyDown(39, 0);
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, 13);
}

TEST_F(PlayerTest, OtherKeysChangeNothing)
{
    startLevel(kCorridor);
    form.Form_KeyDown(39, 0);
    const PicturePtr picture = form.Typ.Picture;
    // 36 and 41 lie just outside the arrow keys' range of 37 to 40.
    for (std::int16_t key : { 0, 13, 32, 36, 41, 65, 90 })
        form.Form_KeyDown(key, 0);
    EXPECT_EQ(form.Richtung, "Rechts");
    EXPECT_EQ(form.Typ.Picture, picture);
}

TEST_F(PlayerTest, AKeyBeforeTheFirstLevelTakesEffectAtItsFirstTick)
{
    form.Form_KeyDown(40, 0);
    EXPECT_FALSE(form.Typ.Visible);
    startLevel(kCorridor);
    // Loading the level leaves the direction alone, so the first tick steps down from 12 to 24.
    form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, 24);
}

TEST_F(PlayerTest, AMissingPictureKeepsTheOldOneAndPlayGoesOn)
{
    startLevel(kCorridor);
    // Both files go after the load has already decoded the floor. That decoded picture does not
    // stand in for the missing file: the name is reported and the cell keeps its dot picture,
    // while Feld and the counter change as usual.
    std::filesystem::remove(data / "rechts.ICO");
    std::filesystem::remove(data / "boden.bmp");
    const PicturePtr figure = form.Typ.Picture;
    const PicturePtr dot = form.bild1[13].Picture;

    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();

    EXPECT_EQ(form.Richtung, "Rechts");
    EXPECT_EQ(form.Typ.Picture, figure);
    EXPECT_EQ(form.bild1[13].Picture, dot);
    EXPECT_EQ(form.Feld[13], "W");
    EXPECT_EQ(form.SpielerPos, 13);
    EXPECT_EQ(form.PunkteLEFT, "11");
    EXPECT_EQ(report.names, (std::vector<std::string> { "rechts.ICO", "boden.bmp" }));
}

TEST_F(PlayerTest, AMissingPictureIsReportedOncePerLevelLoad)
{
    startLevel(kCorridor);
    std::filesystem::remove(data / "rechts.ICO");
    for (int press = 0; press < 30; ++press)
        form.Form_KeyDown(39, 0);
    form.Form_KeyDown(37, 0);
    EXPECT_EQ(report.names, (std::vector<std::string> { "rechts.ICO" }));

    // A load forgets which names were reported, so the missing icon is named once more and the
    // press after that adds nothing.
    form.LevelLoad();
    form.Form_KeyDown(39, 0);
    form.Form_KeyDown(39, 0);
    EXPECT_EQ(report.names, (std::vector<std::string> { "rechts.ICO", "rechts.ICO" }));
}

TEST_F(PlayerTest, APlayerOffTheBoardDoesNotMove)
{
    // Cuts off the start lines for 12 and 119, again 13 bytes, and keeps the names. Cell 300 and
    // its neighbours all lie beyond 119.
    std::string bytes = kCorridor.substr(0, kCorridor.size() - 13) + " 300 \r\n 119 \r\n";
    startLevel(bytes);
    form.Form_KeyDown(37, 0);
    for (int i = 0; i < 5; ++i)
        form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, 300);
    EXPECT_EQ(form.Typ.Left, 120);
    EXPECT_EQ(form.Typ.Top, 360);
}

} // namespace
} // namespace gametest

namespace gametest {
namespace {

// Both names are reported while the form is being built, before Form_Load, so the failing loader
// must be there from the start. Hence a second form, on the same folder but with its own loader
// and report.
TEST_F(PlayerTest, MissingBuiltInPicturesAreNamedAndPlayGoesOn)
{
    FakePictureLoader failing;
    failing.builtInsFail = true;
    FakeReport told;
    game::Form1 bare(game::Platform { failing, dialogs, sound, random, [] {}, &told }, program.path());
    EXPECT_EQ(bare.Typ.Picture, nullptr);
    EXPECT_EQ(bare.Image1.Picture, nullptr);
    EXPECT_EQ(told.names, (std::vector<std::string> { "figur.ico", "gegner.ico" }));

    bare.Form_Load();
    // startLevel would click on the fixture's own form, so the file is written and the level
    // started by hand.
    writeFile("Level1.lvl", kCorridor);
    bare.Spielneu_Click();
    bare.Form_KeyDown(39, 0);
    bare.TimerMove_Timer();
    EXPECT_EQ(bare.SpielerPos, 13);
    EXPECT_EQ(bare.PunkteLEFT, "11");
}

} // namespace
} // namespace gametest
