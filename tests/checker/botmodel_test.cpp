#include <gtest/gtest.h>

#include "enemymodel.h"
#include "fakes.h"
#include "form1.h"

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
    form.DatenPfad = kShippedData;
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
