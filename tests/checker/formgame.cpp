#include "tests/checker/formgame.h"

#include <array>

#include "checker/seededrandom.h"
#include "common/datafolder.h"
#include "game/form1.h"
#include "tests/support/fakes.h"

namespace {

// Answers every box with OK and notes the one that says the level is won.
class WinWatch : public FakeDialogs {
public:
    int messageBox(const std::string& text, int style) override
    {
        won = won || text == "Level erfolgreich beendet!";
        return FakeDialogs::messageBox(text, style);
    }
    bool won = false;
};

class Silence : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { }
};

struct VirtualTimer {
    std::string_view name;
    game::Timer game::Form1::*timer;
    void (game::Form1::*handler)();
    bool running = false;
    unsigned shownStarts = 0;
    std::int64_t due = 0;
    std::uint64_t startedAs = 0;
};

int headingOf(std::string_view word)
{
    constexpr std::array<std::string_view, checker::kWays> kWords { "Links", "Rechts", "Hoch", "Runter" };
    for (int way = 0; way < checker::kWays; ++way)
        if (word == kWords[way])
            return way;
    return checker::kNowhere;
}

} // namespace

struct FormGame::Parts {
    FakePictureLoader pictures;
    WinWatch dialogs;
    Silence sound;
    checker::SeededRandom random;
    game::Form1 form;
    std::array<VirtualTimer, 4> timers;
    std::uint64_t starts = 0;

    Parts(const std::filesystem::path& levelFile, std::uint64_t seed, const checker::Kinds& before)
        : random(seed)
        , form(game::Platform { pictures, dialogs, sound, random, {} }, levelFile.parent_path())
        , timers { { { "TimerMove", &game::Form1::TimerMove, &game::Form1::TimerMove_Timer },
              { "GEGNAHH", &game::Form1::GEGNAHH, &game::Form1::GEGNAHH_Timer },
              { "TimerBRUUTZI", &game::Form1::TimerBRUUTZI, &game::Form1::TimerBRUUTZI_Timer },
              { "TimerZeit", &game::Form1::TimerZeit, &game::Form1::TimerZeit_Timer } } }
    {
        form.Form_Load();
        form.DatenPfad = datafolder::DataFolder(levelFile.parent_path());
        form.LevelDatei = levelFile.filename().string();
        form.Feld = before;
    }

    // What the window does after every handler: start each timer switched
    // on (or off and on again) and stop each switched off.
    void sync(std::int64_t now)
    {
        for (VirtualTimer& clock : timers) {
            const game::Timer& timer = form.*clock.timer;
            if (!timer.Enabled()) {
                clock.running = false;
            } else if (!clock.running || timer.starts() != clock.shownStarts) {
                clock.running = true;
                clock.shownStarts = timer.starts();
                clock.due = now + timer.Interval();
                clock.startedAs = ++starts;
            }
        }
    }

    VirtualTimer* nextDue()
    {
        VirtualTimer* next = nullptr;
        for (VirtualTimer& clock : timers)
            if (clock.running
                && (!next || clock.due < next->due || (clock.due == next->due && clock.startedAs < next->startedAs)))
                next = &clock;
        return next;
    }
};

FormGame::FormGame(const std::filesystem::path& levelFile, std::uint64_t diceSeed, const checker::Kinds& before)
    : parts_(std::make_unique<Parts>(std::filesystem::absolute(levelFile), diceSeed, before))
{
}

FormGame::~FormGame() = default;

checker::GameOutcome FormGame::play(checker::Bot& bot, std::int64_t limitMs)
{
    Parts& p = *parts_;
    game::Form1& form = p.form;
    form.LevelLoad();
    p.sync(0);
    const checker::Maze maze = checker::Maze::fromKinds(form.Feld);
    std::array<bool, board::kCells> dots {};
    checker::GameOutcome outcome;
    outcome.dotsLeft = std::stoi(form.PunkteLEFT);

    while (VirtualTimer* clock = p.nextDue()) {
        const std::int64_t now = clock->due;
        if (now > limitMs)
            break;
        clock->due += (form.*clock->timer).Interval();
        if (onTimer)
            onTimer(clock->name, now);
        const bool moves = clock->timer != &game::Form1::TimerZeit;
        // The collision test that opens this tick would start the level over.
        if (moves && form.SpielerPos == form.GegnerPos) {
            outcome.end = checker::GameOutcome::End::Caught;
            outcome.milliseconds = now;
            outcome.caughtAt = form.SpielerPos;
            return outcome;
        }
        if (clock->timer == &game::Form1::TimerMove) {
            for (int cell = 0; cell < board::kCells; ++cell)
                dots[cell] = form.Feld[cell] == "P";
            checker::EnemyState enemy;
            enemy.cell = form.GegnerPos;
            enemy.walk = form.TimerBRUUTZI.Enabled() ? static_cast<std::int8_t>(form.ZufallsSchritte)
                                                     : checker::EnemyState::kPursuit;
            ++outcome.steps;
            const int way = bot.chooseWay({ maze, form.SpielerPos, enemy, dots });
            if (way != checker::kNowhere && way != headingOf(form.Richtung))
                form.Form_KeyDown(checker::kKeyCodes[way], 0);
        }
        (form.*clock->handler)();
        outcome.dotsLeft = std::stoi(form.PunkteLEFT);
        if (p.dialogs.won) {
            outcome.end = checker::GameOutcome::End::Won;
            outcome.milliseconds = now;
            return outcome;
        }
        if (moves && onTick) {
            checker::EnemyState enemy;
            enemy.cell = form.GegnerPos;
            enemy.walk = form.TimerBRUUTZI.Enabled() ? static_cast<std::int8_t>(form.ZufallsSchritte)
                                                     : checker::EnemyState::kPursuit;
            onTick({ clock->name, now, form.SpielerPos, enemy });
        }
        p.sync(now);
    }
    outcome.milliseconds = limitMs;
    return outcome;
}
