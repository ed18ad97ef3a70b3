#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "datafolder.h"
#include "dialogs.h"
#include "levelreader.h"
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

// Plays a level on the game's own rules and window, from its fields alone:
// nothing of it is written anywhere. Returns while it is being played.
class Probe {
public:
    virtual ~Probe() = default;
    virtual void play(
        const std::string& name, const levelfile::LevelFields& level, const datafolder::DataFolder& pictures)
        = 0;
};

// Everything the editor's rules need from outside.
struct Platform {
    PictureLoader& pictures;
    Dialogs& dialogs;
    FileSaver& files;
    // Nothing is played when there is none.
    Probe* probe = nullptr;
};

} // namespace editor
