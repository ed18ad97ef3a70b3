#include "fuzz/levelcheck.h"

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "checker/headlessgame.h"
#include "checker/levelcheck.h"
#include "checker/reportformat.h"
#include "common/board.h"
#include "common/levelreader.h"
#include "common/qt/qtpictures.h"
#include "common/rules/levelload.h"
#include "common/rules/startfaults.h"
#include "editor/form1.h"
#include "game/form1.h"
#include "game/virtualclock.h"
#include "tests/support/fakes.h"

namespace robustness {

// Decodes each file and each built-in picture once with the programs' own
// loader, and then remembers it.
class RememberingPictures : public PictureLoader {
public:
    PicturePtr load(const std::filesystem::path& file) override
    {
        auto [entry, isNew] = known_.try_emplace(file);
        if (isNew)
            entry->second = judge_.load(file);
        return entry->second;
    }
    PicturePtr builtIn(BuiltInPicture which) override
    {
        auto [entry, isNew] = builtIn_.try_emplace(which);
        if (isNew)
            entry->second = judge_.builtIn(which);
        return entry->second;
    }

private:
    QtPictureLoader judge_;
    std::map<std::filesystem::path, PicturePtr> known_;
    std::map<BuiltInPicture, PicturePtr> builtIn_;
};

namespace {

// Virtual time the game plays a level after a key, enough for every timer to
// tick; then the time the rules play it alone on the checker's clock.
constexpr std::int64_t kPlayMs = 1'200;
constexpr std::int64_t kRulesPlayMs = 30'000;

class SilentSound : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { }
};

// The same draws for every input, so a finding can be replayed; the cycle
// reaches all four directions.
class FixedDraws : public game::RandomSource {
public:
    double next() override { return kDraws[next_++ % kDraws.size()]; }

private:
    static constexpr std::array<double, 7> kDraws { 0.05, 0.62, 0.30, 0.99, 0.41, 0.77, 0.18 };
    std::size_t next_ = 0;
};

// Keeps the editor's save in memory, so the check can read it back.
class MemorySaver : public editor::FileSaver {
public:
    std::error_code save(const std::filesystem::path&, std::string_view bytes) override
    {
        saved = std::string(bytes);
        return {};
    }
    std::optional<std::string> saved;
};

// "0", "12", "-3": what the game writes into a counter label.
bool isDecimal(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || (text.front() == '0' && (text.size() > 1 || negative)))
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

struct Spot {
    double left;
    double top;
};

template<typename Control> Spot spotOf(const Control& control)
{
    return { static_cast<double>(control.Left), static_cast<double>(control.Top) };
}

std::string describe(Spot spot)
{
    return "(" + std::to_string(static_cast<long>(spot.left)) + ", " + std::to_string(static_cast<long>(spot.top))
        + ")";
}

// Where the check stands is kept as plain values and put into words only
// for a finding, so a run that finds nothing costs no text.
class Findings {
public:
    void at(const char* place, std::int64_t milliseconds = -1)
    {
        place_ = place;
        milliseconds_ = milliseconds;
    }
    void add(const std::string& what)
    {
        std::string where = place_;
        if (milliseconds_ >= 0)
            where += " at " + std::to_string(milliseconds_) + " ms";
        list.push_back(where + ": " + what);
    }
    bool any() const { return !list.empty(); }
    std::vector<std::string> list;

private:
    const char* place_ = "";
    std::int64_t milliseconds_ = -1;
};

// A figure or marker stands on its cell; with no such cell it has not moved.
void checkOnCell(Findings& findings, const std::string& name, Spot now, int index, Spot before)
{
    if (board::onBoard(index)) {
        if (now.left != board::cellLeft(index) || now.top != board::cellTop(index))
            findings.add(name + " at " + describe(now) + ", not on its cell " + std::to_string(index));
    } else if (now.left != before.left || now.top != before.top) {
        findings.add(name + " moved from " + describe(before) + " to " + describe(now) + " with cell "
            + std::to_string(index) + " off the board");
    }
}

class GameRun {
public:
    GameRun(const std::filesystem::path& programFolder, const std::filesystem::path& data,
        RememberingPictures& pictures, const levelfile::LevelFields& fields, Findings& findings)
        : form_(game::Platform { pictures, dialogs_, sound_, random_, [this] { ++endRequests_; } }, programFolder,
            game::SingleLevel { "Level1.lvl", fields, datafolder::DataFolder(data), {} })
        , clock_(form_)
        , findings_(findings)
    {
    }

