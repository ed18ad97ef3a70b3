#include <fstream>
#include <functional>
#include <set>

#include "common/levelreader.h"
#include "common/levelwriter.h"
#include "tests/robustness/programs.h"
#include "tests/support/casename.h"

namespace robustness {
namespace {

const std::filesystem::path kFixtures = KNABBEL_FIXTURES_DIR;
constexpr int kMegabyte = 1 << 20;

// What the game shows in one cell: its kind and the picture on it.
struct GameCell {
    int cell;
    std::string kind;
    std::string picture;
};

// What the editor holds and shows in one cell.
struct EditorCell {
    int cell;
    std::string name;
    std::string picture;
};

// One damaged file, loaded over a level that both programs already show (all
// floor, player on cell 5, enemy on cell 6), and what the user then sees.
struct DamagedFile {
    std::string label;
    std::function<void(const std::filesystem::path&)> write;
    // The game after Spiel, Neu: remaining dots, the cells the player and
    // the enemy sprites stand on, and some cells.
    std::string dots;
    int playerCell;
    int enemyCell;
    std::vector<GameCell> gameCells;
    // The editor after Laden, Ok: the cells the markers stand on, and some cells.
    int playerMarker;
    int enemyMarker;
    std::vector<EditorCell> editorCells;
    // No level at all: the game says so and stops, the editor reads no field.
    bool refused = false;
};

std::function<void(const std::filesystem::path&)> fixture(const std::string& name)
{
    return [name](const std::filesystem::path& file) {
        std::filesystem::copy_file(kFixtures / name, file, std::filesystem::copy_options::overwrite_existing);
    };
}

// The intact level followed by junk up to ten megabytes, written in pieces so
// the test itself holds little of it.
void writeTenMegabytes(const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << readFileBytes(kFixtures / "intact.lvl");
    const std::string junk(4096, 'j');
    for (int written = 0; written < 10 * kMegabyte; written += static_cast<int>(junk.size() + 2))
        out << junk << "\r\n";
}

// One line of that many bytes and nothing else.
std::function<void(const std::filesystem::path&)> oneLine(std::size_t bytes)
{
    return [bytes](const std::filesystem::path& file) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << std::string(bytes, 'x');
    };
}

// 2 GiB of NUL bytes and no line end, as a hole: nothing of it is on the disk.
void writeTwoGibibytes(const std::filesystem::path& file)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    std::filesystem::resize_file(file, std::uintmax_t { 2 } << 30);
}

// The intact level behind a first name of 64 MiB of NUL bytes, left as a hole.
void writeFirstNameOf64Mebibytes(const std::filesystem::path& file)
{
    const std::string intact = readFileBytes(kFixtures / "intact.lvl");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.seekp(std::streamoff { 64 } << 20);
    out << "\r\n" << intact.substr(intact.find('\n') + 1);
}

