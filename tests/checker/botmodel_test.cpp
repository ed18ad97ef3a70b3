#include <gtest/gtest.h>

#include "enemymodel.h"
#include "fakes.h"
#include "form1.h"
#include "headlessgame.h"
#include "levelwriter.h"
#include "tempfolder.h"

namespace {

const std::filesystem::path kShippedData = KNABBEL_DATA_DIR;

class Quiet : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { }
};

class FixedDraw : public game::RandomSource {
public:
    double next() override { return value; }
    double value = 0;
};

// The bot's picture of the enemy must be the game's own: for every pair of
// cells on a shipped board, one pursuit tick and each random step end where
// the game's ticks end, in the same mode.
TEST(BotModel, AgreesWithTheGameOnEveryPairOfCells)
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
    const checker::Maze maze = checker::Maze::fromKinds(form.Feld);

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
            const checker::EnemyState predicted = checker::pursuitTick(maze, player, { -1, static_cast<short>(enemy) });
            ASSERT_EQ(predicted.cell, form.GegnerPos) << "player " << player << ", enemy " << enemy;
            ASSERT_EQ(predicted.walk >= 0, form.TimerBRUUTZI.Enabled()) << "player " << player << ", enemy " << enemy;
            blockedTicks += predicted.walk >= 0;

            for (int way = 0; way < checker::kWays; ++way) {
                place(player, enemy);
                form.GEGNAHH.setEnabled(false);
                form.TimerBRUUTZI.setEnabled(true);
                form.ZufallsSchritte = static_cast<std::int16_t>(way % 3);
                random.value = (way + 0.5) / 4;
                form.TimerBRUUTZI_Timer();
                const checker::EnemyState step = checker::randomTick(
                    maze, { static_cast<std::int8_t>(way % 3), static_cast<short>(enemy) }, checker::Way(way));
                ASSERT_EQ(step.cell, form.GegnerPos) << "enemy " << enemy << ", way " << way;
                ASSERT_EQ(step.walk < 0, form.GEGNAHH.Enabled()) << "enemy " << enemy << ", way " << way;
            }
        }
    }
    // The board must have walls that block the pursuit, or half the rule went untested.
    EXPECT_GT(blockedTicks, 100);
}

} // namespace

namespace {

// Stands still: the bot presses no key.
class Idle : public checker::Bot {
public:
    int chooseWay(const checker::Situation&) override { return checker::kNowhere; }
};

// The player waits below a wall; the enemy, straight above it, is blocked at
// its first pursuit tick. The timers must fire as the window's do: the
// player's tick first in every 300 ms, the random walk started inside a
// pursuit tick after the player's next tick, pursuit back after three steps,
// the clock once a second.
TEST(HeadlessGame, FiresTheTimersInTheWindowsOrder)
{
    TempFolder folder;
    levelfile::TileNames names;
    names.fill("boden.bmp");
    names[0] = "punkt.bmp";
    for (int cell = 24; cell < 36; ++cell)
        names[cell] = "wand.bmp";
    for (const char* picture : { "boden.bmp", "punkt.bmp", "wand.bmp" })
        std::filesystem::copy_file(kShippedData / picture, folder.path() / picture);
    const auto file = folder.write("Level1.lvl", levelfile::levelFileBytes(names, 100, 16));

    checker::HeadlessGame game(file, 1);
    std::vector<std::string> ticks;
    game.onTick = [&](std::string_view timer, std::int64_t ms) {
        ticks.push_back(std::to_string(ms) + " " + std::string(timer));
    };
    Idle idle;
    const checker::GameOutcome outcome = game.play(idle, 1500);
    EXPECT_FALSE(outcome.won);
    const std::vector<std::string> expected { "300 TimerMove", "300 GEGNAHH", "600 TimerMove", "600 TimerBRUUTZI",
        "900 TimerMove", "900 TimerBRUUTZI", "1000 TimerZeit", "1200 TimerMove", "1200 TimerBRUUTZI", "1500 TimerMove",
        "1500 GEGNAHH" };
    EXPECT_EQ(ticks, expected);
}

} // namespace