    // The level played alone, in memory, on the virtual clock: it starts
    // with the window and ends when it is won.
    void play(const rules::LoadedLevel& loaded)
    {
        act("game, after Form_Load", [this] { form_.Form_Load(); });
        checkFirstLoad(loaded);

        // A key, then the ticks of the first rounds, up to the tick that
        // would find the figures met: a restart is this load once more.
        act("game, after Form_KeyDown", [this] { form_.Form_KeyDown(39, 0); });
        for (std::optional<game::VirtualClock::Due> due = clock_.next();
             due && due->milliseconds <= kPlayMs && !findings_.any() && endRequests_ == 0
             && !(due->timer->moves() && rules::meet(form_.SpielerPos, form_.GegnerPos));
             due = clock_.next()) {
            findings_.at(due->timer->name.data(), due->milliseconds);
            act(nullptr, [this] { clock_.tick(); });
        }
        findings_.at("game");
        // Only a load and an eaten dot write the kinds; one look at the end finds any stray one.
        for (int i = 0; i < board::kCells; ++i) {
            const std::string& kind = form_.Feld[i];
            if (!kind.empty() && kind != rules::kWall && kind != rules::kDot && kind != rules::kFloor)
                findings_.add("cell " + std::to_string(i) + " has kind \"" + kind + "\"");
        }
        if (endRequests_ != 0 && (dialogs_.boxes.empty() || dialogs_.boxes.back().text != "Level erfolgreich beendet!"))
            findings_.add("the program was ended, yet the level was not won");
    }

private:
    // Runs a handler as the window does, then checks what must hold after it.
    template<typename Handler> void act(const char* place, const Handler& handler)
    {
        const Spot player = spotOf(form_.Typ);
        const Spot enemy = spotOf(form_.Image1);
        if (place)
            findings_.at(place, clock_.now());
        handler();
        clock_.sync();
        checkOnCell(findings_, "player sprite", spotOf(form_.Typ), form_.SpielerPos, player);
        checkOnCell(findings_, "enemy sprite", spotOf(form_.Image1), form_.GegnerPos, enemy);
        checkState();
    }

    void checkState()
    {
        if (!isDecimal(form_.PunkteLEFT))
            findings_.add("remaining dots read \"" + form_.PunkteLEFT + "\"");
        if (!isDecimal(form_.LevelCount))
            findings_.add("level number reads \"" + form_.LevelCount + "\"");
        if (form_.Sekunden < 0 || form_.Zeit != game::clockText(form_.Sekunden))
            findings_.add("clock reads \"" + form_.Zeit + "\" at " + std::to_string(form_.Sekunden) + " s");
        if (form_.ZufallsSchritte < 0 || form_.ZufallsSchritte > 3)
            findings_.add("random walk at step " + std::to_string(form_.ZufallsSchritte));
        // Clock and player run together; while they run the enemy hunts or
        // wanders (both only after a new game chosen during a walk); while
        // they stand still nothing moves.
        const bool clock = form_.TimerZeit.Enabled();
        const bool move = form_.TimerMove.Enabled();
        const bool pursuit = form_.GEGNAHH.Enabled();
        const bool walk = form_.TimerBRUUTZI.Enabled();
        if (clock != move || (move && !pursuit && !walk) || (!move && (pursuit || walk)))
            findings_.add(std::string("timers TimerZeit ") + (clock ? "on" : "off") + ", TimerMove "
                + (move ? "on" : "off") + ", GEGNAHH " + (pursuit ? "on" : "off") + ", TimerBRUUTZI "
                + (walk ? "on" : "off"));
    }

    // The first load on a fresh window is the rules' load of the fields.
    void checkFirstLoad(const rules::LoadedLevel& loaded)
    {
        findings_.at("game, first load");
        for (int i = 0; i < board::kCells; ++i)
            if (form_.Feld[i] != loaded.kinds[i])
                findings_.add("cell " + std::to_string(i) + " has kind \"" + form_.Feld[i] + "\" for \""
                    + loaded.tiles[i] + "\"");
        if (form_.PunkteLEFT != std::to_string(loaded.dots))
            findings_.add("remaining dots \"" + form_.PunkteLEFT + "\" for " + std::to_string(loaded.dots) + " dots");
        if (form_.SpielerPos != loaded.player.value_or(0) || form_.GegnerPos != loaded.enemy.value_or(0))
            findings_.add("start cells " + std::to_string(form_.SpielerPos) + " and " + std::to_string(form_.GegnerPos)
                + " differ from the file");
        if (form_.LevelCount != "1")
            findings_.add("level number \"" + form_.LevelCount + "\"");
        if (!dialogs_.boxes.empty())
            findings_.add("a box was shown: " + dialogs_.boxes.front().text);
    }

