#include "game/form1.h"

namespace game {

void Form1::enemyStep(const Direction& direction)
{
    if (!board::onBoard(GegnerPos))
        return;
    double& position = direction.axis == Axis::Left ? Image1.Left : Image1.Top;
    if (position == direction.edge)
        return;
    const int neighbour = GegnerPos + direction.indexOffset;
    if (!board::onBoard(neighbour) || Feld[neighbour] == "H")
        return;
    position += direction.delta;
    GegnerPos = static_cast<std::int16_t>(neighbour);
}

bool Form1::pursue(const Direction& direction)
{
    const int neighbour = GegnerPos + direction.indexOffset;
    if (!board::onBoard(neighbour) || Feld[neighbour] == "H")
        return false;
    enemyStep(direction);
    return true;
}

void Form1::GEGNAHH_Timer()
{
    if (!testposgleich())
        return;
    if (!board::onBoard(SpielerPos) || !board::onBoard(GegnerPos))
        return;
    // Each test reads the enemy's cell as the previous move left it, so one
    // tick moves at most one cell each way; the last test that applied
    // decides whether the way was blocked.
    bool blocked = false;
    if (bild1[SpielerPos].Left < bild1[GegnerPos].Left)
        blocked = !pursue(kLinks);
    if (bild1[SpielerPos].Left > bild1[GegnerPos].Left)
        blocked = !pursue(kRechts);
    if (bild1[SpielerPos].Top < bild1[GegnerPos].Top)
        blocked = !pursue(kHoch);
    if (bild1[SpielerPos].Top > bild1[GegnerPos].Top)
        blocked = !pursue(kRunter);
    if (blocked) {
        GEGNAHH.setEnabled(false);
        TimerBRUUTZI.setEnabled(true);
        ZufallsSchritte = 0;
    }
}

void Form1::TimerBRUUTZI_Timer()
{
    if (!testposgleich())
        return;
    const int draw = static_cast<int>(platform_.random.next() * 4) + 1;
    switch (draw) {
    case 1:
        linksg();
        break;
    case 2:
        rechtsg();
        break;
    case 3:
        hochg();
        break;
    case 4:
        runterg();
        break;
    default:
        break;
    }
    if (ZufallsSchritte == 2) {
        TimerBRUUTZI.setEnabled(false);
        GEGNAHH.setEnabled(true);
    }
    ++ZufallsSchritte;
}

bool Form1::testposgleich()
{
    // A figure off the board meets no one.
    if (!board::onBoard(SpielerPos) || !board::onBoard(GegnerPos))
        return true;
    if (bild1[SpielerPos].Top != bild1[GegnerPos].Top || bild1[SpielerPos].Left != bild1[GegnerPos].Left)
        return true;
    GEGNAHH.setEnabled(false);
    TimerBRUUTZI.setEnabled(false);
    if (LevelDatei.empty())
        LevelDatei = "Level1.lvl";
    return LevelLoad();
}

} // namespace game
