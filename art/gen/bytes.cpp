/*
 * Appends integers to a byte string in little-endian order by shifting, so the result doesn't
 * depend on the machine; the signed and wider forms all end in putU16.
 */
#include "art/gen/bytes.h"

namespace art {

void putU16(std::string& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void putU32(std::string& out, std::uint32_t value)
{
    putU16(out, static_cast<std::uint16_t>(value & 0xffff));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

void putI16(std::string& out, std::int16_t value) { putU16(out, static_cast<std::uint16_t>(value)); }

void putI32(std::string& out, std::int32_t value) { putU32(out, static_cast<std::uint32_t>(value)); }

} // namespace art
