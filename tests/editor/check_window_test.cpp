// Mouse events go through the window as the platform would send them.
#define QTEST_QPA_MOUSE_HANDLING

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <gmock/gmock.h>

#include <memory>
#include <regex>
#include <semaphore>
#include <sstream>

#include "checker/boardpicture.h"
#include "checker/levelcheck.h"
#include "checker/reportformat.h"
#include "checker/wording.h"
#include "editor/checkanswer.h"
#include "editor/qtlevelcheck.h"
#include "tests/editor/editorwindowfixture.h"
#include "tests/editor/qtprinters.h"
#include "tests/support/screenreader.h"
#include "tests/support/screensize.h"
#include "tests/support/solidpictures.h"

namespace editorwindowtest {
namespace {

using testing::HasSubstr;

const QColor kOutline(255, 224, 0);
constexpr int kSealedDot = 27;

// Floor with the dot on 27 walled in and three dots the player reaches from
// its start on 0; the enemy starts on 119.
levelfile::TileNames sealedDotBoard()
{
    levelfile::TileNames names;
    names.fill("boden.bmp");
    for (const int wall : { 15, 26, 28, 39 })
        names[wall] = "wand.bmp";
    for (const int dot : { kSealedDot, 5, 60, 100 })
        names[dot] = "punkt.bmp";
    return names;
}

const std::string kSealedDotBytes = levelfile::levelFileBytes(sealedDotBoard(), 0, 119);

// The checker's own table of the level, as the box shows it: the board
// picture apart, long lists of cells short.
std::string boxTableOf(const checker::LevelReport& report)
{
    std::ostringstream table;
    checker::writeTable(table, report, { .board = false, .cellsNamed = editor::kCellsNamedInABox });
    std::string text = table.str();
    while (text.ends_with('\n'))
        text.pop_back();
    return text;
}

QString labelText(const QWidget& box, const char* name)
{
    const auto* label = box.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

// What the tooltip says when the pointer rests at the point of the widget,
// as the platform asks it; empty when none shows.
QString tooltipAt(QWidget* widget, QPoint point)
{
    QHelpEvent rest(QEvent::ToolTip, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &rest);
    return rest.isAccepted() ? QToolTip::text() : QString();
}

class CheckWindowTest : public EditorWindowTest {
protected:
    // The editor shown, a level file of these names under that name loaded through the frame.
    void load(const std::string& name, const levelfile::TileNames& names, int player, int enemy)
    {
        std::ofstream(data / name, std::ios::binary) << levelfile::levelFileBytes(names, player, enemy);
        startShown();
        menuItem("Levelladen")->trigger();
        clickEntry(list("File2"), QString::fromStdString(name));
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    }
    // level7.lvl, the sealed-in dot.
    void loadSealedDot() { load("level7.lvl", sealedDotBoard(), 0, 119); }

    // F9 in the editor, the active window; returns once the box is answered.
    void pressF9()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F9);
    }

    // What the check of the level on disk finds, on the checker's own code.
    checker::LevelReport reportOfTheLevel() const
    {
        return checker::checkLevel("level7.lvl", kSealedDotBytes, datafolder::DataFolder(data), {});
    }

