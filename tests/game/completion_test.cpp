/*
 * Follows a level from its last dot to the next one: a key sets the direction, a move tick eats
 * the dot, the timers stop, the success message opens, and only after it closes is the next file
 * looked for and loaded. The tests place or remove level files to steer that chain and use a hook
 * in the message box to look at the form in the middle of it. Each level puts the player on 0, so
 * one step right lands on 1.
 */
#include "tests/game/gamefixture.h"

namespace gametest {
namespace {

using CompletionTest = GameTest;

// One dot right of the player; the enemy far away behind a wall.
const std::string kOneDot = levelBytes(
    {
        " .          ",
        "            ",
        "            ",
        "            ",
        "            ",
        "            ",
        "            ",
        "          ##",
        "          # ",
        "          # ",
    },
    0, 119);

// The enemy on 119 can reach only 107 besides its own cell, since walls stand on 94, 95, 106 and
// 118. It cannot interfere with the player. The second dot, on 2, keeps the level open after one
// step.
const std::string kTwoDots = levelBytes(
    {
        " ..         ",
        "            ",
        "            ",
        "            ",
        "            ",
        "            ",
        "            ",
        "          ##",
        "          # ",
        "          # ",
    },
    0, 119);

TEST_F(CompletionTest, DotsLeftMeansNothingHappens)
{
    startLevel(kTwoDots);
    // A next level is there to be loaded, so staying on the first one is due to the dot that is
    // left.
    writeFile("level2.lvl", kOneDot);
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    EXPECT_EQ(form.PunkteLEFT, "1");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(form.LevelDatei, "Level1.lvl");
    EXPECT_EQ(timersOn().size(), 3u);
}

TEST_F(CompletionTest, TheLastDotStopsEverythingBeforeTheMessageThenTheNextLevelStarts)
{
    startLevel(kOneDot);
    writeFile("level2.lvl", kTwoDots);
    // Adds the random walk's timer to the three a load starts, so the message has to find all four
    // stopped.
    form.TimerBRUUTZI.setEnabled(true);
    std::vector<std::string> timersWhileOpen;
    std::string dotsWhileOpen;
    int playerWhileOpen = -1;
    // The state is noted while the box is open, because the next level has replaced it by the time
    // the tick returns.
    dialogs.whileOpen = [&] {
        timersWhileOpen = timersOn();
        dotsWhileOpen = form.PunkteLEFT;
        playerWhileOpen = cellUnder(form.Typ);
    };
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Level erfolgreich beendet!");
    EXPECT_EQ(dialogs.boxes[0].style, boxstyle::kInformation);
    EXPECT_TRUE(timersWhileOpen.empty());
    EXPECT_EQ(dotsWhileOpen, "0");
    EXPECT_EQ(playerWhileOpen, 1);
    EXPECT_EQ(sound.played.size(), 1u);

    EXPECT_EQ(form.LevelDatei, "level2.lvl");
    EXPECT_EQ(form.LevelCount, "2");
    EXPECT_EQ(form.PunkteLEFT, "2");
    EXPECT_EQ(timersOn(), (std::vector<std::string> { "TimerZeit", "TimerMove", "GEGNAHH" }));
}

TEST_F(CompletionTest, TheChainGoesOnByNumberAndFindsOtherLetterCase)
{
    // The successor of 9 is 10, which only counting gives and sorting by text would not. The form
    // keeps the name it built, level10.lvl, and not the spelling found on disk.
    writeFile("level9.lvl", kOneDot);
    writeFile("LEVEL10.LVL", kOneDot);
    form.LevelDatei = "level9.lvl";
    form.LevelLoad();
    ASSERT_EQ(form.LevelCount, "9");
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    EXPECT_EQ(form.LevelDatei, "level10.lvl");
    EXPECT_EQ(form.LevelCount, "10");
    EXPECT_EQ(timersOn().size(), 3u);
}

TEST_F(CompletionTest, AfterTheLastLevelTheFinishedBoardStays)
{
    startLevel(kOneDot);
    form.Form_KeyDown(39, 0);
    form.TimerZeit_Timer();
    form.TimerMove_Timer();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(timersOn().empty());
    EXPECT_EQ(form.LevelDatei, "Level1.lvl");
    EXPECT_EQ(form.LevelCount, "1");
    EXPECT_EQ(form.Zeit, "0 : 01");
    EXPECT_EQ(cellUnder(form.Typ), 1);
    // Keys still turn the figure; nothing moves.
    form.Form_KeyDown(40, 0);
    EXPECT_EQ(pictureName(form.Typ.Picture), "runter.ICO");
}

TEST_F(CompletionTest, AnEmptyNextFileIsLoadedLikeAnyOther)
{
    startLevel(kOneDot);
    writeFile("level2.lvl", "");
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    EXPECT_EQ(form.LevelDatei, "level2.lvl");
    EXPECT_EQ(form.LevelCount, "2");
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

TEST_F(CompletionTest, ANextLevelThatVanishesBeforeItsLoadIsReported)
{
    startLevel(kOneDot);
    writeFile("level2.lvl", kOneDot);
    // The file goes while the success message is open, before the probe looks for it.
    dialogs.whileOpen = [&] {
        dialogs.whileOpen = nullptr;
        std::filesystem::remove(data / "level2.lvl");
    };
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    // Gone before the probe: the chain just ends.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(form.LevelDatei, "Level1.lvl");

    // Gone between the probe and the load: the load says so and stops.
    startLevel(kOneDot);
    writeFile("level2.lvl", kOneDot);
    form.LevelDatei = "level2.lvl";
    std::filesystem::remove(data / "level2.lvl");
    form.LevelLoad();
    // The boxes add up over the whole test: the first is the success message from the win above,
    // the second the report of the failed load.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, "Die Leveldatei level2.lvl fehlt oder kann nicht gelesen werden.");
    EXPECT_TRUE(timersOn().empty());
}

TEST_F(CompletionTest, ALevelWithoutDotsIsNeverWon)
{
    const std::string level
        = levelBytes({ "            ", "            ", "            ", "            ", "            ", "            ",
                         "            ", "            ", "            ", "            " },
            0, 119);
    startLevel(level);
    form.Form_KeyDown(39, 0);
    // Eleven ticks bring the player from 0 to 11; the other nine leave it at the edge instead of
    // wrapping to 12. The dot count is zero all along, so zero alone must not count as a win.
    for (int i = 0; i < 20; ++i)
        form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, 11);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(timersOn().size(), 3u);
}

} // namespace
} // namespace gametest