const std::string kLongestName(levelfile::kMaxFieldBytes, 'x');
const std::vector<DamagedFile> kDamagedFiles {
    { "intact", fixture("intact.lvl"), "62", 26, 81, { { 0, "H", "wand.bmp" }, { 14, "P", "punkt.bmp" } }, 26, 81,
        { { 0, "wand.bmp", "wand.bmp" }, { 26, "boden.bmp", "boden.bmp" } } },
    // Every read fails: the board stays, the starts keep their cells.
    { "empty", fixture("empty.lvl"), "0", 5, 6, { { 0, "W", "boden.bmp" }, { 14, "W", "boden.bmp" } }, 5, 6,
        { { 0, "boden.bmp", "boden.bmp" } } },
    { "only the 120 names", fixture("names-only.lvl"), "62", 5, 6, { { 0, "H", "wand.bmp" } }, 5, 6,
        { { 0, "wand.bmp", "wand.bmp" } } },
    // The game repeats the last name read (a dot) in every later cell; the
    // editor leaves those cells as they were.
    { "30 names", fixture("short-30.lvl"), "103", 5, 6,
        { { 29, "P", "punkt.bmp" }, { 30, "P", "punkt.bmp" }, { 119, "P", "punkt.bmp" } }, 5, 6,
        { { 29, "punkt.bmp", "punkt.bmp" }, { 30, "boden.bmp", "boden.bmp" }, { 119, "boden.bmp", "boden.bmp" } } },
    { "starts on one line with a comma", fixture("starts-comma.lvl"), "62", 26, 81, {}, 26, 81, {} },
    { "starts without blanks", fixture("starts-no-blanks.lvl"), "62", 26, 81, {}, 26, 81, {} },
    // 120 and -1 are held, but there is no cell: the figures stay where they were.
    { "starts 120 and -1", fixture("starts-off-board.lvl"), "62", 5, 6, {}, 5, 6, {} },
    // Not 16-bit numbers: failed reads, the starts keep their values.
    { "starts 32768 and -40000", fixture("starts-over-16-bits.lvl"), "62", 5, 6, {}, 5, 6, {} },
    { "player start as text", fixture("start-text.lvl"), "62", 5, 81, {}, 5, 81, {} },
    { "CR line ends", fixture("cr-only.lvl"), "62", 26, 81, { { 119, "H", "wand.bmp" } }, 26, 81,
        { { 119, "wand.bmp", "wand.bmp" } } },
    { "LF line ends", fixture("lf-only.lvl"), "62", 26, 81, { { 119, "H", "wand.bmp" } }, 26, 81,
        { { 119, "wand.bmp", "wand.bmp" } } },
    // One field, no shift: the cell after it is the dot it should be.
    { "quoted name with a comma", fixture("quoted-comma.lvl"), "61", 26, 81,
        { { 14, "W", "stein,alt.bmp" }, { 15, "P", "punkt.bmp" } }, 26, 81,
        { { 14, "stein,alt.bmp", "stein,alt.bmp" }, { 15, "punkt.bmp", "punkt.bmp" } } },
    // No file outside the data folder is reached: the cells keep their pictures.
    { "names with a folder part or ..", fixture("folder-names.lvl"), "58", 26, 81,
        { { 14, "W", "boden.bmp" }, { 15, "W", "boden.bmp" }, { 16, "W", "boden.bmp" }, { 17, "W", "boden.bmp" } }, 26,
        81,
        { { 14, "../wand.bmp", "boden.bmp" }, { 15, "sub/punkt.bmp", "boden.bmp" },
            { 16, "C:\\boden.bmp", "boden.bmp" }, { 17, "..", "boden.bmp" } } },
    // The picture is found in any letter case; the kind only for the exact name.
    { "names in other letter case", fixture("letter-case.lvl"), "59", 26, 81,
        { { 14, "W", "wand.bmp" }, { 15, "W", "punkt.bmp" }, { 16, "W", "Gras.BMP" } }, 26, 81,
        { { 14, "WAND.BMP", "wand.bmp" }, { 15, "Punkt.bmp", "punkt.bmp" }, { 16, "gras.bmp", "Gras.BMP" } } },
    { "NUL bytes", fixture("nul-bytes.lvl"), "60", 5, 81, { { 14, "W", "boden.bmp" }, { 15, "W", "boden.bmp" } }, 5, 81,
        { { 14, std::string("wand\0.bmp", 9), "boden.bmp" }, { 15, std::string(1, '\0'), "boden.bmp" } } },
    { "non-ASCII bytes and a byte-order mark", fixture("non-ascii.lvl"), "59", 26, 81,
        { { 0, "W", "boden.bmp" }, { 14, "W", "boden.bmp" }, { 16, "W", "boden.bmp" } }, 26, 81,
        { { 0, "\xEF\xBB\xBFwand.bmp", "boden.bmp" }, { 14, "w\xE4nd.bmp", "boden.bmp" },
            { 16, "\xFF\xFE", "boden.bmp" } } },
    { "10 MB file", writeTenMegabytes, "62", 26, 81, { { 119, "H", "wand.bmp" } }, 26, 81,
        { { 119, "wand.bmp", "wand.bmp" } } },
    // A field as long as a field may be is still a name (of no picture).
    { "one line as long as a field may be", oneLine(kLongestName.size()), "0", 5, 6,
        { { 0, "W", "boden.bmp" }, { 119, "W", "boden.bmp" } }, 5, 6,
        { { 0, kLongestName, "boden.bmp" }, { 1, "boden.bmp", "boden.bmp" } } },
    // A field longer than any file name: no level, whatever follows.
    { "one line of 1 MB", oneLine(kMegabyte), "0", 5, 6, { { 0, "W", "boden.bmp" }, { 119, "W", "boden.bmp" } }, 5, 6,
        { { 0, "boden.bmp", "boden.bmp" }, { 1, "boden.bmp", "boden.bmp" } }, true },
    { "2 GiB without a line end", writeTwoGibibytes, "0", 5, 6, { { 0, "W", "boden.bmp" } }, 5, 6,
        { { 0, "boden.bmp", "boden.bmp" } }, true },
    { "a first name of 64 MiB", writeFirstNameOf64Mebibytes, "0", 5, 6, { { 0, "W", "boden.bmp" } }, 5, 6,
        { { 0, "boden.bmp", "boden.bmp" } }, true },
};

