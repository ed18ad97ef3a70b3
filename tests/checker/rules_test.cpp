#include <gtest/gtest.h>

#include "checker/headlessgame.h"
#include "checker/plannerbot.h"
#include "checker/playtest.h"
#include "game/form1.h"
#include "tests/checker/formgame.h"
#include "tests/checker/levelvariants.h"
#include "tests/support/casename.h"
#include "tests/support/fakes.h"
#include "tests/support/tempfolder.h"

namespace {

class Quiet : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { }
};

class FixedDraw : public game::RandomSource {
public:
    double next() override { return value; }
    double value = 0;
};

// The bots look ahead with the rules' enemy ticks, and Form1 forwards its
// own to them: for every pair of cells on a shipped board, one pursuit tick
// and each random step leave the enemy's cell, its sprite and the timers
// where the rules put the enemy, in the same mode.
TEST(EnemyTicks, Form1ForwardsThemToTheRulesOnEveryPairOfCells)
{
    FakePictureLoader pictures;
    FakeDialogs dialogs;
    Quiet sound;
    FixedDraw random;
    game::Form1 form(game::Platform { pictures, dialogs, sound, random, {} }, kShippedData.parent_path());
    form.Form_Load();
    form.DatenPfad = datafolder::DataFolder(kShippedData);
    form.LevelDatei = "level4.lvl";
    form.LevelLoad();
    const rules::Maze maze = rules::Maze::of(form.Feld);

    const auto place = [&](int player, int enemy) {
        form.SpielerPos = static_cast<std::int16_t>(player);
        form.GegnerPos = static_cast<std::int16_t>(enemy);
        form.Typ.Left = board::cellLeft(player);
        form.Typ.Top = board::cellTop(player);
        form.Image1.Left = board::cellLeft(enemy);
        form.Image1.Top = board::cellTop(enemy);
    };
    int blockedTicks = 0;
    for (int player = 0; player < board::kCells; ++player) {
        for (int enemy = 0; enemy < board::kCells; ++enemy) {
            if (player == enemy || form.Feld[enemy] == "H")
                continue;
            place(player, enemy);
            form.TimerBRUUTZI.setEnabled(false);
            form.GEGNAHH.setEnabled(true);
            form.GEGNAHH_Timer();
            const rules::Enemy predicted = rules::pursuitTick(maze, player, { -1, static_cast<short>(enemy) });
            ASSERT_EQ(predicted.cell, form.GegnerPos) << "player " << player << ", enemy " << enemy;
            ASSERT_EQ(
                board::cellAt(static_cast<int>(form.Image1.Left), static_cast<int>(form.Image1.Top)), predicted.cell);
            ASSERT_EQ(predicted.walk >= 0, form.TimerBRUUTZI.Enabled()) << "player " << player << ", enemy " << enemy;
            blockedTicks += predicted.walk >= 0;

            for (int way = 0; way < rules::kWays; ++way) {
                place(player, enemy);
                form.GEGNAHH.setEnabled(false);
                form.TimerBRUUTZI.setEnabled(true);
                form.ZufallsSchritte = static_cast<std::int16_t>(way % 3);
                random.value = (way + 0.5) / 4;
                form.TimerBRUUTZI_Timer();
                const rules::Enemy step = rules::randomTick(
                    maze, { static_cast<std::int8_t>(way % 3), static_cast<short>(enemy) }, rules::Way(way));
                ASSERT_EQ(step.cell, form.GegnerPos) << "enemy " << enemy << ", way " << way;
                ASSERT_EQ(
                    board::cellAt(static_cast<int>(form.Image1.Left), static_cast<int>(form.Image1.Top)), step.cell);
                ASSERT_EQ(step.walk < 0, form.GEGNAHH.Enabled()) << "enemy " << enemy << ", way " << way;
            }
        }
    }
    // The board must have walls that block the pursuit, or half the rule went untested.
    EXPECT_GT(blockedTicks, 100);
}

// Stands still: the bot presses no key.
class Idle : public checker::Bot {
public:
    int chooseWay(const checker::Situation&) override { return rules::kNowhere; }
};

void copyTiles(const TempFolder& folder)
{
    for (const char* picture :
        { "boden.bmp", "punkt.bmp", "wand.bmp", "links.ICO", "rechts.ICO", "hoch.ICO", "runter.ICO" })
        std::filesystem::copy_file(kShippedData / picture, folder.path() / picture);
}

// The player waits below a wall; the enemy, straight above it, is blocked at
// its first pursuit tick. The game's timers fire the player's tick first in
// every 300 ms, the random walk started inside a pursuit tick after the
// player's next tick, pursuit back after three steps, the clock once a second.
TEST(FormGame, FiresTheTimersInTheWindowsOrder)
{
    TempFolder folder;
    copyTiles(folder);
    levelfile::TileNames names = floorWithDots({ 0 });
    for (int cell = 24; cell < 36; ++cell)
        names[cell] = "wand.bmp";
    const auto file = folder.write("Level1.lvl", levelfile::levelFileBytes(names, 100, 16));

    FormGame game(file, 1);
    std::vector<std::string> ticks;
    game.onTimer = [&](std::string_view timer, std::int64_t ms) {
        ticks.push_back(std::to_string(ms) + " " + std::string(timer));
    };
    Idle idle;
    EXPECT_FALSE(game.play(idle, 1500).won());
    const std::vector<std::string> expected { "300 TimerMove", "300 GEGNAHH", "600 TimerMove", "600 TimerBRUUTZI",
        "900 TimerMove", "900 TimerBRUUTZI", "1000 TimerZeit", "1200 TimerMove", "1200 TimerBRUUTZI", "1500 TimerMove",
        "1500 GEGNAHH" };
    EXPECT_EQ(ticks, expected);
}

