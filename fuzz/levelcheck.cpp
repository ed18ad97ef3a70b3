#include "fuzz/levelcheck.h"

#include <QImage>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <random>

#include "common/board.h"
#include "common/levelreader.h"
#include "common/qt/qtpictures.h"
#include "editor/form1.h"
#include "game/form1.h"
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
    PicturePtr builtIn(BuiltInPicture which) override { return judge_.builtIn(which); }
    long asked = 0;

private:
    QtPictureLoader judge_;
    std::map<std::filesystem::path, PicturePtr> known_;
};

namespace {

// Rounds of 300 ms; each fires every movement timer that is on.
constexpr int kRounds = 150;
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

// What the shared reader makes of the bytes, field by field.
struct Fields {
    std::array<std::optional<std::string>, board::kCells> names;
    std::optional<std::int16_t> player;
    std::optional<std::int16_t> enemy;
};

Fields readFields(std::string_view bytes)
{
    levelfile::ByteStream stream(bytes);
    levelfile::FieldReader reader(stream);
    Fields fields;
    for (auto& name : fields.names)
        name = reader.readText();
    fields.player = reader.readNumber();
    fields.enemy = reader.readNumber();
    return fields;
}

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
    void at(const char* place, int round = -1)
    {
        place_ = place;
        round_ = round;
    }
    void add(const std::string& what)
    {
        std::string where = place_;
        if (round_ >= 0)
            where += " in round " + std::to_string(round_);
        list.push_back(where + ": " + what);
    }
    bool any() const { return !list.empty(); }
    std::vector<std::string> list;

private:
    const char* place_ = "";
    int round_ = -1;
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
    GameRun(const std::filesystem::path& programFolder, RememberingPictures& pictures, Findings& findings)
        : pictures_(pictures)
        , form_(game::Platform { pictures, dialogs_, sound_, random_, [this] { ++endRequests_; } }, programFolder)
        , findings_(findings)
    {
    }

