/*
 * Turns the state of the form into the German phrases that name the parts of the board. The status
 * names put a label before the form's own text, while the cell and figure names rest on
 * cellUnder(), which finds a figure's cell from its position on the window. Nothing is stored, so
 * each call tells the state of that moment.
 */
#include "game/boardparts.h"

#include "common/board.h"
#include "common/qt/paintedparts.h"
#include "common/rules/kinds.h"
#include "game/form1.h"

namespace game {
namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString kindWord(const std::string& kind)
{
    if (kind == rules::kWall)
        return QStringLiteral("Wand");
    if (kind == rules::kDot)
        return QStringLiteral("Punkt");
    if (kind == rules::kFloor)
        return QStringLiteral("Boden");
    // A picture of no known kind in the first level: the monster may enter it, the player not.
    return QStringLiteral("leer");
}

} // namespace

QString clockPartName(const Form1& form) { return QStringLiteral("Zeit: ") + text(form.Zeit); }
QString levelPartName(const Form1& form) { return QStringLiteral("Level: ") + text(form.LevelCount); }
QString dotsPartName(const Form1& form) { return QStringLiteral("verbleibende Punkte: ") + text(form.PunkteLEFT); }

QString cellPartName(const Form1& form, int index)
{
    // index must be a cell of the board, as it goes straight into Feld. Both figures may be added
    // to one cell, the player first: "Boden, Spieler, Monster". A figure without a cell equals no
    // index and adds nothing.
    QString holds = kindWord(form.Feld[static_cast<std::size_t>(index)]);
    if (cellUnder(form.Typ) == index)
        holds += QStringLiteral(", Spieler");
    if (cellUnder(form.Image1) == index)
        holds += QStringLiteral(", Monster");
    return accessibility::cellName(index, holds);
}

QString playerPartName(const Form1& form)
{
    return accessibility::figureName(QStringLiteral("Spieler"), cellUnder(form.Typ));
}
QString enemyPartName(const Form1& form)
{
    return accessibility::figureName(QStringLiteral("Monster"), cellUnder(form.Image1));
}

std::optional<int> cellUnder(const Image& figure)
{
    // The position alone does not decide: Form1 sets the player at the board's origin while it is
    // still hidden.
    if (!figure.Visible)
        return std::nullopt;
    return board::cellAt(static_cast<int>(figure.Left), static_cast<int>(figure.Top));
}

} // namespace game
