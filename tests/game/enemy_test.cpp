/*
 * Checks how the enemy moves and what happens when it meets the player, by calling the form's tick
 * handlers in a chosen order. Pursuit goes toward the player until it is blocked, then hands over
 * to a random walk of three attempts, which hands back. A meeting is noticed at the start of a
 * movement tick and reloads the level before the tick goes on. Random draws come from a scripted
 * list, so each walk is known in advance; the last test alone uses the real generator.
 */
#include "game/systemrandom.h"
#include "tests/game/gamefixture.h"

namespace gametest {
namespace {

using EnemyTest = GameTest;

// One board and the result of a single pursuit tick on it. The rows must number ten, since the
// test reads them by index without a check.
struct PursuitCase {
    const char* what;
    std::vector<const char*> rows;
    int player;
    int enemy;
    int expected; // the enemy's cell after one pursuit tick
    bool walks; // the tick handed over to the random walk
};

// Found by GoogleTest through the argument's namespace; failures then show the description instead
// of raw bytes.
void PrintTo(const PursuitCase& c, std::ostream* out) { *out << c.what; }

class Pursuit : public EnemyTest, public testing::WithParamInterface<PursuitCase> { };

TEST_P(Pursuit, OneTickAtMostOneCellEachWay)
{
    const PursuitCase& c = GetParam();
    const auto& r = c.rows;
    startLevel(levelBytes({ r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9] }, c.player, c.enemy));
    form.GEGNAHH_Timer();
    EXPECT_EQ(form.GegnerPos, c.expected);
    EXPECT_EQ(cellUnder(form.Image1), c.expected);
    // Exactly one of the enemy's two timers may be on after the tick: pursuit or random walk.
    EXPECT_EQ(form.GEGNAHH.Enabled(), !c.walks);
    EXPECT_EQ(form.TimerBRUUTZI.Enabled(), c.walks);
    if (c.walks) {
        // The walk has to begin at zero, or it would get fewer than its three attempts.
        EXPECT_EQ(form.ZufallsSchritte, 0);
    }
}

// The enemy stands on 54 (row 4, column 6) in every board below.
const std::vector<const char*> kFree = {
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
};
const std::vector<const char*> kWallLeft = {
    "            ",
    "            ",
    "            ",
    "            ",
    "     #      ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
};
const std::vector<const char*> kWallAboveLeft = {
    "            ",
    "            ",
    "            ",
    "     #      ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
};
const std::vector<const char*> kWallBelow = {
    "            ",
    "            ",
    "            ",
    "            ",
    "            ",
    "      #     ",
    "            ",
    "            ",
    "            ",
    "            ",
};

// The sideways step is tried first and the vertical one from the cell it reached: with a wall on
// 41, the enemy goes from 54 to 53, is blocked there and walks. A blocked sideways step followed
// by a free vertical one stays in pursuit, as from 54 to 42. With both free the tick moves
// diagonally, 54 - 1 - 12 = 41 or 54 + 1 + 12 = 67.
INSTANTIATE_TEST_SUITE_P(Cases, Pursuit,
    testing::Values(PursuitCase { "same row to the left, wall left: random walk", kWallLeft, 50, 54, 54, true },
        PursuitCase { "up-left, floor left, wall above it: moves left, then walks", kWallAboveLeft, 1, 54, 53, true },
        PursuitCase { "up-left, wall left, floor above: up only, stays in pursuit", kWallLeft, 1, 54, 42, false },
        PursuitCase { "up-left, both free: diagonal", kFree, 1, 54, 41, false },
        PursuitCase { "down-right, both free: diagonal", kFree, 118, 54, 67, false },
        PursuitCase { "same column below, wall below: random walk", kWallBelow, 114, 54, 54, true },
        PursuitCase { "down-left, wall left, floor below: down only, stays in pursuit", kWallLeft, 108, 54, 66, false },
        PursuitCase { "same cell: nothing applies", kFree, 54, 54, 54, false }),
    CaseNameOfWhat());

// The wall on 53 stands between the enemy on 54 and the player on 50 in the same row, so the first
// pursuit tick always starts a random walk.
const std::string kOpenLevel = levelBytes(
    {
        "            ",
        "            ",
        " .          ",
        "            ",
        "     #      ",
        "            ",
        "            ",
        "            ",
        "            ",
        "            ",
    },
    50, 54);

TEST_F(EnemyTest, ARandomEpisodeIsThreeAttemptsThenPursuit)
{
    startLevel(kOpenLevel);
    form.GEGNAHH_Timer();
    ASSERT_TRUE(form.TimerBRUUTZI.Enabled());
    // Draws 0.3, 0.8, 0.6 give right, down, up.
    random.draws = { 0.3, 0.8, 0.6 };
    // The walk goes from 54 right to 55, down to 67 and up to 55 again. The third attempt is the
    // one that switches the timers back.
    form.TimerBRUUTZI_Timer();
    EXPECT_EQ(form.GegnerPos, 55);
    EXPECT_EQ(form.ZufallsSchritte, 1);
    form.TimerBRUUTZI_Timer();
    EXPECT_EQ(form.GegnerPos, 67);
    EXPECT_TRUE(form.TimerBRUUTZI.Enabled());
    EXPECT_FALSE(form.GEGNAHH.Enabled());
    form.TimerBRUUTZI_Timer();
    EXPECT_EQ(form.GegnerPos, 55);
    EXPECT_EQ(form.ZufallsSchritte, 3);
    EXPECT_FALSE(form.TimerBRUUTZI.Enabled());
    EXPECT_TRUE(form.GEGNAHH.Enabled());
}

TEST_F(EnemyTest, ARandomStepOffTheBoardOrIntoAWallIsLost)
{
    const std::string level = levelBytes(
        {
            "            ",
            "#           ",
            "            ",
            "            ",
            "            ",
            "            ",
            "            ",
            "            ",
            "            ",
            "           #",
        },
        118, 0);
    startLevel(level);
    form.TimerBRUUTZI.setEnabled(true);
    form.ZufallsSchritte = 0;
    random.draws = { 0.0, 0.5, 0.99 }; // left off the board, up off the board, down into the wall
    for (int i = 0; i < 3; ++i)
        form.TimerBRUUTZI_Timer();
    EXPECT_EQ(form.GegnerPos, 0);
    EXPECT_EQ(cellUnder(form.Image1), 0);
    // Lost steps count as attempts. Otherwise an enemy stuck in a corner could stay in its random
    // walk far longer than three ticks.
    EXPECT_EQ(form.ZufallsSchritte, 3);
    EXPECT_TRUE(form.GEGNAHH.Enabled());
}

TEST_F(EnemyTest, TheEnemyWalksOverDotsAndLeavesThem)
{
    const std::string level = levelBytes(
        {
            "            ",
            "            ",
            "            ",
            "            ",
            ".   ..      ",
            "            ",
            "            ",
            "            ",
            "            ",
            "            ",
        },
        49, 54);
    startLevel(level);
    form.GEGNAHH_Timer();
    EXPECT_EQ(form.GegnerPos, 53);
    form.GEGNAHH_Timer();
    EXPECT_EQ(form.GegnerPos, 52);
    // The enemy has left 53 and still stands on 52; both must keep their dot, in the cell data as
    // well as in the picture.
    for (int cell : { 52, 53 }) {
        EXPECT_EQ(form.Feld[cell], "P");
        EXPECT_EQ(pictureName(form.bild1[cell].Picture), "punkt.bmp");
    }
    EXPECT_EQ(form.PunkteLEFT, "3");
}

TEST_F(EnemyTest, TheEnemyEntersCellsOfNoKindThePlayerCannot)
{
    const std::string level = levelBytes(
        {
            "            ",
            "            ",
            "            ",
            "            ",
            "    ?       ",
            "            ",
            "            ",
            "            ",
            "            ",
            "            ",
        },
        53, 51);
    startLevel(level);
    form.GEGNAHH_Timer();
    EXPECT_EQ(form.GegnerPos, 52);
    // The player now tries to go left from 53 into the same cell 52 that the enemy has just
    // entered, and is held back.
    form.Form_KeyDown(37, 0);
    form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, 53);
}

