#include "checker/levelbytes.h"

#include <fstream>

namespace checker {

LevelBytes readLevelBytes(const std::filesystem::path& file)
{
    LevelBytes level;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        level.status = LevelBytes::Status::Missing;
        return level;
    }
    if (!std::filesystem::is_regular_file(status)) {
        level.status = LevelBytes::Status::NotAFile;
        return level;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        level.status = LevelBytes::Status::CannotOpen;
        return level;
    }
    level.status = LevelBytes::Status::Read;
    level.bytes.resize(kLevelBytesCap + 1);
    in.read(level.bytes.data(), static_cast<std::streamsize>(level.bytes.size()));
    level.bytes.resize(static_cast<std::size_t>(in.gcount()));
    level.whole = level.bytes.size() <= kLevelBytesCap;
    if (!level.whole)
        level.bytes.resize(kLevelBytesCap);
    return level;
}

} // namespace checker
