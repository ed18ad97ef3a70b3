#include "checker/levelbytes.h"

#include <algorithm>

#include "common/regularfile.h"

namespace checker {
namespace {

LevelBytes::Status statusOf(RegularFile::Refusal refusal)
{
    switch (refusal) {
    case RegularFile::Refusal::None:
        return LevelBytes::Status::Read;
    case RegularFile::Refusal::Missing:
        return LevelBytes::Status::Missing;
    case RegularFile::Refusal::NotRegular:
        return LevelBytes::Status::NotAFile;
    case RegularFile::Refusal::Unreadable:
        break;
    }
    return LevelBytes::Status::CannotOpen;
}

} // namespace

LevelBytes readLevelBytes(const std::filesystem::path& file)
{
    LevelBytes level;
    RegularFile opened(file);
    level.status = statusOf(opened.refusal());
    if (level.status != LevelBytes::Status::Read)
        return level;
    // One byte past the cap, or past the size it was opened with when that is smaller, so a longer file is seen.
    level.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(opened.size(), kLevelBytesCap)) + 1);
    const std::optional<std::size_t> got = opened.read(level.bytes);
    if (!got) {
        level.status = LevelBytes::Status::CannotOpen;
        level.bytes.clear();
        return level;
    }
    level.bytes.resize(*got);
    level.whole = level.bytes.size() <= kLevelBytesCap;
    if (!level.whole)
        level.bytes.resize(kLevelBytesCap);
    return level;
}

} // namespace checker
