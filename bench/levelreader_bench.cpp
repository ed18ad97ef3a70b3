// The level reader on a shipped level and on 10 MB damaged files, each
// against one plain pass over the same bytes.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "common/board.h"
#include "common/datafolder.h"
#include "common/levelreader.h"

namespace {

constexpr std::size_t kDamagedSize = 10 * 1024 * 1024;

std::string shippedLevel()
{
    const std::filesystem::path folder = datafolder::beside(QCoreApplication::applicationDirPath().toStdString());
    std::ifstream file(folder / "Level1.lvl", std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

// Ten megabytes with no field end: the first name swallows the whole file.
std::string noLineEnd() { return std::string(kDamagedSize, 'x'); }

// A quote opened and never closed, so commas and line ends no longer count.
std::string openQuote()
{
    std::string bytes = "\"";
    while (bytes.size() < kDamagedSize)
        bytes += "boden.bmp,\r\n";
    return bytes;
}

std::string bytesFor(int which)
{
    switch (which) {
    case 0:
        return shippedLevel();
    case 1:
        return noLineEnd();
    default:
        return openQuote();
    }
}

const char* nameOf(int which) { return which == 0 ? "shipped" : which == 1 ? "no_line_end_10MB" : "open_quote_10MB"; }

// What the game asks of a level file: 120 names, then the two start cells.
void LevelReader(benchmark::State& state)
{
    const std::string bytes = bytesFor(static_cast<int>(state.range(0)));
    state.SetLabel(nameOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        levelfile::ByteStream in(bytes);
        levelfile::FieldReader reader(in);
        for (int i = 0; i < board::kCells; ++i)
            benchmark::DoNotOptimize(reader.readText());
        benchmark::DoNotOptimize(reader.readNumber());
        benchmark::DoNotOptimize(reader.readNumber());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LevelReader)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The floor: one pass over the bytes, counting line ends.
void ScanBytes(benchmark::State& state)
{
    const std::string bytes = bytesFor(static_cast<int>(state.range(0)));
    state.SetLabel(nameOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ScanBytes)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
