#include "fuzz/levelcheck.h"

#include <QImage>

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

// Decodes each file once with the programs' own loader, and then remembers it.
class RememberingPictures : public PictureLoader {
public:
    PicturePtr load(const std::filesystem::path& file) override
    {
        ++asked;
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
    long asked = 0;

private:
    QtPictureLoader judge_;
    std::map<std::filesystem::path, PicturePtr> known_;
    std::map<BuiltInPicture, PicturePtr> builtIn_;
};

namespace {

// Virtual time the game plays a level, a key every 0.6 s and Spiel, Neu
// half-way; then the time the rules play it alone on the checker's clock.
constexpr std::int64_t kPlayMs = 6'000;
constexpr std::int64_t kKeyMs = 600;
constexpr std::int64_t kRulesPlayMs = 60'000;
// A level whose figures start on one cell restarts at every tick, each time
// the same; after this many pictures asked for (some five loads) play stops.
constexpr long kPictureBudget = 5 * board::kCells;
constexpr std::int16_t kNoArrow = 65; // the letter A
constexpr std::array<std::int16_t, 5> kKeys { 37, 38, 39, 40, kNoArrow };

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
        : pictures_(pictures)
        , form_(game::Platform { pictures, dialogs_, sound_, random_, [this] { ++endRequests_; } }, programFolder,
              game::SingleLevel { "Level1.lvl", fields, datafolder::DataFolder(data) })
        , clock_(form_)
        , findings_(findings)
    {
    }

    // The level played alone, in memory, on the virtual clock: it starts
    // with the window and ends when it is won.
    void play(const levelfile::LevelFields& fields)
    {
        act("game, after Form_Load", [this] { form_.Form_Load(); });
        checkFirstLoad(fields);

        // Fixed, so every input meets the same keys.
        std::minstd_rand keys(20261222);
        const long budget = pictures_.asked + kPictureBudget;
        bool newGame = false;
        for (std::int64_t nextKey = kKeyMs;
             nextKey <= kPlayMs && !findings_.any() && endRequests_ == 0 && pictures_.asked < budget;) {
            const std::optional<game::VirtualClock::Due> due = clock_.next();
            if (due && due->milliseconds < nextKey) {
                findings_.at(due->timer->name.data(), due->milliseconds);
                act(nullptr, [this] { clock_.tick(); });
                continue;
            }
            clock_.advanceTo(nextKey);
            const std::int16_t key = kKeys[keys() % kKeys.size()];
            act("game, after Form_KeyDown", [this, key] { form_.Form_KeyDown(key, 0); });
            // A new game in the middle, perhaps during a random walk.
            if (!newGame && nextKey >= kPlayMs / 2) {
                newGame = true;
                act("game, after Spielneu_Click", [this] { form_.Spielneu_Click(); });
            }
            nextKey += kKeyMs;
        }
        findings_.at("game");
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
        for (int i = 0; i < board::kCells; ++i) {
            const std::string& kind = form_.Feld[i];
            if (!kind.empty() && kind != rules::kWall && kind != rules::kDot && kind != rules::kFloor)
                findings_.add("cell " + std::to_string(i) + " has kind \"" + kind + "\"");
        }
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
    void checkFirstLoad(const levelfile::LevelFields& fields)
    {
        findings_.at("game, first load");
        const rules::LoadedLevel loaded = rules::loadLevel(fields);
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

    RememberingPictures& pictures_;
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

    // Whatever was loaded is saved so that it reads back as itself.
    dialogs.inputAnswers.push_back("kopie.lvl");
    form.Levelspeichern_Click();
    if (!saver.saved) {
        findings.at("editor, saving");
        findings.add("nothing was written");
        return;
    }
    findings.at("editor, reading the save back");
    levelfile::ByteStream saved(*saver.saved);
    const std::optional<levelfile::LevelFields> back = levelfile::readLevel(saved);
    if (!back) {
        findings.add("the save is no level");
        return;
    }
    for (int i = 0; i < board::kCells; ++i)
        if (back->names[i] != form.Feldbild[i])
            findings.add("cell " + std::to_string(i) + " reads \"" + back->names[i].value_or("<nothing>") + "\" for \""
                + form.Feldbild[i] + "\"");
    if (back->playerStart != form.SpielerPos || back->enemyStart != form.GegnerPos)
        findings.add("the start cells changed");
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
void playRules(const levelfile::LevelFields& fields, Findings& findings)
{
    const rules::LoadedLevel loaded = rules::loadLevel(fields);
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

// The checker reads the bytes as the game does and words what it finds; its
// report, table and JSON, of any bytes.
void checkChecker(
    const std::filesystem::path& data, std::string_view bytes, const levelfile::LevelFields& fields, Findings& findings)
{
    checker::CheckOptions options;
    options.games = 0;
    const checker::LevelReport report = checker::checkLevel("Level1.lvl", bytes, datafolder::DataFolder(data), options);
    findings.at("checker");
    const rules::LoadedLevel loaded = rules::loadLevel(fields);
    if (report.readable() && (report.scan.names != loaded.tiles || report.kinds != loaded.kinds))
        findings.add("the checker reads other names or kinds than the game");
    if (report.readable() && (report.scan.player != loaded.player || report.scan.enemy != loaded.enemy))
        findings.add("the checker reads other starts than the game");
    std::ostringstream out;
    checker::writeTable(out, report);
    checker::writeJson(out, { report }, {});
    if (out.str().empty())
        findings.add("no report");
}

} // namespace

LevelCheck::LevelCheck(std::filesystem::path workFolder)
    : programFolder_(std::move(workFolder))
    , data_(programFolder_ / "data")
    , pictures_(std::make_unique<RememberingPictures>())
{
    std::filesystem::create_directories(data_);
    // Real pictures, one colour each; the icons are bitmaps under an icon's
    // name, which the loader recognises by their content.
    unsigned colour = 0x203040;
    for (const char* name : { "wand.bmp", "punkt.bmp", "boden.bmp", "stein.bmp", "Gras.BMP", "links.ICO", "rechts.ICO",
             "hoch.ICO", "runter.ICO" }) {
        QImage picture(32, 32, QImage::Format_RGB888);
        picture.fill(colour += 0x102030);
        picture.save(QString::fromStdString((data_ / name).string()), "BMP");
    }
    // A picture that is no picture.
    std::ofstream(data_ / "kaputt.bmp", std::ios::binary) << "just some text\r\n";
    std::ofstream(data_ / "punkte.wav", std::ios::binary) << "RIFF";
}

LevelCheck::~LevelCheck() = default;

std::vector<std::string> LevelCheck::run(std::string_view levelBytes)
{
    Findings findings;
    levelfile::ByteStream stream(levelBytes);
    // A field over its cap makes the bytes no level: the game and the editor read no field of it.
    const levelfile::LevelFields fields = levelfile::readLevel(stream).value_or(levelfile::LevelFields {});
    GameRun(programFolder_, data_, *pictures_, fields, findings).play(fields);
    playRules(fields, findings);
    checkEditor(programFolder_, data_, *pictures_, fields, findings);
    checkChecker(data_, levelBytes, fields, findings);
    return findings.list;
}

} // namespace robustness