struct RulesCase {
    std::string what;
    std::string bytes;
    // The kinds the level before left: odd pictures keep them.
    rules::Kinds before;
};

void PrintTo(const RulesCase& row, std::ostream* out) { *out << row.what; }

std::vector<RulesCase> rulesCases()
{
    std::vector<RulesCase> cases;
    for (int number = 1; number <= 10; ++number)
        cases.push_back({ shippedName(number), shippedBytes(number), {} });
    cases.push_back({ "start on a dot", level1StartingOnADot(), {} });

    // Odd pictures: a row of "stein.bmp" is floor by the level before, and a
    // column of them has no kind, which the enemy crosses and the player not.
    levelfile::TileNames names = floorWithDots({ 0, 11, 60, 71, 108, 119 });
    rules::Kinds before;
    for (int cell = 36; cell < 48; ++cell) {
        names[cell] = "stein.bmp";
        before[cell] = "W";
    }
    for (int row = 5; row < 10; ++row)
        names[row * board::kColumns + 6] = "stein.bmp";
    cases.push_back({ "kinds kept from the level before", levelfile::levelFileBytes(names, 13, 66), before });

    levelfile::TileNames walls = floorWithDots({ 1, 2, 3, 50, 90 });
    walls[70] = "wand.bmp";
    walls[5] = "wand.bmp";
    cases.push_back({ "enemy starting on a wall", levelfile::levelFileBytes(walls, 13, 70), {} });
    cases.push_back({ "player starting on a wall", levelfile::levelFileBytes(walls, 5, 100), {} });
    return cases;
}

class HeadlessRules : public testing::TestWithParam<RulesCase> { };

struct Trace {
    std::vector<std::string> ticks;
    void operator()(const checker::Tick& tick)
    {
        ticks.push_back(std::to_string(tick.milliseconds) + " " + std::string(tick.timer) + " "
            + std::to_string(tick.player) + " " + std::to_string(tick.enemy.cell) + "/"
            + std::to_string(tick.enemy.walk));
    }
};

// The checker plays the rules on a schedule of its own, the player's tick
// before the enemy's every 300 ms, for speed and for boards held in memory:
// Form1 on the window's timers must play every tick of every game alike,
// with the same bot and the same dice.
TEST_P(HeadlessRules, PlaysEveryTickAsTheGame)
{
    const RulesCase& row = GetParam();
    TempFolder folder;
    copyTiles(folder);
    std::filesystem::copy_file(kShippedData / "boden.bmp", folder.path() / "stein.bmp");
    const auto file = folder.write("Level1.lvl", row.bytes);
    const rules::Board board = boardOf(row.bytes, row.before);
    const checker::Distances distances(board.maze);
    constexpr int kGames = 6;
    std::size_t compared = 0;
    for (const checker::BotKind kind : { checker::BotKind::Planner, checker::BotKind::Greedy })
        for (int g = 0; g < kGames; ++g) {
            const checker::GameSeeds seeds = checker::gameSeeds(1, kind, g);
            checker::SeededRandom tieDraws(seeds.ties);
            const checker::TieBreak ties(tieDraws);
            checker::PlannerBot planner(ties, distances);
            checker::GreedyBot greedy(ties, distances);
            checker::Bot& bot = kind == checker::BotKind::Planner ? static_cast<checker::Bot&>(planner) : greedy;

            checker::SeededRandom dice(seeds.dice);
            checker::HeadlessGame headless(board, dice);
            Trace headlessTrace;
            headless.onTick = std::ref(headlessTrace);
            const checker::GameOutcome alone = headless.play(bot);

            FormGame real(file, seeds.dice, row.before);
            Trace realTrace;
            real.onTick = std::ref(realTrace);
            const checker::GameOutcome played = real.play(bot);

            ASSERT_EQ(headlessTrace.ticks, realTrace.ticks) << "game " << g;
            EXPECT_EQ(alone.end, played.end);
            EXPECT_EQ(alone.milliseconds, played.milliseconds);
            EXPECT_EQ(alone.caughtAt, played.caughtAt);
            EXPECT_EQ(alone.dotsLeft, played.dotsLeft);
            EXPECT_EQ(alone.steps, played.steps);
            compared += realTrace.ticks.size();
        }
    // Games that all end at once would compare little.
    EXPECT_GT(compared, 100u);
}

INSTANTIATE_TEST_SUITE_P(Levels, HeadlessRules, testing::ValuesIn(rulesCases()), CaseNameOfWhat());

} // namespace
