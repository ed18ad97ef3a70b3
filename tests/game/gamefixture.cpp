/*
 * Turns boards drawn as text into level file bytes and sets up a form that plays them from a
 * temporary data folder, with fakes for pictures, dialogs, sound and random numbers. A test hands
 * the bytes to startLevel, which writes the file and starts the game. From then on the test calls
 * the form's timer handlers itself and reads the outcome from the form, cellUnder and timersOn.
 */
#include "tests/game/gamefixture.h"

#include <fstream>
#include <stdexcept>

namespace gametest {

std::string levelBytes(std::initializer_list<const char*> rows, int playerStart, int enemyStart)
{
    if (rows.size() != board::kRows)
        throw std::invalid_argument("a board has ten rows");
    levelfile::TileNames names;
    int i = 0;
    for (const char* row : rows) {
        for (int column = 0; column < board::kColumns; ++column, ++i) {
            // A row that is too short ends in its null character, which falls to the default and
            // throws; characters past the twelfth are ignored.
            switch (row[column]) {
            case '#':
                names[i] = "wand.bmp";
                break;
            case '.':
                names[i] = "punkt.bmp";
                break;
            case ' ':
                names[i] = "boden.bmp";
                break;
            case '?':
                names[i] = "stein.bmp";
                break;
            default:
                throw std::invalid_argument("unknown cell character");
            }
        }
    }
    return levelfile::levelFileBytes(
        names, static_cast<std::int16_t>(playerStart), static_cast<std::int16_t>(enemyStart));
}

GameTest::GameTest()
    : data(program.path() / "data")
    , form(game::Platform { pictures, dialogs, sound, random, [this] { ++endRequests; }, &report }, program.path())
{
    std::filesystem::create_directory(data);
    for (const char* name :
        { "wand.bmp", "punkt.bmp", "boden.bmp", "stein.bmp", "links.ICO", "rechts.ICO", "hoch.ICO", "runter.ICO" })
        writeFile(name, kFakeBitmap);
    writeFile("punkte.wav", "RIFF");
    form.Form_Load();
}

void GameTest::writeFile(std::string_view name, std::string_view bytes) const
{
    // Binary mode keeps "\r\n" as given, and the stream closes on return, so the form then finds
    // the whole file.
    std::ofstream out(data / std::string(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

void GameTest::startLevel(const std::string& bytes)
{
    writeFile("Level1.lvl", bytes);
    form.Spielneu_Click();
}

void GameTest::pursuitTicks(int count)
{
    for (int i = 0; i < count; ++i)
        form.GEGNAHH_Timer();
}

int GameTest::cellUnder(const game::Image& sprite)
{
    // Both coordinates must match exactly; whether the sprite is visible plays no part.
    for (int i = 0; i < board::kCells; ++i)
        if (sprite.Left == board::cellLeft(i) && sprite.Top == board::cellTop(i))
            return i;
    return -1;
}

std::vector<std::string> GameTest::timersOn() const
{
    // The names come in a fixed order, so tests can compare whole lists.
    std::vector<std::string> on;
    if (form.TimerZeit.Enabled())
        on.push_back("TimerZeit");
    if (form.TimerMove.Enabled())
        on.push_back("TimerMove");
    if (form.GEGNAHH.Enabled())
        on.push_back("GEGNAHH");
    if (form.TimerBRUUTZI.Enabled())
        on.push_back("TimerBRUUTZI");
    return on;
}

} // namespace gametest
