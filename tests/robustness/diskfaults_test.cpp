#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>

#include "common/levelwriter.h"
#include "common/qt/qtpictures.h"
#include "editor/atomicfilesaver.h"
#include "tests/robustness/programs.h"
#include "tests/support/casename.h"
#include "tests/support/fillingdisksaver.h"

namespace robustness {
namespace {

const std::filesystem::path kShippedData = KNABBEL_DATA_DIR;

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A mount over a folder for one test, taken off again at its end. Only root
// may mount; where that fails the test is skipped.
class Mount {
public:
    explicit Mount(std::filesystem::path at, const std::string& command)
        : at_(std::move(at))
    {
        mounted_ = run(command);
    }
    ~Mount()
    {
        if (mounted_)
            run("umount -l " + quoted(at_));
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

class DiskFaults : public testing::Test {
protected:
    DiskFaults()
    {
        levelfile::TileNames names;
        names.fill("boden.bmp");
        names[0] = "wand.bmp";
        oldLevel = levelfile::levelFileBytes(names, 5, 6);
        folder.write("Level1.lvl", oldLevel);
    }

    // The editor as the user has it: the level loaded, a cell painted, then
    // Speichern with the name confirmed (the proposed one when none is given).
    std::vector<std::string> editAndSave(editor::FileSaver& saver, const std::string& name = {})
    {
        EditorProgram editor(folder.root(), saver);
        EXPECT_TRUE(editor.form.Form_Load());
        editor.load("Level1.lvl");
        editor.form.File1_Click("punkt.bmp");
        editor.form.bild1_Click(7);
        if (!name.empty())
            editor.dialogs.inputAnswers.push_back(name);
        editor.form.Levelspeichern_Click();
        return boxTexts(editor.dialogs);
    }

    // The box of a failed save: the file, the data folder and the reason.
    std::vector<std::string> notSaved(const std::string& reason, const std::string& name = "Level1.lvl") const
    {
        return { "Die Leveldatei " + name + " konnte nicht gespeichert werden.\nOrdner: " + folder.data().string()
            + "\nGrund: " + reason };
    }
    ProgramFolder folder;
    std::string oldLevel;
};

// What stands where the level should be, and whether the editor can still start.
struct UnopenableLevel {
    const char* label;
    // Lays the fault out; false when this system cannot make it.
    std::function<bool(const ProgramFolder&)> make;
    bool editorStarts;
};

void PrintTo(const UnopenableLevel& row, std::ostream* out) { *out << row.label; }

class LevelThatCannotBeOpened : public DiskFaults, public testing::WithParamInterface<UnopenableLevel> { };

// The game tells it once and stops, keeping its board; the editor keeps its
// board without a box, or, without a data folder, refuses to start.
TEST_P(LevelThatCannotBeOpened, IsToldByTheGameAndChangesNothing)
{
    GameProgram game(folder.root());
    game.form.Spielneu_Click();
    ASSERT_EQ(game.form.Feld[0], "H");
    // The folder gets its rights back before the checks, so it can be removed.
    std::error_code ignored;
    const auto restoreRights = [&] {
        std::filesystem::permissions(
            folder.data(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    };
    if (!GetParam().make(folder)) {
        restoreRights();
        GTEST_SKIP() << "this system cannot make the fault";
    }

    game.form.Spielneu_Click();
    FailingSaver saver;
    EditorProgram editor(folder.root(), saver);
    const bool started = editor.form.Form_Load();
    if (started)
        editor.load("Level1.lvl");
    restoreRights();

    EXPECT_EQ(boxTexts(game.dialogs),
        std::vector<std::string> { "Die Leveldatei Level1.lvl fehlt oder kann nicht gelesen werden." });
    EXPECT_EQ(game.form.Feld[0], "H");
    EXPECT_EQ(game.form.PunkteLEFT, "0");
    EXPECT_FALSE(game.form.TimerMove.Enabled() || game.form.GEGNAHH.Enabled() || game.form.TimerZeit.Enabled());
    ASSERT_EQ(started, GetParam().editorStarts);
    if (started) {
        EXPECT_EQ(editor.form.Feldbild[0], "punkt.bmp");
        EXPECT_TRUE(editor.dialogs.boxes.empty());
    } else {
        EXPECT_EQ(boxTexts(editor.dialogs),
            std::vector<std::string> { "Der Datenordner " + folder.data().string() + " fehlt." });
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, LevelThatCannotBeOpened,
    testing::Values(
        UnopenableLevel { "no data folder",
            [](const ProgramFolder& folder) { return std::filesystem::remove_all(folder.data()) > 0; }, false },
        // No one can read a folder as a level, root included.
        UnopenableLevel { "a folder as the level",
            [](const ProgramFolder& folder) {
                std::filesystem::remove(folder.data() / "Level1.lvl");
                return std::filesystem::create_directory(folder.data() / "Level1.lvl");
            },
            true },
        // Opening it would wait for a writer that never comes.
        UnopenableLevel { "a named pipe as the level",
            [](const ProgramFolder& folder) {
                std::filesystem::remove(folder.data() / "Level1.lvl");
                return run("mkfifo " + quoted(folder.data() / "Level1.lvl"));
            },
            true },
        // Root reads a folder without read right: no fault to see there.
        UnopenableLevel { "a data folder without read right",
            [](const ProgramFolder& folder) {
                std::filesystem::permissions(folder.data(), std::filesystem::perms::none);
                return !std::ifstream(folder.data() / "Level1.lvl").is_open();
            },
            true }),
    [](const testing::TestParamInfo<UnopenableLevel>& info) { return caseName(info.param.label); });

// A picture file the real loader refuses, and how it is written.
struct UnloadablePicture {
    const char* label;
    std::function<void(const std::filesystem::path&)> write;
};

void PrintTo(const UnloadablePicture& row, std::ostream* out) { *out << row.label; }

class PictureThatCannotBeLoaded : public DiskFaults, public testing::WithParamInterface<UnloadablePicture> { };

// Through the real decoder: the cell keeps its kind and its old picture, the
// player its picture, play goes on, and no picture costs memory in the order
// of its file; the editor refuses such a tile with its box.
TEST_P(PictureThatCannotBeLoaded, KeepsThePictureAndPlayGoesOn)
{
    std::filesystem::copy(kShippedData, folder.data(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    levelfile::TileNames names;
    names.fill("wand.bmp");
    names[13] = "boden.bmp";
    names[14] = "punkt.bmp";
    names[15] = "punkt.bmp";
    folder.write("Level1.lvl", levelfile::levelFileBytes(names, 13, 100));
    for (const char* name : { "wand.bmp", "boden.bmp", "rechts.ICO" }) {
        std::filesystem::remove(folder.data() / name);
        GetParam().write(folder.data() / name);
    }

    QtPictureLoader pictures;
    FakeDialogs dialogs;
    SilentSound sound;
    SeededRandom random(1);
    game::Form1 form(game::Platform { pictures, dialogs, sound, random, {} }, folder.root());
    form.Form_Load();
    const auto peakBefore = peakResidentKiB();
    form.Spielneu_Click();
    const auto peakAfter = peakResidentKiB();
    EXPECT_EQ(form.Feld[0], "H");
    EXPECT_EQ(form.bild1[0].Picture, nullptr);
    EXPECT_NE(form.bild1[14].Picture, nullptr);
    const PicturePtr playerPicture = form.Typ.Picture;
    if (peakBefore && peakAfter) {
        EXPECT_LT(*peakAfter - *peakBefore, 4 * 1024) << "KiB more at the peak";
    }

    form.Form_KeyDown(39, 0);
    EXPECT_EQ(form.Richtung, "Rechts");
    EXPECT_EQ(form.Typ.Picture, playerPicture);
    form.TimerMove_Timer();
    EXPECT_EQ(form.SpielerPos, 14);
    EXPECT_EQ(form.Feld[14], "W");
    EXPECT_EQ(form.PunkteLEFT, "1");
    EXPECT_EQ(pictureName(form.bild1[14].Picture), "punkt.bmp") << "the floor picture could not be loaded";
    EXPECT_EQ(sound.played, 1);
    EXPECT_TRUE(dialogs.boxes.empty());

    // The editor refuses the tile with its box and keeps the one it showed.
    FakeDialogs editorBoxes;
    FailingSaver saver;
    editor::Form1 editor(editor::Platform { pictures, editorBoxes, saver }, folder.root());
    ASSERT_TRUE(editor.Form_Load());
    editor.File1_Click("punkt.bmp");
    const PicturePtr shown = editor.Image1.Picture;
    ASSERT_NE(shown, nullptr);
    editor.File1_Click("wand.bmp");
    EXPECT_EQ(boxTexts(editorBoxes), std::vector<std::string> { "Das Bild wand.bmp kann nicht geladen werden." });
    EXPECT_EQ(editor.Image1.Picture, shown);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureThatCannotBeLoaded,
    testing::Values(UnloadablePicture { "text",
                        [](const std::filesystem::path& file) { std::ofstream(file) << "Dies ist kein Bild.\r\n"; } },
        // 9.7 MB, and 13 MB of pixels once decoded.
        UnloadablePicture { "a valid bitmap of 1800 x 1800",
            [](const std::filesystem::path& file) {
                QImage huge(1800, 1800, QImage::Format_RGB888);
                huge.fill(Qt::darkGray);
                ASSERT_TRUE(huge.save(QString::fromStdString(file.string()), "BMP"));
            } },
        UnloadablePicture {
            "a named pipe", [](const std::filesystem::path& file) { ASSERT_TRUE(run("mkfifo " + quoted(file))); } }),
    [](const testing::TestParamInfo<UnloadablePicture>& info) { return caseName(info.param.label); });

TEST_F(DiskFaults, NextLevelThatVanishesIsToldOrEndsTheChainQuietly)
{
    levelfile::TileNames names;
    names.fill("wand.bmp");
    names[13] = "boden.bmp";
    names[14] = "punkt.bmp";
    folder.write("Level1.lvl", levelfile::levelFileBytes(names, 13, 100));
    folder.write("level2.lvl", oldLevel);

    // Gone while the success box is open: the probe finds no next level.
    {
        GameProgram game(folder.root());
        game.form.Spielneu_Click();
        game.dialogs.whileOpen = [this] { std::filesystem::remove(folder.data() / "level2.lvl"); };
        game.form.Form_KeyDown(39, 0);
        game.form.TimerMove_Timer();
        EXPECT_EQ(boxTexts(game.dialogs), std::vector<std::string> { "Level erfolgreich beendet!" });
        EXPECT_EQ(game.form.LevelDatei, "Level1.lvl");
        EXPECT_EQ(game.form.LevelCount, "1");
        EXPECT_FALSE(game.form.TimerMove.Enabled());
    }
    // Gone after the probe found it: the completion has already named it,
    // and the load tells that it is missing and keeps the finished board.
    {
        GameProgram game(folder.root());
        game.form.Spielneu_Click();
        game.form.Form_KeyDown(39, 0);
        game.form.TimerMove_Timer();
        game.dialogs.boxes.clear();
        game.form.LevelDatei = "level2.lvl";
        game.form.LevelLoad();
        EXPECT_EQ(boxTexts(game.dialogs),
            std::vector<std::string> { "Die Leveldatei level2.lvl fehlt oder kann nicht gelesen werden." });
        EXPECT_EQ(game.form.Feld[14], "W");
        EXPECT_EQ(game.form.SpielerPos, 14);
        EXPECT_FALSE(game.form.TimerMove.Enabled() || game.form.TimerZeit.Enabled() || game.form.GEGNAHH.Enabled());
    }
}

TEST_F(DiskFaults, SaveIntoAFullFolderIsToldAndKeepsTheOldLevel)
{
    const std::filesystem::path small = folder.root() / "klein";
    std::filesystem::create_directory(small);
    Mount mount(small, "mount -t tmpfs -o size=64k tmpfs " + quoted(small));
    if (!mount.mounted())
        GTEST_SKIP() << "no tmpfs mount here (needs root): the broken-off write below covers a full disk";
    for (const auto& entry : std::filesystem::directory_iterator(folder.data()))
        std::filesystem::copy_file(entry.path(), small / entry.path().filename());
    std::filesystem::remove_all(folder.data());
    std::filesystem::create_directory_symlink(small, folder.data());
    {
        // Fill the disk to the last byte.
        std::ofstream filler(small / "voll.bin", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    std::ofstream(small / "probe.bin") << "x";
    ASSERT_EQ(std::filesystem::file_size(small / "probe.bin"), 0u) << "the disk is not full";
    std::filesystem::remove(small / "probe.bin");
    ASSERT_EQ(readFileBytes(small / "Level1.lvl"), oldLevel);

    editor::AtomicFileSaver saver;
    EXPECT_EQ(editAndSave(saver), notSaved("Der Datenträger ist voll."));
    EXPECT_EQ(readFileBytes(small / "Level1.lvl"), oldLevel);
    std::filesystem::remove(small / "voll.bin");
    EXPECT_EQ(namesIn(small),
        (std::vector<std::string> { "Level1.lvl", "boden.bmp", "hoch.ICO", "links.ICO", "punkt.bmp", "punkte.wav",
            "rechts.ICO", "runter.ICO", "wand.bmp" }));
}

TEST_F(DiskFaults, SaveIntoAReadOnlyFolderIsToldAndKeepsTheOldLevel)
{
    Mount mount(folder.data(),
        "mount --bind " + quoted(folder.data()) + " " + quoted(folder.data()) + " && mount -o remount,ro,bind "
            + quoted(folder.data()));
    if (!mount.mounted()) {
        std::filesystem::permissions(
            folder.data(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (std::ofstream(folder.data() / "probe.bin").is_open()) {
            std::filesystem::permissions(folder.data(), std::filesystem::perms::owner_all);
            GTEST_SKIP() << "neither a read-only mount nor a folder without write right is possible here";
        }
    }
    editor::AtomicFileSaver saver;
    const std::vector<std::string> boxes = editAndSave(saver);
    if (!mount.mounted())
        std::filesystem::permissions(folder.data(), std::filesystem::perms::owner_all);
    EXPECT_EQ(boxes,
        notSaved(mount.mounted() ? "Der Datenträger ist schreibgeschützt."
                                 : "Für den Ordner oder die Datei fehlen die Schreibrechte."));
    EXPECT_EQ(readFileBytes(folder.data() / "Level1.lvl"), oldLevel);
}

TEST_F(DiskFaults, SaveBrokenOffHalfWayIsToldAndKeepsTheOldLevel)
{
    const std::vector<std::string> before = namesIn(folder.data());
    // The disk takes 700 bytes of the new level and no more.
    FillingDiskSaver saver(700);
    EXPECT_EQ(editAndSave(saver), notSaved("Der Datenträger ist voll."));
    EXPECT_EQ(readFileBytes(folder.data() / "Level1.lvl"), oldLevel);
    EXPECT_EQ(namesIn(folder.data()), before) << "no half-written file is left behind";

    // The same save on a sound disk goes through, so the failure above was the disk's.
    editor::AtomicFileSaver sound;
    EXPECT_EQ(editAndSave(sound), std::vector<std::string> {});
    EXPECT_NE(readFileBytes(folder.data() / "Level1.lvl"), oldLevel);
}

// Faults any user can make: each is told with its reason, and the folder
// holds what it held.
TEST_F(DiskFaults, SaveTheDiskRefusesIsToldWithItsReason)
{
    std::filesystem::create_directory(folder.data() / "ordner.lvl");
    const std::string tooLong = std::string(300, 'x') + ".lvl";
    const std::vector<std::string> before = namesIn(folder.data());
    editor::AtomicFileSaver saver;

    EXPECT_EQ(editAndSave(saver, tooLong), notSaved("Der Name ist zu lang.", tooLong));
    EXPECT_EQ(
        editAndSave(saver, "ordner.lvl"), notSaved("Unter diesem Namen gibt es schon einen Ordner.", "ordner.lvl"));
    EXPECT_EQ(namesIn(folder.data()), before);
    EXPECT_EQ(readFileBytes(folder.data() / "Level1.lvl"), oldLevel);
}

// The data folder gone from behind its link while the editor runs: it cannot
// be made again where the link points to nothing.
TEST_F(DiskFaults, SaveIntoAVanishedFolderIsTold)
{
    const std::filesystem::path real = folder.root() / "echt";
    std::filesystem::rename(folder.data(), real);
    std::filesystem::create_directory_symlink(real, folder.data());
    editor::AtomicFileSaver saver;
    EditorProgram editing(folder.root(), saver);
    ASSERT_TRUE(editing.form.Form_Load());
    std::filesystem::remove_all(real);

    editing.form.Levelspeichern_Click();

    EXPECT_EQ(boxTexts(editing.dialogs), notSaved("Den Ordner gibt es nicht."));
    EXPECT_FALSE(std::filesystem::exists(real));
}

} // namespace
} // namespace robustness

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