    FakeDialogs dialogs_;
    SilentSound sound_;
    FixedDraws random_;
    int endRequests_ = 0;
    game::Form1 form_;
    game::VirtualClock clock_;
    Findings& findings_;
};

void checkEditor(const std::filesystem::path& programFolder, const std::filesystem::path& data, PictureLoader& pictures,
    const levelfile::LevelFields& fields, Findings& findings)
{
    FakeDialogs dialogs;
    MemorySaver saver;
    editor::Form1 form(editor::Platform { pictures, dialogs, saver }, programFolder);
    form.DatenPfad = datafolder::DataFolder(data);
    form.Levelneu_Click();
    // Without its dot tile it says so and goes on.
    dialogs.boxes.clear();
    const Spot player = spotOf(form.pos);
    const Spot enemy = spotOf(form.Geg);
    form.showLevel(fields);

    findings.at("editor, after loading");
    for (int i = 0; i < board::kCells; ++i) {
        const std::string expected = fields.names[i].value_or(std::string(rules::kDotTile));
        if (form.Feldbild[i] != expected)
            findings.add("cell " + std::to_string(i) + " holds \"" + form.Feldbild[i] + "\"");
    }
    if (form.SpielerPos != fields.playerStart.value_or(0) || form.GegnerPos != fields.enemyStart.value_or(0))
        findings.add("start cells " + std::to_string(form.SpielerPos) + " and " + std::to_string(form.GegnerPos)
            + " differ from the file");
    checkOnCell(findings, "player marker", spotOf(form.pos), form.SpielerPos, player);
    checkOnCell(findings, "enemy marker", spotOf(form.Geg), form.GegnerPos, enemy);
    if (!dialogs.boxes.empty())
        findings.add("a box was shown: " + dialogs.boxes.front().text);
}

// Turns the way it goes every fourth tick, through a cycle that holds all four.
class TurningBot : public checker::Bot {
public:
    int chooseWay(const checker::Situation&) override
    {
        static constexpr std::array<int, 7> kTurns { rules::kRight, rules::kDown, rules::kLeft, rules::kDown,
            rules::kUp, rules::kRight, rules::kUp };
        return ticks_++ % 4 == 0 ? kTurns[(ticks_ / 4) % kTurns.size()] : rules::kNowhere;
    }

private:
    int ticks_ = 0;
};

// The rules alone play the level as the checker does, when it would: a
// figure stands only on its start or on a cell it may enter.
void playRules(const rules::LoadedLevel& loaded, Findings& findings)
{
    const int player = loaded.player.value_or(0);
    const int enemy = loaded.enemy.value_or(0);
    if (rules::startFaults(loaded.kinds, player, enemy).playerOffBoard || !board::onBoard(enemy))
        return;
    const rules::Board level = rules::Board::of(loaded.kinds, player, enemy);
    FixedDraws dice;
    TurningBot bot;
    checker::HeadlessGame game(level, dice);
    game.onTick = [&](const checker::Tick& tick) {
        findings.at(tick.timer.data(), tick.milliseconds);
        if (!board::onBoard(tick.player)
            || (tick.player != player && !rules::playerMayEnter(loaded.kinds[tick.player])))
            findings.add("the player stands on " + std::to_string(tick.player));
        if (!board::onBoard(tick.enemy.cell)
            || (tick.enemy.cell != enemy && !rules::enemyMayEnter(loaded.kinds[tick.enemy.cell])))
            findings.add("the enemy stands on " + std::to_string(tick.enemy.cell));
        if (tick.enemy.walk < rules::Enemy::kPursuit || tick.enemy.walk >= rules::kWalkSteps)
            findings.add("the random walk at step " + std::to_string(tick.enemy.walk));
    };
    const checker::GameOutcome outcome = game.play(bot, kRulesPlayMs);
    findings.at("rules");
    if (outcome.dotsLeft < 0 || outcome.dotsLeft > level.dotCount || (outcome.won() && outcome.dotsLeft != 0))
        findings.add(std::to_string(outcome.dotsLeft) + " dots left of " + std::to_string(level.dotCount));
}

// The checker reads the bytes as the game does; `isLevel` is false when the
// reader found a field over its cap, where the game reads no field at all.
void checkChecker(std::string_view bytes, bool isLevel, const rules::LoadedLevel& loaded, Findings& findings)
{
    const checker::LevelScan scan = checker::scanLevel(bytes);
    findings.at("checker");
    if (!isLevel) {
        if (scan.unreadable.empty())
            findings.add("the checker reads a level the game refuses");
        return;
    }
    if (scan.names != loaded.tiles)
        findings.add("the checker reads other names than the game");
    if (scan.unreadable.empty() && (scan.player != loaded.player || scan.enemy != loaded.enemy))
        findings.add("the checker reads other starts than the game");
}

} // namespace

LevelCheck::LevelCheck(std::filesystem::path workFolder)
    : programFolder_(std::move(workFolder))
    , data_(programFolder_ / "data")
    , pictures_(std::make_unique<RememberingPictures>())
{
}

LevelCheck::~LevelCheck() = default;

std::vector<std::string> LevelCheck::run(std::string_view levelBytes)
{
    Findings findings;
    levelfile::ByteStream stream(levelBytes);
    // A field over its cap makes the bytes no level: the game and the editor read no field of it.
    const std::optional<levelfile::LevelFields> read = levelfile::readLevel(stream);
    const levelfile::LevelFields fields = read.value_or(levelfile::LevelFields {});
    // What the rules make of the fields, the measure of the programs' loads.
    const rules::LoadedLevel loaded = rules::loadLevel(fields);
    GameRun(programFolder_, data_, *pictures_, fields, findings).play(loaded);
    playRules(loaded, findings);
    checkEditor(programFolder_, data_, *pictures_, fields, findings);
    checkChecker(levelBytes, read.has_value(), loaded, findings);
    return findings.list;
}

} // namespace robustness
