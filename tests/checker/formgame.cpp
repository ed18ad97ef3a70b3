/*
 * Lets a bot play one level file through Form1, with fakes for pictures, dialogs and sound and
 * with seeded dice. The constructor prepares the form; play loads the level, then follows the
 * virtual clock from timer to timer. It reads the form's own fields around each tick to feed the
 * bot and to tell a catch, a win or the time limit.
 */
#include "tests/checker/formgame.h"

#include <array>

#include "checker/seededrandom.h"
#include "common/datafolder.h"
#include "game/form1.h"
#include "game/virtualclock.h"
#include "tests/support/fakes.h"

namespace {

// Answers every box with OK and notes the one that says the level is won.
class WinWatch : public FakeDialogs {
public:
    int messageBox(const std::string& text, int style) override
    {
        // Once set, the flag stays set whatever box comes next.
        won = won || text == "Level erfolgreich beendet!";
        return FakeDialogs::messageBox(text, style);
    }
    bool won = false;
};

class Silence : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { }
};

int headingOf(std::string_view word)
{
    for (const game::Direction& direction : game::kDirections)
        if (word == direction.word)
            return direction.way;
    return rules::kNowhere;
}

// ZufallsSchritte counts only while TimerBRUUTZI runs; with it off the enemy is in pursuit,
// whatever that field still holds.
rules::Enemy enemyOf(const game::Form1& form)
{
    return { form.TimerBRUUTZI.Enabled() ? static_cast<std::int8_t>(form.ZufallsSchritte) : rules::Enemy::kPursuit,
        form.GegnerPos };
}

} // namespace

// The form stands last: it is built from the members above it and destroyed before them.
struct FormGame::Parts {
    FakePictureLoader pictures;
    WinWatch dialogs;
    Silence sound;
    checker::SeededRandom random;
    game::Form1 form;

    Parts(const std::filesystem::path& levelFile, std::uint64_t seed, const rules::Kinds& before)
        : random(seed)
        , form(game::Platform { pictures, dialogs, sound, random, {} }, levelFile.parent_path())
    {
        form.Form_Load();
        // Set after Form_Load, so nothing it puts in these fields outlasts them.
        form.DatenPfad = datafolder::DataFolder(levelFile.parent_path());
        form.LevelDatei = levelFile.filename().string();
        form.Feld = before;
    }
};

// Made absolute because a bare file name has an empty parent_path, and the data folder is taken
// from there.
FormGame::FormGame(const std::filesystem::path& levelFile, std::uint64_t diceSeed, const rules::Kinds& before)
    : parts_(std::make_unique<Parts>(std::filesystem::absolute(levelFile), diceSeed, before))
{
}

// Defaulted here, where Parts is complete, as unique_ptr needs to delete it.
FormGame::~FormGame() = default;

checker::GameOutcome FormGame::play(checker::Bot& bot, std::int64_t limitMs)
{
    Parts& p = *parts_;
    game::Form1& form = p.form;
    form.LevelLoad();
    game::VirtualClock clock(form);
    const rules::Maze maze = rules::Maze::of(form.Feld);
    std::array<bool, board::kCells> dots {};
    checker::GameOutcome outcome;
    outcome.dotsLeft = std::stoi(form.PunkteLEFT);

    while (const std::optional<game::VirtualClock::Due> due = clock.next()) {
        const std::int64_t now = due->milliseconds;
        // A tick due exactly at limitMs is still played.
        if (now > limitMs)
            break;
        if (onTimer)
            onTimer(due->timer->name, now);
        // The collision test that opens this tick would start the level over.
        if (due->timer->moves() && rules::meet(form.SpielerPos, form.GegnerPos)) {
            outcome.end = checker::GameOutcome::End::Caught;
            outcome.milliseconds = now;
            outcome.caughtAt = form.SpielerPos;
            return outcome;
        }
        if (due->timer->timer == &game::Form1::TimerMove) {
            for (int cell = 0; cell < board::kCells; ++cell)
                dots[cell] = form.Feld[cell] == rules::kDot;
            ++outcome.steps;
            const int way = bot.chooseWay({ maze, form.SpielerPos, enemyOf(form), dots });
            // Pressed before clock.tick(), so this TimerMove tick already finds the key; keeping
            // the current heading sends none.
            if (way != rules::kNowhere && way != headingOf(form.Richtung))
                form.Form_KeyDown(game::kDirections[way].keyCode, 0);
        }
        clock.tick();
        outcome.dotsLeft = std::stoi(form.PunkteLEFT);
        // Tested after dotsLeft is refreshed, so a won game reports the count its last tick left.
        if (p.dialogs.won) {
            outcome.end = checker::GameOutcome::End::Won;
            outcome.milliseconds = now;
            return outcome;
        }
        if (due->timer->moves() && onTick)
            onTick({ due->timer->name, now, form.SpielerPos, enemyOf(form) });
    }
    outcome.milliseconds = limitMs;
    return outcome;
}
