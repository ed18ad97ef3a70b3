#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace art {

// A short sound as a few tones, as its text file describes it:
//
//   write data/punkte.wav
//   rate 22050                 samples a second
//   volume 0.5                 of full scale, for the loudest possible sum
//   # tone  from-Hz to-Hz  start-ms length-ms attack-ms  level
//   tone     880   990     0      45        4          1.0
//
// A tone glides from its first to its second frequency, rises over its attack and then
// fades to silence at its end, so no tone starts or stops with a click.
struct Tone {
    double fromHz = 0;
    double toHz = 0;
    double startMs = 0;
    double lengthMs = 0;
    double attackMs = 0;
    double level = 0;
};

struct ToneSource {
    std::filesystem::path file;
    std::vector<std::string> outputs;
    int rate = 22050;
    double volume = 0.5;
    std::vector<Tone> tones;
};

ToneSource parseTones(std::string_view text, const std::filesystem::path& file);

std::vector<std::int16_t> synthesize(const ToneSource& source);

// RIFF WAVE, PCM, 16 bits, one channel.
std::string wavBytes(int rate, const std::vector<std::int16_t>& samples);

} // namespace art