// Player on 52 with a dot to its left, the enemy two cells to its right.
const std::string kMeeting = levelBytes(
    {
        ".           ",
        "            ",
        "            ",
        "            ",
        "   .        ",
        "            ",
        "            ",
        "            ",
        "            ",
        "            ",
    },
    52, 54);

// Holds a handler as a member pointer, so the same test body can run with each of the timers.
struct TickCase {
    const char* timer;
    void (game::Form1::*tick)();
};

void PrintTo(const TickCase& c, std::ostream* out) { *out << c.timer; }

// The handlers that look for a meeting. The clock's tick is not in the list, as it moves no
// figure.
const auto kMovementTicks = testing::Values(TickCase { "TimerMove", &game::Form1::TimerMove_Timer },
    TickCase { "GEGNAHH", &game::Form1::GEGNAHH_Timer }, TickCase { "TimerBRUUTZI", &game::Form1::TimerBRUUTZI_Timer });
// Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string timerName(const testing::TestParamInfo<TickCase>& info) { return info.param.timer; }

class Meeting : public EnemyTest, public testing::WithParamInterface<TickCase> { };

TEST_P(Meeting, IsCaughtByTheNextMovementTickWhichRestartsTheSameLevel)
{
    // A level other than the first is used, so a restart of the same level can be told from a new
    // game, which would go back to Level1.lvl.
    writeFile("level2.lvl", kMeeting);
    form.LevelDatei = "level2.lvl";
    form.LevelLoad();
    form.Form_KeyDown(37, 0);
    form.TimerMove_Timer();
    ASSERT_EQ(form.SpielerPos, 51);
    ASSERT_EQ(form.PunkteLEFT, "1");
    // Left would spoil the check: the move tick restarts the level and then steps at once, from 52
    // onto the dot on 51, which would leave one dot instead of two. Down leads to an empty cell.
    form.Form_KeyDown(40, 0); // the wall of the board's bottom is far: keep the direction for later
    // Three steps, 54 to 53, 52 and 51. The last one puts the enemy on the player without a
    // restart, because the check comes before the step; the meeting waits for the next tick.
    pursuitTicks(3);
    ASSERT_EQ(form.GegnerPos, 51);
    // Moves the clock off zero, so that its reset by the restart can be seen.
    form.TimerZeit_Timer();
    form.TimerBRUUTZI.setEnabled(true);

    // Forgets the pictures of the first load, so the count below belongs to the restart alone.
    pictures.loaded.clear();
    ((form).*GetParam().tick)();
    EXPECT_EQ(pictures.loaded.size(), 2u) << "the level was loaded again: its two picture files once each";
    EXPECT_EQ(form.LevelDatei, "level2.lvl");
    EXPECT_EQ(form.LevelCount, "2");
    EXPECT_EQ(form.Zeit, "0 : 00");
    EXPECT_EQ(form.PunkteLEFT, "2");
    EXPECT_EQ(form.Feld[51], "P");
    // A restart keeps the direction last chosen; only the board, the figures, the dots and the
    // clock begin anew.
    EXPECT_EQ(form.Richtung, "Runter");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(form.TimerMove.Enabled());
    EXPECT_TRUE(form.TimerZeit.Enabled());
}

