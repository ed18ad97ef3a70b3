#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "common/board.h"

namespace levelfile {

// The bytes a field may take before its comma or line end: a file name is at
// most 255 characters of up to four bytes each, with blanks beside it. A level
// is 122 fields, so a reader never takes more than some 120 KB from any file,
// whatever its size.
inline constexpr std::size_t kMaxFieldBytes = 1024;

// Reads a level file field by field, the way the editor's lines are meant to
// be read back: a field ends at a comma or a line end (CR LF, CR or LF), blanks
// in front of it are skipped, and a field opening with a double quote runs to
// the next double quote. Every read reports whether it found a field, because
// the game and the editor treat a missing field differently. The reader pulls
// bytes from its stream only as far as the fields it is asked for.
class FieldReader {
public:
    explicit FieldReader(std::istream& in);

    // nullopt when the end of the file came before the field.
    std::optional<std::string> readText();
    // nullopt at the end of the file, and for a field that is not a whole
    // number from -32768 to 32767 (the field is consumed all the same).
    std::optional<std::int16_t> readNumber();

    // A field ran past kMaxFieldBytes: the file is no level, and this read
    // and every later one fail.
    bool overrun() const { return overrun_; }

private:
    std::optional<std::string> readField();
    // Takes the byte in front and returns the one after it, or EOF once the
    // field has taken more than it may.
    int advance();
    void skipToDelimiter(int c);
    void consumeDelimiter();

    std::streambuf* buffer_;
    std::size_t taken_ = 0;
    bool overrun_ = false;
};

// The 122 fields of a level, each nullopt where its read failed.
struct LevelFields {
    std::array<std::optional<std::string>, board::kCells> names;
    std::optional<std::int16_t> playerStart;
    std::optional<std::int16_t> enemyStart;
};

// nullopt when a field runs past its cap: such a file is no level.
std::optional<LevelFields> readLevel(std::istream& in);
// The same for a file; nullopt as well when it cannot be opened or what
// opened is no regular file (see RegularFile).
std::optional<LevelFields> readLevelFile(const std::filesystem::path& file);

// A read-only stream over bytes held elsewhere, so tests and the fuzz target
// can read a level without touching the disk.
class ByteStream : public std::istream {
public:
    explicit ByteStream(std::string_view bytes);

private:
    struct ViewBuffer : std::streambuf {
        explicit ViewBuffer(std::string_view bytes);
        // Only where reading has got to (tellg), for a reader that names lines.
        pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) override;
    };
    ViewBuffer buffer_;
};

} // namespace levelfile
