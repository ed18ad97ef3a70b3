/*
 * Reads the same level bytes twice, in one call and then field by field, and adds a finding for
 * each way the two differ. If a level came out and has plain names and both start cells, it is
 * written back to bytes and read once more, which must give the same fields. Findings gather in
 * one list that the caller gets at whichever return is reached.
 */
#include "fuzz/readercheck.h"

#include "common/levelreader.h"
#include "common/levelwriter.h"

namespace robustness {
namespace {

// A name the writer puts down byte for byte and the reader gives back as it is.
bool isPlain(std::string_view name)
{
    // The empty test comes first because front() needs a character; an empty name counts as plain.
    // A blank, tab or quote matters only in first place, a comma or line break at any position.
    if (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.front() == '"'))
        return false;
    return name.find_first_of(",\r\n") == std::string_view::npos;
}

} // namespace

std::vector<std::string> checkReader(std::string_view levelBytes)
{
    std::vector<std::string> findings;
    levelfile::ByteStream whole(levelBytes);
    const std::optional<levelfile::LevelFields> level = levelfile::readLevel(whole);

    levelfile::ByteStream again(levelBytes);
    levelfile::FieldReader reader(again);
    for (int i = 0; i < board::kCells; ++i) {
        const std::optional<std::string> name = reader.readText();
        if (name && name->size() > levelfile::kMaxFieldBytes)
            findings.push_back("field " + std::to_string(i) + " of " + std::to_string(name->size()) + " bytes");
        if (level && level->names[i] != name)
            findings.push_back("field " + std::to_string(i) + " differs read at once and one by one");
    }
    // The two start cells come after the names in the stream, so they can be read only once the
    // loop has taken all kCells fields.
    const std::optional<std::int16_t> player = reader.readNumber();
    const std::optional<std::int16_t> enemy = reader.readNumber();
    // The two flags must be opposites. Both true is a level despite an overrun field, both false a
    // refusal without one.
    if (level.has_value() == reader.overrun())
        findings.push_back("a level and an overrun field at once, or neither");
    if (!level)
        return findings;
    if (level->playerStart != player || level->enemyStart != enemy)
        findings.push_back("the start cells differ read at once and one by one");

    levelfile::TileNames names;
    for (int i = 0; i < board::kCells; ++i) {
        // Names that are absent or not plain end the check with the findings so far, since only
        // plain names must survive the round trip.
        if (!level->names[i] || !isPlain(*level->names[i]))
            return findings;
        names[i] = *level->names[i];
    }
    if (!player || !enemy)
        return findings;
    const std::string written = levelfile::levelFileBytes(names, *player, *enemy);
    levelfile::ByteStream back(written);
    const std::optional<levelfile::LevelFields> reread = levelfile::readLevel(back);
    if (!reread || reread->names != level->names || reread->playerStart != player || reread->enemyStart != enemy)
        findings.push_back("the level as the editor writes it reads back otherwise");
    return findings;
}

} // namespace robustness