    QColor tileColour(int cell) const
    {
        return colours.at(QString::fromStdString(window->form().Feldbild[static_cast<std::size_t>(cell)]));
    }
    // A pixel on the left edge of the cell's tile, where an outline lies.
    QColor edgeColour(int cell) const
    {
        return shownAt({ px(board::cellLeft(cell)) + 1, px(board::cellTop(cell)) + 16 });
    }
};

TEST_F(CheckWindowTest, F9OutlinesASealedInDotShadesWhereTheBotsWereCaughtAndSaysSo)
{
    loadSealedDot();
    ASSERT_EQ(edgeColour(kSealedDot), kDot);

    QString drawing;
    boxes.lookAtAnswers([&](editor::VerdictBox& box) { drawing = labelText(box, "board"); });
    pressF9();

    const checker::LevelReport report = reportOfTheLevel();
    const QStringList seen = boxes.takeSeen();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].toStdString(), boxTableOf(report));
    EXPECT_THAT(seen[0].toStdString(), HasSubstr("unerreichbar: Feld 27 (Zeile 3, Spalte 4)"));
    EXPECT_THAT(drawing.toStdString(), HasSubstr("--#x#"));

    EXPECT_EQ(edgeColour(kSealedDot), kOutline);
    EXPECT_EQ(cellColour(kSealedDot), kDot);
    const std::array<int, board::kCells> heat = checker::heatLevels(report.catches);
    ASSERT_GT(*std::max_element(heat.begin(), heat.end()), 0);
    std::map<int, int> redOfFloorByHeat;
    for (int cell = 1; cell < board::kCells - 1; ++cell) {
        if (heat[cell] == 0) {
            EXPECT_EQ(cellColour(cell), tileColour(cell)) << "cell " << cell;
            continue;
        }
        EXPECT_NE(cellColour(cell), tileColour(cell)) << "cell " << cell << ", heat " << heat[cell];
        if (tileColour(cell) == kFloor)
            redOfFloorByHeat[heat[cell]] = cellColour(cell).red();
    }
    // The more often caught, the deeper the shade.
    for (auto hotter = std::next(redOfFloorByHeat.begin()); hotter != redOfFloorByHeat.end(); ++hotter)
        EXPECT_GT(hotter->second, std::prev(hotter)->second) << "heat " << hotter->first;
    EXPECT_NE(findAccessible(window.get(), "Feld 27: punkt.bmp, Punkt, den der Spieler nie erreicht"), nullptr);
}

TEST_F(CheckWindowTest, TheNextClickOnACellTakesTheMarksAway)
{
    loadSealedDot();
    pressF9();
    ASSERT_EQ(boxes.takeSeen().size(), 1);
    ASSERT_EQ(edgeColour(kSealedDot), kOutline);
    // While the marks are on, the pointer on one tells what it means.
    EXPECT_EQ(tooltipAt(view(), middleOf(kSealedDot)), "Punkt, den der Spieler nie erreicht");
    EXPECT_EQ(tooltipAt(view(), middleOf(0)), "");

    clickEntry(list("File1"), "boden.bmp");
    clickCell(60);

    EXPECT_EQ(tooltipAt(view(), middleOf(kSealedDot)), "");
    EXPECT_EQ(edgeColour(kSealedDot), kDot);
    for (int cell = 1; cell < board::kCells - 1; ++cell)
        EXPECT_EQ(cellColour(cell), tileColour(cell)) << "cell " << cell;
}

// A screen reader meets the answer as what it is: the table as text, the
// board picture as one thing with a name and a summary in words, not as
// characters to spell; nothing hidden; the bots and the marks explained.
// F9 on the board the editor opens with: no start is placed, and a save
// would write cell 0 for both. Each start is said to be missing, by the
// checker alone, and nothing of two starts on cell 0, nor a mark there.
TEST_F(CheckWindowTest, StartsNotPlacedAreSaidOnceAsNotPlaced)
{
    startShown();
    pressF9();
    const QStringList seen = boxes.takeSeen();
    ASSERT_EQ(seen.size(), 1);
    const std::string text = seen[0].toStdString();
    // Under Start, and in short among the faults, as every fault is.
    for (const char* said : { "Start         der Spieler hat keine Startposition (Setzen → Spielerposition)",
             "                der Gegner hat keine Startposition (Setzen → Gegnerposition)",
             "Fehler        der Spieler hat keine Startposition\n                der Gegner hat keine "
             "Startposition" }) {
        const std::size_t at = text.find(said);
        EXPECT_NE(at, std::string::npos) << said << "\n" << text;
        EXPECT_EQ(text.find(said, at + 1), std::string::npos) << said << "\n" << text;
    }
    for (const char* unsaid : { "Startposition auf dem Brett", "demselben Feld", "Feld 0 ", "unerreichbar" })
        EXPECT_EQ(text.find(unsaid), std::string::npos) << unsaid << "\n" << text;
    EXPECT_THAT(text, HasSubstr("Spieltest     nicht gespielt"));
    EXPECT_NE(edgeColour(0), kOutline);
}

