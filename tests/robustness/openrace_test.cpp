// Every reader decides on what it opened, not on what the name was before:
// the game's level and the checker's, a picture, a demo tile and the sound,
// each a good regular file until the very moment the reader opens it, then
// something else.
#include <gtest/gtest.h>

#include <QColor>

#include <fstream>
#include <string_view>
#include <tuple>

#include <sys/stat.h>

#include "checker/levelbytes.h"
#include "common/levelwriter.h"
#include "common/qt/qtpictures.h"
#include "game/form1.h"
#include "game/wavefile.h"
#include "tests/game/wavebytes.h"
#include "tests/robustness/swapatopen.h"
#include "tests/support/casename.h"
#include "tests/support/fakes.h"
#include "tests/support/solidpictures.h"
#include "tests/support/tempfolder.h"

namespace {

class Silence : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { }
};

class NoDraw : public game::RandomSource {
public:
    double next() override { return 0.0; }
};

// What a reader made of a file, in a word or the program's own message.
using Outcome = std::string (*)(const std::filesystem::path& file);

// Spiel, Neu: the box the game shows, or "gespielt" when the level came onto the board.
std::string gameLevel(const std::filesystem::path& file)
{
    FakePictureLoader pictures;
    FakeDialogs dialogs;
    Silence sound;
    NoDraw random;
    // The game's data folder is "data" beside its program.
    game::Form1 form(game::Platform { pictures, dialogs, sound, random, {} }, file.parent_path().parent_path());
    form.Form_Load();
    form.Spielneu_Click();
    return dialogs.boxes.empty() ? "gespielt" : dialogs.boxes.back().text;
}

std::string checkerLevel(const std::filesystem::path& file)
{
    switch (checker::readLevelBytes(file).status) {
    case checker::LevelBytes::Status::Read:
        return "gelesen";
    case checker::LevelBytes::Status::Missing:
        return "fehlt";
    case checker::LevelBytes::Status::NotAFile:
        return "keine gewöhnliche Datei";
    case checker::LevelBytes::Status::CannotOpen:
        break;
    }
    return "lässt sich nicht lesen";
}

std::string picture(const std::filesystem::path& file)
{
    QtPictureLoader loader;
    return loader.load(file) ? "Bild" : "kein Bild";
}

std::string sound(const std::filesystem::path& file)
{
    switch (game::readWaveFile(file).problem) {
    case game::WaveProblem::None:
        return "Ton";
    case game::WaveProblem::Missing:
        return "fehlt";
    case game::WaveProblem::NotRegular:
        return "keine gewöhnliche Datei";
    case game::WaveProblem::Unreadable:
        return "lässt sich nicht lesen";
    default:
        return "anderes";
    }
}

// Writes the good file the reader reads.
using Write = void (*)(const std::filesystem::path& file);

void writeBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

void writeLevel(const std::filesystem::path& file)
{
    levelfile::TileNames names;
    names.fill("punkt.bmp");
    names[0] = "boden.bmp";
    writeBytes(file, levelfile::levelFileBytes(names, 0, 119));
}

void writePicture(const std::filesystem::path& file)
{
    writeSolidPictures(file.parent_path(), { "wand.bmp" }, Qt::red);
    std::filesystem::rename(file.parent_path() / "wand.bmp", file);
}

void writeSound(const std::filesystem::path& file)
{
    writeBytes(file, wavebytes::wave(wavebytes::format(1, 1, 22050, 16), std::string(64, '\0')));
}

struct Reader {
    const char* what;
    // Where the file lies, below the test's folder, and how the reader is given it: the demo takes a
    // bare name in its working folder.
    const char* file;
    bool relative;
    Write write;
    Outcome outcome;
    const char* read; // the outcome of the good file
    const char* notAFile; // of a named pipe or a folder
    const char* missing; // of a link to nothing
    const char* unreadable; // of a link to itself
};

const char* const kNoLevel = "Die Leveldatei Level1.lvl fehlt oder kann nicht gelesen werden.";

const Reader kReaders[] = {
    { "game level", "data/Level1.lvl", false, writeLevel, gameLevel, "gespielt", kNoLevel, kNoLevel, kNoLevel },
    { "checker level", "level5.lvl", false, writeLevel, checkerLevel, "gelesen", "keine gewöhnliche Datei", "fehlt",
        "lässt sich nicht lesen" },
    { "picture", "data/wand.bmp", false, writePicture, picture, "Bild", "kein Bild", "kein Bild", "kein Bild" },
    { "demo tile", "beton.bmp", true, writePicture, picture, "Bild", "kein Bild", "kein Bild", "kein Bild" },
    { "sound", "data/punkte.wav", false, writeSound, sound, "Ton", "keine gewöhnliche Datei", "fehlt",
        "lässt sich nicht lesen" },
};

struct StandIn {
    const char* what;
    SwapAtOpen::Swap swap;
    const char* Reader::*outcome;
};

const StandIn kStandIns[] = {
    { "named pipe",
        [](const std::filesystem::path& file) {
            std::filesystem::remove(file);
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        },
        &Reader::notAFile },
    { "folder",
        [](const std::filesystem::path& file) {
            std::filesystem::remove(file);
            std::filesystem::create_directory(file);
        },
        &Reader::notAFile },
    { "link to nothing",
        [](const std::filesystem::path& file) {
            std::filesystem::remove(file);
            std::filesystem::create_symlink("nirgends", file);
        },
        &Reader::missing },
    { "link to itself",
        [](const std::filesystem::path& file) {
            std::filesystem::remove(file);
            std::filesystem::create_symlink(file.filename(), file);
        },
        &Reader::unreadable },
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.what; }
void PrintTo(const StandIn& standIn, std::ostream* out) { *out << standIn.what; }

using Case = std::tuple<Reader, StandIn>;

class SwappedAtTheOpen : public testing::TestWithParam<Case> { };

// Keeps the working folder for the demo's bare names, and gives it back.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

TEST_P(SwappedAtTheOpen, IsRefusedWithoutWaitingAsAFileThatCannotBeRead)
{
    const auto& [reader, standIn] = GetParam();
    TempFolder folder;
    const std::filesystem::path where = folder.path() / reader.file;
    std::filesystem::create_directories(where.parent_path());
    reader.write(where);
    const WorkingFolder working(folder.path());
    const std::filesystem::path given = reader.relative ? std::filesystem::path(reader.file) : where;

    ASSERT_EQ(reader.outcome(given), reader.read) << "the good file";
    const SwapAtOpen swap(given, standIn.swap);
    EXPECT_EQ(reader.outcome(given), reader.*standIn.outcome);
    EXPECT_TRUE(swap.swapped()) << "the reader never opened the file";
    EXPECT_FALSE(swap.wouldHaveWaited()) << "the open would have waited for a writer of the pipe";
}

INSTANTIATE_TEST_SUITE_P(EveryReader, SwappedAtTheOpen,
    testing::Combine(testing::ValuesIn(kReaders), testing::ValuesIn(kStandIns)),
    [](const testing::TestParamInfo<Case>& info) {
        return caseName(std::string(std::get<0>(info.param).what) + " " + std::get<1>(info.param).what);
    });

} // namespace
