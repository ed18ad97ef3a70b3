// Loading a shipped level with its 120 pictures, against reading the same
// 120 files raw.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench/quietplatform.h"
#include "common/datafolder.h"
#include "common/levelreader.h"
#include "common/qt/qtpictures.h"
#include "game/form1.h"
#include "game/systemrandom.h"

namespace {

std::filesystem::path programFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

// The picture files a level names, cell by cell, as level loading finds them.
std::vector<std::filesystem::path> picturesOf(const std::filesystem::path& folder, const std::string& level)
{
    std::ifstream file(folder / level, std::ios::binary);
    levelfile::FieldReader reader(file);
    std::vector<std::filesystem::path> files;
    std::string name;
    for (int i = 0; i < board::kCells; ++i) {
        if (auto field = reader.readText())
            name = *field;
        if (auto found = datafolder::find(folder, name))
            files.push_back(*found);
    }
    return files;
}

// The floor: open, read and close each file, nothing more.
void RawRead120(benchmark::State& state)
{
    const auto files = picturesOf(datafolder::beside(programFolder()), "Level1.lvl");
    if (files.size() != board::kCells) {
        state.SkipWithError("Level1.lvl does not name 120 pictures in the data folder");
        return;
    }
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& path : files) {
            std::FILE* file = std::fopen(path.c_str(), "rb");
            if (!file)
                continue;
            total += std::fread(buffer.data(), 1, buffer.size(), file);
            std::fclose(file);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(RawRead120);

// The same 120 files through the picture loader alone, each decoded anew: what
// a load would cost that decoded every cell's picture.
void Decode120(benchmark::State& state)
{
    const auto files = picturesOf(datafolder::beside(programFolder()), "Level1.lvl");
    QtPictureLoader loader;
    for (auto _ : state)
        for (const auto& path : files)
            benchmark::DoNotOptimize(loader.load(path));
}
BENCHMARK(Decode120);

// A level may repeat a name far longer than any file system allows in all 120
// cells; the lookup must give up at once instead of building and asking for
// such a path. Against the lookup of a short name that is not there either.
void LookUpName(benchmark::State& state)
{
    const std::filesystem::path folder = datafolder::beside(programFolder());
    const std::string name = state.range(0) ? std::string(1 << 20, 'x') : std::string("fehlt.bmp");
    for (auto _ : state)
        for (int cell = 0; cell < board::kCells; ++cell)
            benchmark::DoNotOptimize(datafolder::find(folder, name));
}
BENCHMARK(LookUpName)->DenseRange(0, 1);

void LevelLoad(benchmark::State& state)
{
    QtPictureLoader pictures;
    bench::QuietDialogs dialogs;
    bench::QuietSound sound;
    game::SystemRandom random;
    game::Form1 form(game::Platform { pictures, dialogs, sound, random, {} }, programFolder());
    form.Form_Load();
    form.LevelDatei = "Level1.lvl";
    form.LevelLoad();
    if (form.PunkteLEFT == "0") {
        state.SkipWithError("Level1.lvl did not load");
        return;
    }
    for (auto _ : state) {
        form.LevelLoad();
        benchmark::DoNotOptimize(form.bild1[0].Picture.get());
    }
}
BENCHMARK(LevelLoad);

} // namespace