INSTANTIATE_TEST_SUITE_P(ByEachTimer, Meeting, kMovementTicks, timerName);

TEST_F(EnemyTest, AfterARestartThePlayerStepsFromItsStartInTheSameTick)
{
    startLevel(kMeeting);
    // Puts the enemy on the player's start. The tick reloads the level, which sends the enemy back
    // to 54, and then carries out the player's step to 51, eating the dot there.
    form.GegnerPos = 52;
    form.Image1.Left = board::cellLeft(52);
    form.Image1.Top = board::cellTop(52);
    form.Form_KeyDown(37, 0);
    form.TimerMove_Timer();
    EXPECT_EQ(form.GegnerPos, 54);
    EXPECT_EQ(form.SpielerPos, 51);
    EXPECT_EQ(form.PunkteLEFT, "1");
}

TEST_F(EnemyTest, EqualStartsRestartAtEveryTick)
{
    const std::string level
        = levelBytes({ ".           ", "            ", "            ", "            ", "            ", "            ",
                         "            ", "            ", "            ", "            " },
            30, 30);
    startLevel(level);
    for (int tick = 0; tick < 3; ++tick) {
        // Cleared in each round, so two pictures mean one load per tick: the reload puts both
        // figures on 30 again, and the tick does not check a second time.
        pictures.loaded.clear();
        form.GEGNAHH_Timer();
        EXPECT_EQ(pictures.loaded.size(), 2u) << "a load, with its two picture files";
    }
}

TEST_F(EnemyTest, ACollisionWithNoLevelNameRestartsTheFirstLevel)
{
    writeFile("Level1.lvl", kMeeting);
    // No level has been loaded here; the equal positions are set by hand and the check is called
    // directly.
    form.SpielerPos = 3;
    form.GegnerPos = 3;
    form.testposgleich();
    EXPECT_EQ(form.LevelDatei, "Level1.lvl");
    EXPECT_EQ(form.LevelCount, "1");
}

