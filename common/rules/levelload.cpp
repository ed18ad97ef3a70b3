/*
 * Lays a level's tile names over the board's earlier kinds and counts its dots; each function
 * works on values and keeps no state between calls.
 */
#include "common/rules/levelload.h"

namespace rules {

LoadedLevel loadLevel(const levelfile::LevelFields& fields, const Kinds& before)
{
    LoadedLevel level;
    std::string tile;
    for (int i = 0; i < board::kCells; ++i) {
        // With "punkt.bmp", an unread field, then "wand.bmp", the cells get punkt, punkt, wand,
        // since tile outlives each pass.
        if (fields.names[i])
            tile = *fields.names[i];
        level.tiles[i] = tile;
    }
    level.kinds = kindsAfterLoad(level.tiles, before);
    for (const std::string& name : level.tiles)
        level.dots += name == kDotTile;
    level.player = fields.playerStart;
    level.enemy = fields.enemyStart;
    return level;
}

Kinds kindsAfterLoad(const TileNames& tiles, const Kinds& before)
{
    Kinds kinds = before;
    // A name without a kind writes nothing, so H stays H under it.
    for (int i = 0; i < board::kCells; ++i)
        if (const std::optional<std::string_view> kind = kindOfTile(tiles[i]))
            kinds[i] = *kind;
    return kinds;
}

Kinds kindsAfterWin(Kinds kinds)
{
    for (std::string& kind : kinds)
        if (kind == kDot)
            kind = kFloor;
    return kinds;
}

} // namespace rules