class DamagedLevel : public testing::TestWithParam<DamagedFile> {
protected:
    DamagedLevel()
    {
        folder.write("stein,alt.bmp", kFakeBitmap);
        folder.write("Gras.BMP", kFakeBitmap);
        // What a name leaving the data folder would reach.
        std::filesystem::create_directory(folder.data() / "sub");
        std::ofstream(folder.data() / "sub" / "punkt.bmp") << kFakeBitmap;
        std::ofstream(folder.root() / "wand.bmp") << kFakeBitmap;

        levelfile::TileNames floor;
        floor.fill("boden.bmp");
        folder.write("Level1.lvl", levelfile::levelFileBytes(floor, 5, 6));
    }

    ProgramFolder folder;
};

std::string pictureOf(const PicturePtr& picture) { return pictureName(picture); }

TEST_P(DamagedLevel, LoadsInTheGameWithoutHarm)
{
    const DamagedFile& row = GetParam();
    GameProgram game(folder.root());
    game.form.Spielneu_Click();
    ASSERT_EQ(cellAt(game.form.Typ.Left, game.form.Typ.Top), 5);
    row.write(folder.data() / "Level1.lvl");

    const auto peakBefore = peakResidentKiB();
    game.pictures.loaded.clear();
    game.form.Spielneu_Click();
    const auto peakAfter = peakResidentKiB();

    game::Form1& form = game.form;
    EXPECT_EQ(form.PunkteLEFT, row.dots);
    EXPECT_EQ(cellAt(form.Typ.Left, form.Typ.Top), row.playerCell);
    EXPECT_EQ(cellAt(form.Image1.Left, form.Image1.Top), row.enemyCell);
    for (const GameCell& cell : row.gameCells) {
        SCOPED_TRACE("cell " + std::to_string(cell.cell));
        EXPECT_EQ(form.Feld[cell.cell], cell.kind);
        EXPECT_EQ(pictureOf(form.bild1[cell.cell].Picture), cell.picture);
    }
    EXPECT_EQ(form.LevelCount, "1");
    EXPECT_EQ(form.Zeit, "0 : 00");
    if (row.refused) {
        EXPECT_EQ(boxTexts(game.dialogs),
            std::vector<std::string> { "Die Leveldatei Level1.lvl fehlt oder kann nicht gelesen werden." });
        EXPECT_FALSE(form.TimerZeit.Enabled() || form.TimerMove.Enabled() || form.GEGNAHH.Enabled());
    } else {
        EXPECT_EQ(boxTexts(game.dialogs), std::vector<std::string> {});
        EXPECT_TRUE(form.TimerZeit.Enabled() && form.TimerMove.Enabled() && form.GEGNAHH.Enabled());
    }
    // Each file is read once in a load, and none outside the data folder.
    const std::set<std::filesystem::path> distinct(game.pictures.loaded.begin(), game.pictures.loaded.end());
    EXPECT_EQ(distinct.size(), game.pictures.loaded.size());
    for (const auto& file : game.pictures.loaded)
        EXPECT_EQ(file.parent_path(), folder.data()) << file;

    // The reader streams and stops at its cap: loading takes no memory in
    // the order of the file, only that of the longest field.
    if (peakBefore && peakAfter) {
        EXPECT_LT(*peakAfter - *peakBefore, 16 * 1024) << "KiB more at the peak";
    }

    // Play goes on with whatever was loaded: a figure without a cell stands
    // still, and nothing is read off the board.
    form.Form_KeyDown(39, 0);
    for (int tick = 0; tick < 20; ++tick) {
        form.TimerMove_Timer();
        if (form.GEGNAHH.Enabled())
            form.GEGNAHH_Timer();
        if (form.TimerBRUUTZI.Enabled())
            form.TimerBRUUTZI_Timer();
    }
    if (!board::onBoard(form.SpielerPos)) {
        EXPECT_EQ(cellAt(form.Typ.Left, form.Typ.Top), row.playerCell);
    }
    if (!board::onBoard(form.GegnerPos)) {
        EXPECT_EQ(cellAt(form.Image1.Left, form.Image1.Top), row.enemyCell);
    }
    EXPECT_EQ(game.endRequests, 0);
}