TEST_F(EnemyTest, SpielNeuDuringARandomWalkLetsBothEnemyTimersRun)
{
    startLevel(kOpenLevel);
    form.GEGNAHH_Timer();
    ASSERT_TRUE(form.TimerBRUUTZI.Enabled());
    // Loading turns pursuit on but leaves a running random walk alone, so both timers run until
    // the walk has used up its three attempts.
    form.Spielneu_Click();
    EXPECT_TRUE(form.GEGNAHH.Enabled());
    EXPECT_TRUE(form.TimerBRUUTZI.Enabled());
    random.draws = { 0.3, 0.3, 0.3 };
    form.TimerBRUUTZI_Timer();
    form.TimerBRUUTZI_Timer();
    form.TimerBRUUTZI_Timer();
    EXPECT_FALSE(form.TimerBRUUTZI.Enabled());
    EXPECT_TRUE(form.GEGNAHH.Enabled());
}

TEST_F(EnemyTest, FiguresOffTheBoardNeitherMoveNorMeet)
{
    // The two positions are the last twelve bytes, six each: a space, two digits, a space and the
    // line end. They are replaced by the ends of the signed 16-bit range, the minus sign taking
    // the place of the leading space.
    const std::string bytes = kOpenLevel.substr(0, kOpenLevel.size() - 12) + "-32768 \r\n 32767 \r\n";
    startLevel(bytes);
    const double left = form.Image1.Left;
    // One draw from each quarter of the range, so a step is tried in four directions. The handlers
    // are called directly and run whether or not their timer is on.
    random.draws = { 0.1, 0.4, 0.6, 0.9 };
    form.TimerBRUUTZI.setEnabled(true);
    for (int i = 0; i < 4; ++i) {
        form.GEGNAHH_Timer();
        form.TimerBRUUTZI_Timer();
        form.TimerMove_Timer();
    }
    EXPECT_EQ(form.GegnerPos, 32767);
    EXPECT_EQ(form.SpielerPos, -32768);
    EXPECT_EQ(form.Image1.Left, left);
}

class FailedRestart : public EnemyTest, public testing::WithParamInterface<TickCase> { };

// The level file is gone when the figures meet: whichever tick finds them,
// nothing moves and no timer runs again until the next Spiel, Neu.
TEST_P(FailedRestart, StopsEveryTimerAndTheRestOfTheTick)
{
    startLevel(kOpenLevel);
    form.GEGNAHH_Timer();
    ASSERT_TRUE(form.TimerBRUUTZI.Enabled()) << "the enemy walks at random";
    // With two attempts counted, a random step that still ran would be the third and would turn
    // the pursuit timer on again.
    form.ZufallsSchritte = 2; // this random step would hand back to pursuit
    // Gives the move tick a step to take as well: if it went on after the failed load, the player
    // would end on 55.
    form.Form_KeyDown(39, 0);
    form.SpielerPos = form.GegnerPos;
    form.Typ.Left = form.Image1.Left;
    form.Typ.Top = form.Image1.Top;
    std::filesystem::remove(data / "Level1.lvl");
    random.draws = { 0.3 }; // a step right, if it were taken

    ((form).*GetParam().tick)();
    // The single box is the report of the failed load; it must not come twice within one tick.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(timersOn().empty()) << testing::PrintToString(timersOn());
    EXPECT_EQ(form.SpielerPos, 54);
    EXPECT_EQ(form.GegnerPos, 54);
    EXPECT_EQ(cellUnder(form.Typ), 54);
    EXPECT_EQ(cellUnder(form.Image1), 54);
}

INSTANTIATE_TEST_SUITE_P(ByEachTimer, FailedRestart, kMovementTicks, timerName);

TEST(SystemRandom, DrawsFillTheWholeRangeEvenly)
{
    game::SystemRandom random;
    constexpr int kDraws = 20000;
    std::array<int, 4> quarters {};
    for (int i = 0; i < kDraws; ++i) {
        const double draw = random.next();
        ASSERT_GE(draw, 0.0);
        // Also guards the index below: a draw of 1.0 would give 4, one past the end of the array.
        ASSERT_LT(draw, 1.0);
        ++quarters[static_cast<std::size_t>(draw * 4)];
    }
    // Each direction expects 5000 draws; 4000 lies some 30 standard deviations below.
    for (int count : quarters)
        EXPECT_GT(count, 4000) << testing::PrintToString(quarters);
}

} // namespace
} // namespace gametest