TEST_F(CheckWindowTest, TheAnswerReadsToAScreenReader)
{
    loadSealedDot();
    QAccessibleInterface* pictureRead = nullptr;
    QString summary;
    QStringList unnamed;
    QStringList hidden;
    QStringList spelt;
    QStringList explanations;
    const checker::LevelReport report = reportOfTheLevel();
    boxes.lookAtAnswers([&](editor::VerdictBox& box) {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&box);
        unnamed = unnamedBelow(root);
        hidden = hiddenBelow(root);
        pictureRead = findAccessible(root, QStringLiteral("Brett, 10 Zeilen zu 12 Feldern"));
        if (pictureRead)
            summary = pictureRead->text(QAccessible::Description);
        // What a screen reader reads out of any part of the box.
        const std::function<void(QAccessibleInterface*)> read = [&](QAccessibleInterface* part) {
            for (const QAccessible::Text kind : { QAccessible::Name, QAccessible::Description, QAccessible::Value })
                for (const std::string& line : report.board.lines)
                    if (part->text(kind).contains(QString::fromStdString(line)))
                        spelt << part->text(QAccessible::Name);
            for (int i = 0; i < part->childCount(); ++i)
                read(part->child(i));
        };
        read(root);
        explanations = labelText(box, "explanations").split(QLatin1Char('\n'));
    });

    pressF9();

    ASSERT_EQ(boxes.takeSeen().size(), 1);
    EXPECT_EQ(unnamed, QStringList());
    EXPECT_EQ(hidden, QStringList());
    EXPECT_EQ(spelt, QStringList());
    ASSERT_NE(pictureRead, nullptr);
    EXPECT_THAT(summary.toStdString(), HasSubstr("Start des Spielers: Feld 0 (Zeile 1, Spalte 1)"));
    EXPECT_THAT(summary.toStdString(), HasSubstr("Start des Gegners: Feld 119 (Zeile 10, Spalte 12)"));
    EXPECT_THAT(summary.toStdString(), HasSubstr("Punkt, den der Spieler nie erreicht: Feld 27 (Zeile 3, Spalte 4)"));
    // A few cells by name, many by their count.
    EXPECT_THAT(summary.toStdString(), HasSubstr("Wand: Felder 15, 26, 28, 39;"));
    EXPECT_THAT(summary.toStdString(), HasSubstr("Boden: 102 Felder;"));
    ASSERT_EQ(explanations.size(), 3) << explanations.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(explanations[0].startsWith(QStringLiteral("Bot: spielt vorsichtig"))) << explanations[0].toStdString();
    EXPECT_TRUE(explanations[1].startsWith(QStringLiteral("gierig: geht immer den kürzesten Weg")))
        << explanations[1].toStdString();
    // Only the kind of outline the board shows: a dot, no start.
    EXPECT_THAT(explanations[2].toStdString(), HasSubstr("gelb umrandet ein Punkt, den der Spieler nie erreicht;"));
    EXPECT_THAT(explanations[2].toStdString(), Not(HasSubstr("Start")));
    EXPECT_THAT(explanations[2].toStdString(), HasSubstr("rot, wo der Gegner die Bots fing"));
}

