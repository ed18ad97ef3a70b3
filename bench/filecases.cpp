// One outsized or odd file in a copy of the shipped data folder, loaded once
// by the game and once by the editor with the real picture loader: how long
// the load takes and how much memory the process needed at its peak. One case
// a run, so each peak is the case's own.
//   filecases CASE     CASE: shipped, level-2gib, name-64mib, wand-1800
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "bench/quietplatform.h"
#include "common/qt/qtpictures.h"
#include "editor/form1.h"
#include "game/form1.h"
#include "game/systemrandom.h"

namespace {

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

class NoSaver : public editor::FileSaver {
public:
    std::error_code save(const std::filesystem::path&, std::string_view) override
    {
        return std::make_error_code(std::errc::permission_denied);
    }
};

// A file of that many bytes without a line end; sparse where the file system allows.
void writeSparse(const std::filesystem::path& file, std::uintmax_t bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc);
    std::filesystem::resize_file(file, bytes);
}

void writeLongFirstName(const std::filesystem::path& file, std::size_t bytes)
{
    const std::string rest = [&] {
        std::ifstream in(file, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        return all.substr(all.find('\n') + 1);
    }();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string chunk(1 << 20, 'x');
    for (std::size_t written = 0; written < bytes; written += chunk.size())
        out << chunk;
    out << "\r\n" << rest;
}

void put(std::ostream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A valid 24-bit bitmap written row by row, so making it costs this process
// no memory that would count in its peak.
void writeGreyBitmap(const std::filesystem::path& file, std::uint32_t side)
{
    const std::uint32_t stride = (side * 3 + 3) / 4 * 4;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "BM";
    for (const auto& [value, bytes] :
        { std::pair { 54 + stride * side, 4 }, { 0, 4 }, { 54, 4 }, { 40, 4 }, { side, 4 }, { side, 4 }, { 1, 2 },
            { 24, 2 }, { 0, 4 }, { stride * side, 4 }, { 3780, 4 }, { 3780, 4 }, { 0, 4 }, { 0, 4 } })
        put(out, value, bytes);
    const std::string row(stride, '\x60');
    for (std::uint32_t y = 0; y < side; ++y)
        out << row;
}

bool prepare(const std::string& which, const std::filesystem::path& data)
{
    if (which == "shipped")
        return true;
    if (which == "level-2gib") {
        writeSparse(data / "Level1.lvl", std::uintmax_t { 2 } << 30);
        return true;
    }
    if (which == "name-64mib") {
        writeLongFirstName(data / "Level1.lvl", std::size_t { 64 } << 20);
        return true;
    }
    if (which == "wand-1800") {
        writeGreyBitmap(data / "wand.bmp", 1800);
        return true;
    }
    return false;
}

double millisecondsOf(const auto& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: filecases shipped|level-2gib|name-64mib|wand-1800\n");
        return 2;
    }
    const std::string which = argv[1];
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("knabbel-filecases-" + which);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(KNABBEL_DATA_DIR, root / "data");
    if (!prepare(which, root / "data")) {
        std::fprintf(stderr, "unknown case %s\n", which.c_str());
        return 2;
    }
    const long peakBefore = peakResidentKiB();

    QtPictureLoader pictures;
    bench::QuietDialogs dialogs;
    bench::QuietSound sound;
    game::SystemRandom random;
    game::Form1 game(game::Platform { pictures, dialogs, sound, random, {} }, root);
    game.Form_Load();
    const double gameLoad = millisecondsOf([&] { game.Spielneu_Click(); });
    const double gameAgain = millisecondsOf([&] { game.LevelLoad(); });
    const long peakGame = peakResidentKiB();

    NoSaver saver;
    editor::Form1 editor(editor::Platform { pictures, dialogs, saver }, root);
    editor.Form_Load();
    const double editorLoad = millisecondsOf([&] {
        editor.Levelladen_Click();
        editor.File2_Click("Level1.lvl");
        editor.Command1_Click();
    });
    const long peakEditor = peakResidentKiB();

    std::printf("%-11s game load %8.1f ms, again %8.1f ms, peak %7ld KiB (+%ld) | editor load %8.1f ms, peak %7ld "
                "KiB\n",
        which.c_str(), gameLoad, gameAgain, peakGame, peakGame - peakBefore, editorLoad, peakEditor);
    std::filesystem::remove_all(root);
    return 0;
}