TEST_P(DamagedLevel, LoadsInTheEditorWithoutHarm)
{
    const DamagedFile& row = GetParam();
    FailingSaver saver;
    EditorProgram editor(folder.root(), saver);
    ASSERT_TRUE(editor.form.Form_Load());
    editor.load("Level1.lvl");
    ASSERT_EQ(cellAt(editor.form.pos.Left, editor.form.pos.Top), 5);
    row.write(folder.data() / "Level1.lvl");

    const auto peakBefore = peakResidentKiB();
    editor.pictures.loaded.clear();
    editor.load("Level1.lvl");
    const auto peakAfter = peakResidentKiB();

    editor::Form1& form = editor.form;
    EXPECT_EQ(cellAt(form.pos.Left, form.pos.Top), row.playerMarker);
    EXPECT_EQ(cellAt(form.Geg.Left, form.Geg.Top), row.enemyMarker);
    for (const EditorCell& cell : row.editorCells) {
        SCOPED_TRACE("cell " + std::to_string(cell.cell));
        EXPECT_EQ(form.Feldbild[cell.cell], cell.name);
        EXPECT_EQ(pictureOf(form.bild1[cell.cell].Picture), cell.picture);
    }
    EXPECT_FALSE(form.Frame1.Visible);
    EXPECT_EQ(form.Levelname, "Level1.lvl");
    EXPECT_EQ(boxTexts(editor.dialogs), std::vector<std::string> {});
    const std::set<std::filesystem::path> distinct(editor.pictures.loaded.begin(), editor.pictures.loaded.end());
    EXPECT_EQ(distinct.size(), editor.pictures.loaded.size()) << "each file is read once in a load";
    for (const auto& file : editor.pictures.loaded)
        EXPECT_EQ(file.parent_path(), folder.data()) << file;
    if (peakBefore && peakAfter) {
        EXPECT_LT(*peakAfter - *peakBefore, 16 * 1024) << "KiB more at the peak";
    }
}

void PrintTo(const DamagedFile& row, std::ostream* out) { *out << row.label; }

INSTANTIATE_TEST_SUITE_P(Table, DamagedLevel, testing::ValuesIn(kDamagedFiles),
    [](const testing::TestParamInfo<DamagedFile>& info) { return caseName(info.param.label); });

} // namespace
} // namespace robustness
