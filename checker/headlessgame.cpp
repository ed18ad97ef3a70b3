#include "headlessgame.h"

#include <array>
#include <string_view>

#include "datafolder.h"

namespace checker {
namespace {

// Play needs no pixels: every existing picture file is one and the same picture.
class NoPixels : public PictureLoader {
public:
    PicturePtr load(const std::filesystem::path&) override { return picture_; }
    PicturePtr builtIn(BuiltInPicture) override { return picture_; }

private:
    PicturePtr picture_ = std::make_shared<Picture>("");
};

// Answers every box with OK and notes the one that says the level is won.
class WinWatch : public Dialogs {
public:
    int messageBox(const std::string& text, int) override
    {
        if (text == "Level erfolgreich beendet!")
            won = true;
        return boxanswer::kOk;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }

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
    constexpr std::array<std::string_view, kWays> kWords { "Links", "Rechts", "Hoch", "Runter" };
    for (int way = 0; way < kWays; ++way)
        if (word == kWords[way])
            return way;
    return kNowhere;
}

} // namespace

std::uint64_t SeededRandom::nextWord()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SeededRandom::next() { return static_cast<double>(nextWord() >> 11) * 0x1.0p-53; }

struct HeadlessGame::Parts {
    NoPixels pictures;
    WinWatch dialogs;
    Silence sound;
    SeededRandom random;
    game::Form1 form;
    std::array<VirtualTimer, 4> timers;
    std::uint64_t starts = 0;

    Parts(const std::filesystem::path& levelFile, std::uint64_t seed)
        : random(seed)
        , form(game::Platform { pictures, dialogs, sound, random, {} }, levelFile.parent_path())
        , timers { { { "TimerMove", &game::Form1::TimerMove, &game::Form1::TimerMove_Timer },
              { "GEGNAHH", &game::Form1::GEGNAHH, &game::Form1::GEGNAHH_Timer },
              { "TimerBRUUTZI", &game::Form1::TimerBRUUTZI, &game::Form1::TimerBRUUTZI_Timer },
              { "TimerZeit", &game::Form1::TimerZeit, &game::Form1::TimerZeit_Timer } } }
    {
        form.Form_Load();
        // The game reads its levels from its data folder: the level's own.
        form.DatenPfad = datafolder::DataFolder(levelFile.parent_path());
        form.LevelDatei = levelFile.filename().string();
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

HeadlessGame::HeadlessGame(const std::filesystem::path& levelFile, std::uint64_t seed)
    : parts_(std::make_unique<Parts>(std::filesystem::absolute(levelFile), seed))
{
}

HeadlessGame::~HeadlessGame() = default;

const game::Form1& HeadlessGame::form() const { return parts_->form; }

GameOutcome HeadlessGame::play(Bot& bot, std::int64_t limitMs)
{
    Parts& p = *parts_;
    game::Form1& form = p.form;
    form.LevelLoad();
    p.sync(0);
    const Maze maze = Maze::fromKinds(form.Feld);
    std::array<bool, board::kCells> dots {};

    while (VirtualTimer* clock = p.nextDue()) {
        const std::int64_t now = clock->due;
        if (now > limitMs)
            return { false, limitMs };
        clock->due += (form.*clock->timer).Interval();
        const bool moves = clock->timer != &game::Form1::TimerZeit;
        // The collision test that opens this tick would start the level over.
        if (moves && board::onBoard(form.SpielerPos) && form.SpielerPos == form.GegnerPos)
            return { false, now };
        if (clock->timer == &game::Form1::TimerMove) {
            for (int cell = 0; cell < board::kCells; ++cell)
                dots[cell] = form.Feld[cell] == "P";
            EnemyState enemy;
            enemy.cell = form.GegnerPos;
            enemy.walk
                = form.TimerBRUUTZI.Enabled() ? static_cast<std::int8_t>(form.ZufallsSchritte) : EnemyState::kPursuit;
            ++steps_;
            const int heading = headingOf(form.Richtung);
            if (board::onBoard(form.SpielerPos) && board::onBoard(form.GegnerPos)) {
                const int way = bot.chooseWay({ maze, form.SpielerPos, enemy, dots });
                if (way != kNowhere && way != heading)
                    form.Form_KeyDown(kKeyCodes[way], 0);
            }
        }
        if (onTick)
            onTick(clock->name, now);
        (form.*clock->handler)();
        if (p.dialogs.won)
            return { true, now };
        p.sync(now);
    }
    return { false, 0 };
}

} // namespace checker