// However long the answer, its box lies within the screen's room and can be
// resized: it wraps what it can and scrolls the rest.
TEST_F(CheckWindowTest, TheBoxFitsTheScreenAndCanBeResized)
{
    // Every cell but 1 to 3 names no picture, as cells clicked before a tile
    // is chosen do; the player on 1, the monster on 2, a dot on 3.
    levelfile::TileNames unnamedCells;
    unnamedCells.fill("");
    unnamedCells[1] = unnamedCells[2] = "boden.bmp";
    unnamedCells[3] = "punkt.bmp";
    struct Case {
        const char* what;
        QSize screen;
        std::function<void()> load;
        const char* says;
        bool scrollsDown;
    };
    const std::vector<Case> cases = {
        { "117 cells of no picture", { 1280, 1024 }, [&] { load("leer.lvl", unnamedCells, 1, 2); },
            "ein leerer Name nennt kein Bild: Felder 0, 4, 5 und 114 weitere", false },
        { "an ordinary answer", { 1280, 1024 }, [&] { loadSealedDot(); }, "unerreichbar: Feld 27", false },
        { "an ordinary answer on a small screen", { 640, 400 }, [&] { loadSealedDot(); }, "unerreichbar: Feld 27",
            true },
    };
    for (const Case& c : cases) {
        const ScreenOfSize screen(c.screen);
        c.load();
        QRect room;
        QRect frame;
        bool resizable = false;
        bool acrossBar = true;
        bool downBar = false;
        boxes.lookAtAnswers([&](editor::VerdictBox& box) {
            room = box.screen()->availableGeometry();
            frame = box.frameGeometry();
            resizable = box.minimumSize() != box.maximumSize();
            auto* area = box.findChild<QScrollArea*>();
            ASSERT_NE(area, nullptr);
            acrossBar = area->horizontalScrollBar()->isVisible();
            downBar = area->verticalScrollBar()->isVisible();
        });

        pressF9();

        const QStringList seen = boxes.takeSeen();
        ASSERT_EQ(seen.size(), 1) << c.what;
        EXPECT_THAT(seen[0].toStdString(), HasSubstr(c.says)) << c.what;
        EXPECT_EQ(room, QRect(QPoint(), c.screen)) << c.what;
        EXPECT_TRUE(room.contains(frame))
            << c.what << ": " << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
        EXPECT_TRUE(resizable) << c.what;
        EXPECT_FALSE(acrossBar) << c.what << ": the lines wrap";
        EXPECT_EQ(downBar, c.scrollsDown) << c.what;
        window.reset();
    }
}

// The steps of heat that catch counts give are one rule: the checker's board
// picture, its legend, the editor's shades and tooltips and the README say
// the same of the same counts.
TEST_F(CheckWindowTest, TheStepsOfHeatAgreeInPictureLegendShadesAndReadme)
{
    // The README's shares of the most catches on one cell.
    const std::string readme = readFileBytes(KNABBEL_README);
    std::smatch shares;
    ASSERT_TRUE(std::regex_search(readme, shares,
        std::regex(
            R"(at\s+least\s+(\d+)/(\d+),\s+(\d+)/(\d+)\s+and\s+(\d+)/(\d+)\s+as\s+often\s+as\s+on\s+the\s+cell)")));
    constexpr int kMost = 30;
    std::array<int, 4> fewest {};
    for (int heat = 1; heat <= 3; ++heat) {
        const int numerator = std::stoi(shares[2 * heat - 1]);
        const int denominator = std::stoi(shares[2 * heat]);
        fewest[heat] = std::max(1, (numerator * kMost + denominator - 1) / denominator);
    }
    // Each step's fewest catches on one cell and one less on the next.
    std::array<int, board::kCells> catches {};
    std::map<int, int> heatOf;
    int cell = 40;
    catches[cell] = kMost;
    heatOf[cell++] = 3;
    for (int heat = 1; heat <= 3; ++heat) {
        catches[cell] = fewest[heat];
        heatOf[cell++] = heat;
        catches[cell] = fewest[heat] - 1;
        heatOf[cell++] = heat - 1;
    }

    const std::array<int, board::kCells> heat = checker::heatLevels(catches);
    rules::Kinds floor;
    floor.fill(std::string(rules::kFloor));
    const checker::BoardPicture picture = checker::drawBoard(floor, 0, 119, {}, catches);
    for (const auto& [at, expected] : heatOf) {
        EXPECT_EQ(heat[at], expected) << catches[at] << " catches";
        EXPECT_EQ(picture.lines[at / board::kColumns][at % board::kColumns], expected ? '0' + expected : '-')
            << catches[at] << " catches";
    }
    std::map<char, std::string> legend;
    for (const checker::BoardPicture::Symbol& symbol : picture.legend)
        legend[symbol.symbol] = symbol.meaning;
    EXPECT_EQ(legend['3'], checker::heatMeaning(3) + " (" + std::to_string(fewest[3]) + " bis 30 Fänge beider Bots)");
    for (int step = 1; step <= 2; ++step)
        EXPECT_EQ(legend['0' + step],
            checker::heatMeaning(step) + " (" + std::to_string(fewest[step]) + " bis "
                + std::to_string(fewest[step + 1] - 1) + " Fänge beider Bots)");

    // The editor's board after a check that found these counts.
    startShown();
    checker::LevelReport report = reportOfTheLevel();
    report.catches = catches;
    window->form().checkMarks = editor::answerFor(report, {}).marks;
    std::map<int, QColor> shadeOf;
    for (const auto& [at, expected] : heatOf) {
        const QColor shown = cellColour(at);
        const QString tooltip = tooltipAt(view(), middleOf(at));
        if (expected == 0) {
            EXPECT_EQ(shown, kDot) << catches[at] << " catches";
            EXPECT_EQ(tooltip, "") << catches[at] << " catches";
            continue;
        }
        if (shadeOf.contains(expected)) {
            EXPECT_EQ(shown, shadeOf[expected]) << catches[at] << " catches";
        }
        shadeOf.emplace(expected, shown);
        EXPECT_EQ(tooltip.toStdString(),
            checker::heatMeaning(expected) + " (" + checker::counted(catches[at], "Fang", "Fänge") + ")");
    }
    // The deeper the red, the higher the step: the dot's green fades.
    ASSERT_EQ(shadeOf.size(), 3u);
    EXPECT_LT(shadeOf[1].green(), kDot.green());
    EXPECT_LT(shadeOf[2].green(), shadeOf[1].green());
    EXPECT_LT(shadeOf[3].green(), shadeOf[2].green());
}

