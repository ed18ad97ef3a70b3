#pragma once

#include <filesystem>
#include <ostream>

namespace bench {

// The picture loader takes a short way for plain 24-bit bitmaps; before any
// figure is taken, check that it gives exactly the pixels Qt's own reader
// gives, for the shipped pictures and for odd widths and heights written here.
// Returns false and says which picture differs otherwise.
bool picturesMatchQt(const std::filesystem::path& dataFolder, std::ostream& out);

} // namespace bench
