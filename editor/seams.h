#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "dialogs.h"
#include "picture.h"

namespace editor {

// Writes a whole file so that the old one stays as it was until every byte of
// the new one is on disk.
class FileSaver {
public:
    virtual ~FileSaver() = default;
    // The error that kept the file from being written, none when it was; the
    // old file is unchanged after a failure.
    virtual std::error_code save(const std::filesystem::path& file, std::string_view bytes) = 0;
};

// Everything the editor's rules need from outside.
struct Platform {
    PictureLoader& pictures;
    Dialogs& dialogs;
    FileSaver& files;
};

} // namespace editor