// The check's box over a bare window, played with as many games as a test needs.
class VerdictBoxTest : public testing::Test {
protected:
    VerdictBoxTest() { writeSolidPictures(data, { "boden.bmp", "punkt.bmp", "wand.bmp" }); }

    TempFolder folder;
    std::filesystem::path data = folder.path() / "data";
    QWidget parent;
};

TEST_F(VerdictBoxTest, ClosingItWhileTheGamesRunStopsThem)
{
    checker::PlayOptions many;
    many.games = 50000;
    editor::QtLevelCheck check(&parent, many);
    QString progress;
    QStringList unnamed;
    // Abbrechen clicked once the box shows games played.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<editor::VerdictBox*>(QApplication::activeModalWidget());
        if (!box || !box->text().contains(QLatin1String(" von ")))
            return;
        progress = box->text();
        unnamed = unnamedBelow(QAccessible::queryAccessibleInterface(box));
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("Abbrechen"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    closer.start();

    const std::optional<editor::CheckMarks> marks
        = check.check("erstes.lvl", kSealedDotBytes, datafolder::DataFolder(data), {});
    closer.stop();
    check.finish();

    EXPECT_FALSE(marks);
    EXPECT_THAT(progress.toStdString(), HasSubstr("von 100000 Spielen"));
    EXPECT_EQ(unnamed, QStringList());
    EXPECT_GT(check.gamesPlayed(), 0);
    EXPECT_LT(check.gamesPlayed(), 100000) << "the games went on after the box was closed";

    // The stopped check's answer reaches no box: the next box shows its own.
    BoxAnswerer boxes;
    const std::optional<editor::CheckMarks> next = check.check("zweites.lvl",
        levelfile::levelFileBytes(sealedDotBoard(), 70, 70), datafolder::DataFolder(data), { "Vom Editor." });
    const QStringList seen = boxes.takeSeen();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith(QLatin1String("Vom Editor.\n\nzweites.lvl\n"))) << seen[0].toStdString();
    ASSERT_TRUE(next);
    // Both on one cell: the board shows where.
    EXPECT_EQ(next->faultyStarts, std::vector<int> { 70 });
    EXPECT_EQ(next->unreachableDots, std::vector<int> { kSealedDot });
}

