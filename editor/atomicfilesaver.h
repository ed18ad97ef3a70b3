#pragma once

#include <cstdio>

#include "editor/seams.h"

namespace editor {

// Saves through a new file beside the target, renamed over it only when
// every byte has been written and the file closed, so a failure at any step
// leaves the old level as it was. Each failure is the system's own error, so
// the editor can say why.
class AtomicFileSaver : public FileSaver {
public:
    std::error_code save(const std::filesystem::path& file, std::string_view bytes) override;

protected:
    // Writes all the bytes into the new file; a test puts a disk that fills up here.
    virtual std::error_code writeAll(std::FILE* file, std::string_view bytes);
};

} // namespace editor
