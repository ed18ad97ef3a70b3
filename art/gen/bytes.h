#pragma once

#include <cstdint>
#include <string>

namespace art {

// The file formats written here are all little-endian.
void putU16(std::string& out, std::uint16_t value);
void putU32(std::string& out, std::uint32_t value);
void putI16(std::string& out, std::int16_t value);
void putI32(std::string& out, std::int32_t value);

} // namespace art
