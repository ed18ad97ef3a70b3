#include "tests/game/gamefixture.h"

namespace gametest {
namespace {

using ClockMenuTest = GameTest;

TEST(Clock, ReadsMinutesAndTwoDigitSeconds)
{
    // Minutes have no upper limit and never turn into hours: 3600 gives 60 : 00, and 32767 = 546 *
    // 60 + 7 gives 546 : 07.
    for (const auto& [seconds, text] : { std::pair { 0, "0 : 00" }, { 1, "0 : 01" }, { 9, "0 : 09" }, { 10, "0 : 10" },
             { 59, "0 : 59" }, { 60, "1 : 00" }, { 605, "10 : 05" }, { 3600, "60 : 00" }, { 32767, "546 : 07" } })
        EXPECT_EQ(game::clockText(seconds), text) << seconds;
}

TEST(LevelNumber, IsTakenFromTheName)
{
    EXPECT_EQ(game::levelNumberOf("Level1.lvl"), "1");
    EXPECT_EQ(game::levelNumberOf("level12.lvl"), "12");
    EXPECT_EQ(game::levelNumberOf("level.lvl"), "");
    // A name that does not follow the level pattern gives no value at all, whereas the case of the
    // first letter makes no difference.
    EXPECT_EQ(game::levelNumberOf("x.lvl"), std::nullopt);
}

const std::string kLevel
    = levelBytes({ ".           ", "            ", "            ", "            ", "            ", "            ",
                     "            ", "            ", "            ", "           ." },
        50, 60);

TEST_F(ClockMenuTest, TheClockCountsTicksAndStopsAtItsLargestValue)
{
    startLevel(kLevel);
    form.TimerZeit_Timer();
    EXPECT_EQ(form.Zeit, "0 : 01");
    // One tick is already counted, so 604 more make 605 seconds, or 10 : 05.
    for (int i = 1; i < 605; ++i)
        form.TimerZeit_Timer();
    EXPECT_EQ(form.Zeit, "10 : 05");
    form.Sekunden = 32766;
    form.TimerZeit_Timer();
    EXPECT_EQ(form.Zeit, "546 : 07");
    form.TimerZeit_Timer();
    form.TimerZeit_Timer();
    EXPECT_EQ(form.Sekunden, 32767);
    EXPECT_EQ(form.Zeit, "546 : 07");
    EXPECT_EQ(endRequests, 0);
}

TEST_F(ClockMenuTest, ARestartShowsZeroAtOnce)
{
    startLevel(kLevel);
    for (int i = 0; i < 7; ++i)
        form.TimerZeit_Timer();
    // Position and picture are both put on the player's cell, so the pursuit tick finds the two
    // together and restarts the level.
    form.GegnerPos = 50;
    form.Image1.Left = board::cellLeft(50);
    form.Image1.Top = board::cellTop(50);
    form.GEGNAHH_Timer();
    EXPECT_EQ(form.Zeit, "0 : 00");
    // Shows that the counter itself went back to zero and not just its text; otherwise this tick
    // would give 0 : 08.
    form.TimerZeit_Timer();
    EXPECT_EQ(form.Zeit, "0 : 01");
}

TEST_F(ClockMenuTest, EndeAsksAndOnlyYesEnds)
{
    startLevel(kLevel);
    form.TimerZeit_Timer();
    dialogs.answers = { boxanswer::kNo };
    form.Beenden_Click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Wirklich beenden?");
    EXPECT_EQ(dialogs.boxes[0].style, boxstyle::kYesNo);
    EXPECT_EQ(endRequests, 0);
    EXPECT_EQ(form.Zeit, "0 : 01");
    EXPECT_EQ(timersOn().size(), 3u);

    dialogs.answers = { boxanswer::kYes };
    form.Beenden_Click();
    EXPECT_EQ(endRequests, 1);
}

TEST_F(ClockMenuTest, TicksBehindTheQuitQuestionAndTheCreditsBoxBreakNothing)
{
    startLevel(levelBytes({ ".           ", "            ", "            ", "            ", "            ",
                              "            ", "            ", "            ", "            ", "           ." },
        50, 118));
    form.Form_KeyDown(37, 0);
    // Runs inside both boxes, so each handler ticks twice: the player goes from 50 over 49 to 48
    // and the clock reaches two seconds.
    dialogs.whileOpen = [&] {
        form.TimerMove_Timer();
        form.GEGNAHH_Timer();
        form.TimerZeit_Timer();
    };
    form.Beenden_Click();
    form.Info_Click();
    EXPECT_EQ(form.SpielerPos, 48);
    EXPECT_EQ(form.Zeit, "0 : 02");
    EXPECT_EQ(timersOn().size(), 3u);
    EXPECT_EQ(endRequests, 0);
}

TEST_F(ClockMenuTest, InfoShowsTheCreditsAndChangesNothing)
{
    startLevel(kLevel);
    const auto feld = form.Feld;
    form.Info_Click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].style, boxstyle::kInformation);
    EXPECT_FALSE(dialogs.boxes[0].text.empty());
    EXPECT_EQ(form.Feld, feld);
    EXPECT_EQ(timersOn().size(), 3u);
}

TEST_F(ClockMenuTest, SpielNeuDuringALaterLevelStartsAgainAtTheFirst)
{
    startLevel(kLevel);
    writeFile("level3.lvl", kLevel);
    form.LevelDatei = "level3.lvl";
    form.LevelLoad();
    ASSERT_EQ(form.LevelCount, "3");
    form.Spielneu_Click();
    EXPECT_EQ(form.LevelDatei, "Level1.lvl");
    EXPECT_EQ(form.LevelCount, "1");
}

} // namespace
} // namespace gametest
