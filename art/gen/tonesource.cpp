/*
 * Turns a text list of tones into a mono 16-bit WAV file. parseTones checks the ranges, synthesize
 * adds the tones into one buffer of doubles and scales it to samples, and wavBytes puts the header
 * in front. The mixing divides by tone lengths, attack times and the sum of levels, and relies on
 * parseTones having refused values that would make these zero.
 */
#include "art/gen/tonesource.h"

#include "art/gen/bytes.h"
#include "art/gen/sourceerror.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace art {

namespace {

// A polynomial sine of one full turn (0 to 1). The committed wave must come out byte for byte
// the same on every machine, and the library's sin may differ in its last bits; plain
// arithmetic does not.
double turnSine(double turns)
{
    // Whole turns are dropped, so the phase may grow without limit. For 2.75 turns x is 0.75,
    // which becomes 0.25 with sign -1, and the result is about -1.
    double x = turns - std::floor(turns); // 0 .. 1
    double sign = 1;
    if (x >= 0.5) {
        x -= 0.5;
        sign = -1;
    }
    // The second quarter mirrors the first, so 0.4 becomes 0.1. The series below then gets angles
    // of at most a quarter turn, where few terms suffice.
    if (x > 0.25)
        x = 0.5 - x; // 0 .. 0.25, a quarter turn
    const double a = x * 2 * std::numbers::pi;
    const double a2 = a * a;
    double term = a;
    double sum = a;
    // Each term comes from the one before by a factor, which avoids powers and factorials; six
    // rounds reach the 13th power.
    for (int n = 1; n <= 6; ++n) {
        term *= -a2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sign * sum;
}

// Rises in a straight line during the attack, then falls along a square to 0 at the end. With
// attack 0.01 and length 0.11, t = 0.06 is halfway down, so the result is 0.25. The length must
// exceed the attack.
double envelope(double t, double attack, double length)
{
    if (t < 0 || t >= length)
        return 0;
    if (t < attack)
        return t / attack;
    const double fade = 1 - (t - attack) / (length - attack);
    return fade * fade;
}

} // namespace

// Lines may come in any order. Tones and output paths add up, while a later rate or volume
// replaces the earlier one.
ToneSource parseTones(std::string_view text, const std::filesystem::path& file)
{
    ToneSource source;
    source.file = file;
    std::istringstream lines { std::string(text) };
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword.front() == '#')
            continue;
        bool ok = true;
        if (keyword == "write") {
            std::string path;
            ok = static_cast<bool>(words >> path);
            source.outputs.push_back(path);
        } else if (keyword == "rate") {
            ok = (words >> source.rate) && source.rate >= 1000 && source.rate <= 192000;
        } else if (keyword == "volume") {
            ok = (words >> source.volume) && source.volume > 0 && source.volume <= 1;
        } else if (keyword == "tone") {
            Tone t;
            ok = (words >> t.fromHz >> t.toHz >> t.startMs >> t.lengthMs >> t.attackMs >> t.level) && t.fromHz > 0
                && t.toHz > 0 && t.startMs >= 0 && t.lengthMs > 0 && t.attackMs > 0 && t.attackMs < t.lengthMs
                && t.level > 0 && t.level <= 1;
            source.tones.push_back(t);
        } else {
            ok = false;
        }
        // A leftover word is a mistake too, so a comment needs a line of its own.
        std::string rest;
        if (!ok || words >> rest)
            throw SourceError(file, lineNumber, "expected \"write PATH\", \"rate N\", \"volume V\" or \"tone ...\"");
    }
    if (source.tones.empty())
        throw SourceError(file, 0, "no tones");
    return source;
}

// All times are turned into sample positions first, and the buffer reaches to the end of the last
// tone. Overlapping tones simply add up.
std::vector<std::int16_t> synthesize(const ToneSource& source)
{
    double endMs = 0;
    double levels = 0;
    for (const Tone& t : source.tones) {
        endMs = std::max(endMs, t.startMs + t.lengthMs);
        levels += t.level;
    }
    const double rate = source.rate;
    // Rounded up to cover the last part of a sample: 250 ms at a rate of 22050 is 5512.5, so 5513
    // samples.
    const auto count = static_cast<std::size_t>(std::ceil(endMs * rate / 1000));
    std::vector<double> mix(count, 0.0);
    for (const Tone& t : source.tones) {
        const double length = t.lengthMs / 1000;
        const double attack = t.attackMs / 1000;
        const auto first = static_cast<std::size_t>(std::ceil(t.startMs * rate / 1000));
        double phase = 0; // in turns
        for (std::size_t i = first; i < count; ++i) {
            const double local = static_cast<double>(i - first) / rate;
            if (local >= length)
                break;
            const double hz = t.fromHz + (t.toHz - t.fromHz) * local / length;
            mix[i] += t.level * envelope(local, attack, length) * turnSine(phase);
            // Adding up the phase keeps the wave continuous while the frequency glides; the step
            // comes after use, so each tone starts at phase 0.
            phase += hz / rate;
        }
    }
    std::vector<std::int16_t> samples;
    samples.reserve(count);
    // Dividing by the sum of levels leaves room for all tones peaking at once. Levels 1 and 0.5 at
    // volume 0.8 give about 17476, so a joint peak of 1.5 reaches about 26214.
    const double scale = 32767 * source.volume / levels;
    for (double v : mix)
        samples.push_back(static_cast<std::int16_t>(std::clamp(std::lround(v * scale), -32767L, 32767L)));
    return samples;
}

std::string wavBytes(int rate, const std::vector<std::int16_t>& samples)
{
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bits = 16;
    constexpr std::uint16_t blockAlign = channels * bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);
    std::string out = "RIFF";
    // Counts what follows this field: the word WAVE, the format chunk and the data chunk with
    // their 8-byte heads. With 5513 samples the data takes 11026 bytes and this field holds 11062.
    putU32(out, 4 + (8 + 16) + (8 + dataBytes));
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, channels);
    putU32(out, static_cast<std::uint32_t>(rate));
    // Bytes a second, from the rate and the two bytes of each sample.
    putU32(out, static_cast<std::uint32_t>(rate) * blockAlign);
    putU16(out, blockAlign);
    putU16(out, bits);
    out += "data";
    putU32(out, dataBytes);
    for (std::int16_t s : samples)
        putI16(out, s);
    return out;
}

} // namespace art