// Abbrechen on a long check, then F9 at once: what the stopped check's games
// posted before they ended reaches no box, and the next box shows its own
// answer and gives its own marks. The games are held after the first of each
// check until the test lets them go on, so the test does not hang on how
// fast they are.
TEST_F(VerdictBoxTest, AfterAbbrechenTheNextBoxShowsOnlyItsOwnAnswer)
{
    auto held = std::make_shared<std::counting_semaphore<>>(0);
    checker::PlayOptions play;
    play.threads = 1;
    play.progress = [held](int done, int) {
        if (done == 1)
            held->acquire();
    };
    editor::QtLevelCheck check(&parent, play);
    // Gone before the check, so no game waits for ever on a failed test.
    struct LetGo {
        std::shared_ptr<std::counting_semaphore<>> held;
        ~LetGo() { held->release(1000); }
    } const letGo { held };
    BoxAnswerer boxes;
    boxes.willPress(QStringLiteral("Abbrechen"));

    EXPECT_FALSE(check.check("erstes.lvl", kSealedDotBytes, datafolder::DataFolder(data), {}));
    ASSERT_EQ(boxes.takeSeen(), QStringList { "Das Brett wird geprüft …" });
    // The stopped games end now and post their count and answer.
    held->release();

    // What the next box shows first, once every message posted before it opened is in.
    QString first;
    bool firstAnswered = true;
    QTimer looker;
    looker.setInterval(0);
    QObject::connect(&looker, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<editor::VerdictBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        looker.stop();
        QCoreApplication::sendPostedEvents();
        first = box->text();
        firstAnswered = box->answered();
        held->release();
    });
    looker.start();
    const std::optional<editor::CheckMarks> next
        = check.check("zweites.lvl", kSealedDotBytes, datafolder::DataFolder(data), { "Vom Editor." });

    EXPECT_EQ(first.toStdString(), "Das Brett wird geprüft …");
    EXPECT_FALSE(firstAnswered);
    const QStringList seen = boxes.takeSeen();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith(QLatin1String("Vom Editor.\n\nzweites.lvl\n"))) << seen[0].toStdString();
    EXPECT_THAT(seen[0].toStdString(), HasSubstr("200 Spiele je Bot"));
    ASSERT_TRUE(next);
    EXPECT_EQ(*next,
        editor::answerFor(checker::checkLevel("zweites.lvl", kSealedDotBytes, datafolder::DataFolder(data), {}), {})
            .marks);
}

// A stopped check's games end after its box: what they post reaches no box,
// and with the editor closed meanwhile, no window.
TEST_F(VerdictBoxTest, ChecksEndingAfterTheirBoxAndWindowAreGoneTouchNothing)
{
    checker::PlayOptions many;
    many.games = 50000;
    auto check = std::make_unique<editor::QtLevelCheck>(&parent, many);
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<editor::VerdictBox*>(QApplication::activeModalWidget());
        if (box && check->gamesPlayed() > 0)
            box->reject();
    });
    closer.start();
    const auto stoppedCheck
        = [&] { return check->check("erstes.lvl", kSealedDotBytes, datafolder::DataFolder(data), {}); };

    EXPECT_FALSE(stoppedCheck());
    check->finish();
    // The answer of the games played out is delivered now, with its box gone.
    QCoreApplication::processEvents();
    EXPECT_TRUE(parent.findChildren<editor::VerdictBox*>().isEmpty());

    EXPECT_FALSE(stoppedCheck());
    // The editor ends while the games under way are still played out.
    check.reset();
    QCoreApplication::processEvents();

    closer.stop();
    EXPECT_TRUE(parent.findChildren<editor::VerdictBox*>().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Grown to an answer as wide as a table with a long folder in it, beside a
// window at the corner of the screen, the box stays on the screen.
TEST_F(VerdictBoxTest, ShowsTheAnswerInAFixedPitchFontOnTheScreen)
{
    parent.setGeometry(0, 0, 120, 80);
    parent.show();
    editor::VerdictBox box(&parent);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    editor::CheckAnswer answer;
    answer.text = "S...\n#-#.\n" + std::string(90, '-');

    box.showAnswer(answer);

    auto* text = box.findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(box.text().toStdString(), answer.text);
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch()) << QFontInfo(text->font()).family().toStdString();
    ASSERT_NE(box.screen(), nullptr);
    EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()))
        << box.geometry().x() << ", " << box.geometry().y() << ", " << box.geometry().width() << " x "
        << box.geometry().height();
}

} // namespace
} // namespace editorwindowtest
