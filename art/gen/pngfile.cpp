/*
 * Writes a PNG with its own small compressor. pngBytes lays out the raw rows, zlibStream packs
 * them into one deflate block through BitWriter, and putChunk wraps each part with its length and
 * checksum. scaledNearest stands apart and prepares the square icon sizes beforehand. Numbers in
 * PNG and zlib are big-endian, unlike those in the other formats written here, so they go through
 * putBigU32.
 */
#include "art/gen/pngfile.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace art {

namespace {

void putBigU32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift & 0xff));
}

// Works bit by bit without a table. Subtracting the low bit from 0 gives all ones or all zeros, so
// the polynomial is mixed in only when a 1 is shifted out.
std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// a sums the bytes starting from 1, and b sums the successive values of a. Reducing at each step
// keeps both below 65521, so they fit the two halves of the result.
std::uint32_t adler32(std::string_view bytes)
{
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<unsigned char>(byte)) % modulus;
        b = (b + a) % modulus;
    }
    return b << 16 | a;
}

// The length counts the data alone, while the checksum covers the type and the data, which is why
// the two are joined first.
void putChunk(std::string& out, std::string_view type, std::string_view data)
{
    putBigU32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    putBigU32(out, crc32(typed));
}

// Writes bits from the least significant end, as deflate packs them.
class BitWriter {
public:
    // The first bit written lands in the lowest free place of the byte: a 1 in one bit and then a
    // 1 in two bits fill the low three bits as 011.
    void put(std::uint32_t bits, int count)
    {
        for (int i = 0; i < count; ++i) {
            byte_ |= static_cast<unsigned>((bits >> i) & 1u) << filled_;
            if (++filled_ == 8)
                flush();
        }
    }
    // A Huffman code goes most significant bit first.
    void putCode(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            put(code >> i, 1);
    }
    // Pads the last byte with zero bits. The buffer is moved out, so this has to be the last call
    // on the writer.
    std::string finish()
    {
        if (filled_ > 0)
            flush();
        return std::move(out_);
    }

private:
    void flush()
    {
        out_.push_back(static_cast<char>(byte_));
        byte_ = 0;
        filled_ = 0;
    }
    std::string out_;
    unsigned byte_ = 0;
    int filled_ = 0;
};

// The fixed Huffman code of a literal or length symbol (0 to 287).
void putSymbol(BitWriter& bits, int symbol)
{
    // The ranges have different lengths, chosen by the deflate standard. The letter A, symbol 65,
    // becomes 0x71 in 8 bits, and the end mark 256 becomes seven zero bits.
    const auto value = static_cast<std::uint32_t>(symbol);
    if (symbol < 144)
        bits.putCode(0x30 + value, 8);
    else if (symbol < 256)
        bits.putCode(0x190 + value - 144, 9);
    else if (symbol < 280)
        bits.putCode(value - 256, 7);
    else
        bits.putCode(0xc0 + value - 280, 8);
}

// Entry i is the shortest length that symbol 257 + i stands for; the table below says how many
// extra bits then add to it. The distance tables work the same way, and each pair must stay in
// step.
constexpr std::array<int, 29> kLengthBase = { 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
    67, 83, 99, 115, 131, 163, 195, 227, 258 };
constexpr std::array<int, 29> kLengthExtra
    = { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0 };
constexpr std::array<int, 30> kDistanceBase = { 1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385,
    513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577 };
constexpr std::array<int, 30> kDistanceExtra
    = { 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13 };

// Expects a length of 3 to 258 and a distance of 1 to 32768. Length 20 picks base 19, so symbol
// 269 and a 1 in two extra bits; distance 100 picks base 97, so code 13 and a 3 in five extra
// bits.
void putMatch(BitWriter& bits, int length, int distance)
{
    int l = 28;
    while (kLengthBase[static_cast<std::size_t>(l)] > length)
        --l;
    putSymbol(bits, 257 + l);
    bits.put(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]),
        kLengthExtra[static_cast<std::size_t>(l)]);
    int d = 29;
    while (kDistanceBase[static_cast<std::size_t>(d)] > distance)
        --d;
    // Distance codes are Huffman codes and go highest bit first, but their extra bits are a plain
    // number and go lowest bit first.
    bits.putCode(static_cast<std::uint32_t>(d), 5);
    bits.put(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(d)]),
        kDistanceExtra[static_cast<std::size_t>(d)]);
}

// A zlib stream of one deflate block with the fixed code. Scaled pixel art repeats the
// pixel before and the row above, so those two distances are the only matches tried.
std::string zlibStream(std::string_view raw, int rowBytes)
{
    constexpr int minMatch = 3;
    constexpr int maxMatch = 258;
    constexpr int maxDistance = 32768;
    BitWriter bits;
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed Huffman code
    const int size = static_cast<int>(raw.size());
    for (int at = 0; at < size;) {
        int bestLength = 0;
        int bestDistance = 0;
        for (const int distance : { 4, rowBytes }) {
            // A match cannot reach back before the start of the data, nor beyond the window that
            // deflate allows.
            if (distance > at || distance > maxDistance)
                continue;
            int length = 0;
            // The match may run into the bytes it is producing, so with distance 4 a long run of
            // equal pixels takes one match of up to 258 bytes.
            while (length < maxMatch && at + length < size
                && raw[static_cast<std::size_t>(at + length)] == raw[static_cast<std::size_t>(at + length - distance)])
                ++length;
            // On equal lengths the first distance, 4, is kept; it needs no extra bits.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength >= minMatch) {
            putMatch(bits, bestLength, bestDistance);
            at += bestLength;
        } else {
            putSymbol(bits, static_cast<unsigned char>(raw[static_cast<std::size_t>(at)]));
            ++at;
        }
    }
    putSymbol(bits, 256); // end of block
    // Announces deflate with a 32 KiB window, which covers maxDistance. Read as one big-endian
    // number the two bytes must be a multiple of 31.
    std::string out = { '\x78', '\x01' };
    out += bits.finish();
    // The checksum is taken over the uncompressed bytes.
    putBigU32(out, adler32(raw));
    return out;
}

} // namespace

// Integer division maps each target pixel back to a source pixel: from 32 to 48, columns 0, 1, 2,
// 3 read 0, 0, 1, 2. A picture that isn't square is stretched to fit.
Image scaledNearest(const Image& image, int size)
{
    Image scaled { size, size, {} };
    scaled.pixels.reserve(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            scaled.pixels.push_back(image.at(x * image.width / size, y * image.height / size));
    return scaled;
}

std::string pngBytes(const Image& image)
{
    std::string header;
    putBigU32(header, static_cast<std::uint32_t>(image.width));
    putBigU32(header, static_cast<std::uint32_t>(image.height));
    header += { '\x08', '\x06', '\x00', '\x00', '\x00' }; // 8 bits, RGBA, deflate, no filter, no interlace

    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0'); // no filter on this row
        for (int x = 0; x < image.width; ++x) {
            const auto& pixel = image.at(x, y);
            const Rgb colour = pixel.value_or(Rgb {});
            raw += { static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b),
                static_cast<char>(pixel ? 0xff : 0) };
        }
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    putChunk(out, "IHDR", header);
    // The row length must match the layout built above, one filter byte and four bytes a pixel, or
    // the compressor would compare with the wrong place in the row above.
    putChunk(out, "IDAT", zlibStream(raw, 1 + 4 * image.width));
    putChunk(out, "IEND", {});
    return out;
}

} // namespace art
