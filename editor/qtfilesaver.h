#pragma once

#include <string_view>

#include "seams.h"

class QSaveFile;

namespace editor {

// Saves through a temporary file beside the target, renamed over it only
// when every byte is written.
class QtFileSaver : public FileSaver {
public:
    bool save(const std::filesystem::path& file, std::string_view bytes) override;
};

// Writes the bytes through the save file, whose name is already set; on any
// failure the temporary file is dropped and the target stays as it was.
bool writeAtomically(QSaveFile& file, std::string_view bytes);

} // namespace editor
