#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace levelfile {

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

private:
    std::optional<std::string> readField();
    void skipToDelimiter();
    void consumeDelimiter();

    std::streambuf* buffer_;
};

// A read-only stream over bytes held elsewhere, so tests and the fuzz target
// can read a level without touching the disk.
class ByteStream : public std::istream {
public:
    explicit ByteStream(std::string_view bytes);

private:
    struct ViewBuffer : std::streambuf {
        explicit ViewBuffer(std::string_view bytes);
    };
    ViewBuffer buffer_;
};

} // namespace levelfile
