#include "editor/form1.h"

#include <algorithm>

#include "common/levelreader.h"
#include "common/levelwriter.h"
#include "common/rules/levelload.h"
#include "common/rules/startfaults.h"

namespace editor {

void Form1::Probespielen_Click()
{
    std::vector<std::string> why = probeObstacles();
    std::optional<levelfile::LevelFields> level;
    if (why.empty()) {
        // Read back from the bytes a save would write, so the game gets what
        // it would read from the saved file.
        const std::string bytes = levelfile::levelFileBytes(Feldbild, SpielerPos, GegnerPos);
        levelfile::ByteStream written(bytes);
        level = levelfile::readLevel(written);
        if (!level)
            why.emplace_back("Ein Bildname ist zu lang für eine Leveldatei.");
    }
    if (!why.empty()) {
        std::string text = "So lässt sich das Level nicht probespielen:\n";
        for (const std::string& reason : why)
            text += "\n• " + reason;
        platform_.dialogs.messageBox(text, boxstyle::kWarning);
        return;
    }
    // An emptied name box plays under the name the editor starts with, so the
    // Level caption does not change when a collision restarts the board.
    if (platform_.probe)
        platform_.probe->play(Levelname.empty() ? "Level1.lvl" : Levelname, *level, DatenPfad);
}

std::vector<std::string> Form1::editorFaults() const
{
    std::vector<std::string> why;
    if (std::optional<std::string> tile = unwritableTile())
        why.push_back(std::move(*tile));
    if (!standsOn(pos, SpielerPos))
        why.emplace_back("Der Spieler hat keine Startposition auf dem Brett (Setzen → Spielerposition).");
    if (!standsOn(Geg, GegnerPos))
        why.emplace_back("Der Gegner hat keine Startposition auf dem Brett (Setzen → Gegnerposition).");
    return why;
}

std::vector<std::string> Form1::probeObstacles() const
{
    std::vector<std::string> why = editorFaults();
    const bool playerPlaced = standsOn(pos, SpielerPos);
    const bool enemyPlaced = standsOn(Geg, GegnerPos);
    // Asked of the rules, on the kinds the game would give these tiles.
    const rules::Kinds kinds = rules::kindsAfterLoad(Feldbild);
    const rules::StartFaults starts = rules::startFaults(kinds, SpielerPos, GegnerPos);
    if (playerPlaced && starts.playerCannotMove)
        why.emplace_back("Die Startposition des Spielers liegt weder auf Boden noch auf einem Punkt.");
    if (enemyPlaced && starts.enemyOnWall)
        why.emplace_back("Die Gegnerposition liegt auf einer Wand.");
    if (playerPlaced && enemyPlaced && starts.sameCell)
        why.emplace_back("Spieler und Gegner starten auf demselben Feld: das Level finge immer wieder von vorn an.");
    if (std::find(kinds.begin(), kinds.end(), rules::kDot) == kinds.end())
        why.emplace_back("Auf dem Brett liegt kein Punkt: das Level ließe sich nie gewinnen.");
    return why;
}

bool Form1::standsOn(const Image& marker, std::int16_t start) const
{
    return board::onBoard(start) && marker.Left == bild1[start].Left && marker.Top == bild1[start].Top;
}

} // namespace editor
