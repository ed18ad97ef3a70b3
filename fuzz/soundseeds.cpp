// Writes the seeds of sound_fuzzer that no file in the tree gives: a short
// tone of every kind of wave the game plays.
//
//   sound_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/game/wavekinds.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: sound_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int written = 0;
    for (const wavekinds::WaveKind& kind : wavekinds::everyKind()) {
        const std::filesystem::path file = folder / ("seed-kind-" + std::to_string(written) + ".wav");
        // 10 ms: a block of every codec, and seeds well under the fuzzer's length limit.
        if (!wavekinds::writeTone(file, kind, 10)) {
            std::fprintf(stderr, "sound_seeds: libsndfile does not write %s\n", kind.what.c_str());
            return 1;
        }
        ++written;
    }
    return 0;
}