    void play(const Fields& fields)
    {
        form_.Form_Load();
        // A key before the first level: the first tick goes that way.
        act("game, after Form_KeyDown before the level", -1, [this] { form_.Form_KeyDown(39, 0); });
        act("game, after Spielneu_Click", -1, [this] { form_.Spielneu_Click(); });
        checkFirstLoad(fields);

        // Fixed, so every input meets the same keys.
        std::minstd_rand keys(20261222);
        const long budget = pictures_.asked + kPictureBudget;
        for (int round = 0; round < kRounds && !findings_.any() && pictures_.asked < budget; ++round) {
            if (round % 4 == 0) {
                const std::int16_t key = kKeys[keys() % kKeys.size()];
                act("game, after Form_KeyDown", round, [this, key] { form_.Form_KeyDown(key, 0); });
            }
            // A new game in the middle, perhaps during a random walk.
            if (round == kRounds / 2)
                act("game, after Spielneu_Click", round, [this] { form_.Spielneu_Click(); });
            // The toolkit's order of the three ticks is free; rotate it.
            for (int turn = 0; turn < 3; ++turn) {
                switch ((round + turn) % 3) {
                case 0:
                    if (form_.TimerMove.Enabled())
                        act("game, after TimerMove_Timer", round, [this] { form_.TimerMove_Timer(); });
                    break;
                case 1:
                    if (form_.GEGNAHH.Enabled())
                        act("game, after GEGNAHH_Timer", round, [this] { form_.GEGNAHH_Timer(); });
                    break;
                default:
                    if (form_.TimerBRUUTZI.Enabled())
                        act("game, after TimerBRUUTZI_Timer", round, [this] { form_.TimerBRUUTZI_Timer(); });
                    break;
                }
            }
            if ((round * 300) / 1000 != ((round + 1) * 300) / 1000 && form_.TimerZeit.Enabled())
                act("game, after TimerZeit_Timer", round, [this] { form_.TimerZeit_Timer(); });
        }
        findings_.at("game");
        if (endRequests_ != 0)
            findings_.add("the program was ended");
    }

private:
    template<typename Handler> void act(const char* place, int round, const Handler& handler)
    {
        const Spot player = spotOf(form_.Typ);
        const Spot enemy = spotOf(form_.Image1);
        handler();
        findings_.at(place, round);
        // Before the first level the figures wait where the window put them.
        if (form_.Typ.Visible) {
            checkOnCell(findings_, "player sprite", spotOf(form_.Typ), form_.SpielerPos, player);
            checkOnCell(findings_, "enemy sprite", spotOf(form_.Image1), form_.GegnerPos, enemy);
        } else {
            checkOnCell(findings_, "player sprite", spotOf(form_.Typ), -1, player);
            checkOnCell(findings_, "enemy sprite", spotOf(form_.Image1), -1, enemy);
        }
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
            if (!kind.empty() && kind != "H" && kind != "P" && kind != "W")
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

    // The first load on a fresh window follows the fields one to one.
    void checkFirstLoad(const Fields& fields)
    {
        findings_.at("game, first load");
        std::string name;
        int dots = 0;
        for (int i = 0; i < board::kCells; ++i) {
            if (fields.names[i])
                name = *fields.names[i];
            const char* kind = name == "boden.bmp" ? "W" : name == "wand.bmp" ? "H" : name == "punkt.bmp" ? "P" : "";
            if (*kind == 'P')
                ++dots;
            if (form_.Feld[i] != kind)
                findings_.add("cell " + std::to_string(i) + " has kind \"" + form_.Feld[i] + "\" for \"" + name + "\"");
        }
        if (form_.PunkteLEFT != std::to_string(dots))
            findings_.add("remaining dots \"" + form_.PunkteLEFT + "\" for " + std::to_string(dots) + " dots");
        if (form_.SpielerPos != fields.player.value_or(0) || form_.GegnerPos != fields.enemy.value_or(0))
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
    Findings& findings_;
};

void checkEditor(
    const std::filesystem::path& programFolder, PictureLoader& pictures, const Fields& fields, Findings& findings)
{
    FakeDialogs dialogs;
    MemorySaver saver;
    editor::Form1 form(editor::Platform { pictures, dialogs, saver }, programFolder);
    findings.at("editor");
    if (!form.Form_Load()) {
        findings.add("did not start");
        return;
    }
    const Spot player = spotOf(form.pos);
    const Spot enemy = spotOf(form.Geg);
    form.Levelladen_Click();
    form.File2_Click("Level1.lvl");
    form.Command1_Click();

    findings.at("editor, after loading");
    if (form.Frame1.Visible)
        findings.add("the load frame is still shown");
    for (int i = 0; i < board::kCells; ++i) {
        const std::string expected = fields.names[i].value_or("punkt.bmp");
        if (form.Feldbild[i] != expected)
            findings.add("cell " + std::to_string(i) + " holds \"" + form.Feldbild[i] + "\"");
    }
    if (form.SpielerPos != fields.player.value_or(0) || form.GegnerPos != fields.enemy.value_or(0))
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
    const Fields back = readFields(*saver.saved);
    for (int i = 0; i < board::kCells; ++i)
        if (back.names[i] != form.Feldbild[i])
            findings.add("cell " + std::to_string(i) + " reads \"" + back.names[i].value_or("<nothing>") + "\" for \""
                + form.Feldbild[i] + "\"");
    if (back.player != form.SpielerPos || back.enemy != form.GegnerPos)
        findings.add("the start cells changed");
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
    writeLevel("kaputt.bmp", "just some text\r\n");
    writeLevel("punkte.wav", "RIFF");
}

LevelCheck::~LevelCheck() = default;

std::vector<std::string> LevelCheck::run(std::string_view levelBytes)
{
    // The same bytes are also the next level, so a completion goes on to it.
    writeLevel("Level1.lvl", levelBytes);
    writeLevel("level2.lvl", levelBytes);
    const Fields fields = readFields(levelBytes);

    Findings findings;
    GameRun(programFolder_, *pictures_, findings).play(fields);
    checkEditor(programFolder_, *pictures_, fields, findings);
    return findings.list;
}

void LevelCheck::writeLevel(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(data_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace robustness
