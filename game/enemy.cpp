/*
 * Moves the enemy by two timers that take turns: GEGNAHH pursues the player and TimerBRUUTZI walks
 * at random. Each tick first asks testposgleich() whether the figures have met, which stops both
 * timers and loads the level again.
 */
#include "common/rules/moves.h"
#include "game/form1.h"

namespace game {

void Form1::enemyStep(rules::Way way)
{
    if (board::onBoard(GegnerPos))
        moveFigure(Image1, GegnerPos, rules::enemyStep(maze_, GegnerPos, way));
}

void Form1::GEGNAHH_Timer()
{
    // After a meeting the tick goes on only if LevelLoad() returned true.
    if (!testposgleich())
        return;
    if (!board::onBoard(SpielerPos) || !board::onBoard(GegnerPos))
        return;
    const rules::Enemy after = rules::pursuitTick(maze_, SpielerPos, { rules::Enemy::kPursuit, GegnerPos });
    moveFigure(Image1, GegnerPos, after.cell);
    if (!after.hunts()) {
        GEGNAHH.setEnabled(false);
        TimerBRUUTZI.setEnabled(true);
        // The walk counts its ticks from zero each time the pursuit gives way to it.
        ZufallsSchritte = 0;
    }
}

void Form1::TimerBRUUTZI_Timer()
{
    if (!testposgleich())
        return;
    const int way = rules::randomWay(platform_.random.next());
    if (way != rules::kNowhere)
        enemyStep(static_cast<rules::Way>(way));
    // Tested after the step and before the increment, so the tick that ends the walk still moves
    // the enemy. A tick whose way is kNowhere counts too.
    if (rules::endsWalk(ZufallsSchritte)) {
        TimerBRUUTZI.setEnabled(false);
        GEGNAHH.setEnabled(true);
    }
    ++ZufallsSchritte;
}

bool Form1::testposgleich()
{
    if (!rules::meet(SpielerPos, GegnerPos))
        return true;
    GEGNAHH.setEnabled(false);
    TimerBRUUTZI.setEnabled(false);
    if (LevelDatei.empty())
        LevelDatei = "Level1.lvl";
    return LevelLoad();
}

} // namespace game
