// Mouse events go through the window as the platform would send them.
#define QTEST_QPA_MOUSE_HANDLING

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <gmock/gmock.h>

#include <sstream>

#include "checker/boardpicture.h"
#include "checker/levelcheck.h"
#include "checker/reportformat.h"
#include "editor/qtlevelcheck.h"
#include "tests/editor/editorwindowfixture.h"
#include "tests/editor/qtprinters.h"
#include "tests/support/screenreader.h"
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

// The checker's own table of the level, as knabbelcheck prints it.
std::string tableOf(const checker::LevelReport& report)
{
    std::ostringstream table;
    checker::writeTable(table, report);
    std::string text = table.str();
    while (text.ends_with('\n'))
        text.pop_back();
    return text;
}

class CheckWindowTest : public EditorWindowTest {
protected:
    CheckWindowTest() { std::ofstream(data / "level7.lvl", std::ios::binary) << kSealedDotBytes; }

    // The editor shown, level7.lvl loaded through the frame.
    void loadSealedDot()
    {
        startShown();
        menuItem("Levelladen")->trigger();
        clickEntry(list("File2"), "level7.lvl");
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    }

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

    pressF9();

    const checker::LevelReport report = reportOfTheLevel();
    const QStringList seen = boxes.takeSeen();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].toStdString(), tableOf(report));
    EXPECT_THAT(seen[0].toStdString(), HasSubstr("unerreichbar: Feld 27 (Zeile 3, Spalte 4)"));
    EXPECT_THAT(seen[0].toStdString(), HasSubstr("--#x#"));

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

    clickEntry(list("File1"), "boden.bmp");
    clickCell(60);

    EXPECT_EQ(edgeColour(kSealedDot), kDot);
    for (int cell = 1; cell < board::kCells - 1; ++cell)
        EXPECT_EQ(cellColour(cell), tileColour(cell)) << "cell " << cell;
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
    const QString answer = QStringLiteral("S...\n#-#.\n") + QString(90, QLatin1Char('-'));

    box.showAnswer(answer);

    auto* text = box.findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), answer);
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch()) << QFontInfo(text->font()).family().toStdString();
    ASSERT_NE(box.screen(), nullptr);
    EXPECT_TRUE(box.screen()->availableGeometry().contains(box.geometry()))
        << box.geometry().x() << ", " << box.geometry().y() << ", " << box.geometry().width() << " x "
        << box.geometry().height();
}

} // namespace
} // namespace editorwindowtest
