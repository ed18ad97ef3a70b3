#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace art {

struct OutputFile {
    std::filesystem::path relative; // to the project root, e.g. data/wand.bmp
    std::string bytes;
};

// Every file the sources in artFolder (its pictures/ and sounds/) describe, in a fixed order.
// Throws SourceError for a mistake in a source.
std::vector<OutputFile> buildAll(const std::filesystem::path& artFolder);

// Writes the files below root, creating folders as needed; a file whose bytes are already
// there is left untouched, so its time stamp does not make the build redo work. Returns
// the paths written.
std::vector<std::filesystem::path> writeAll(const std::vector<OutputFile>& files, const std::filesystem::path& root);

} // namespace art
