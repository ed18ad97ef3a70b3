#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "common/datafolder.h"

// What a picture control shows. The rules only need to know which picture a
// control holds; the window side keeps the pixels in a subclass.
class Picture {
public:
    explicit Picture(std::filesystem::path source)
        : source_(std::move(source))
    {
    }
    virtual ~Picture() = default;
    const std::filesystem::path& source() const { return source_; }

private:
    std::filesystem::path source_;
};

using PicturePtr = std::shared_ptr<const Picture>;

// The pictures the programs carry inside themselves; Typ, the demo's sprite,
// is built into the demo only.
enum class BuiltInPicture { Figur, Gegner, Startmarke, Typ };

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // nullptr when the file is missing or is no picture.
    virtual PicturePtr load(const std::filesystem::path& file) = 0;
    virtual PicturePtr builtIn(BuiltInPicture which) = 0;
};

// Loads a bare name from the data folder (its first layer holding the name; exact name first, else the same name
// in other letter case); nullptr for a name that is not bare or not there.
PicturePtr loadFromFolder(PictureLoader& loader, const datafolder::DataFolder& folder, std::string_view name);

// The pictures of one level load. A board names a handful of files for its
// 120 cells: each name is looked up once, and each file decoded once (the same
// path, size and time of last change give the same picture), however many
// names lead to it.
class LoadPictures {
public:
    LoadPictures(PictureLoader& loader, datafolder::DataFolder folder);
    // As loadFromFolder.
    PicturePtr load(std::string_view name);
    // As load, but the name is looked up anew, for a picture asked for during
    // play: the file may have gone or changed since the load. A file that has
    // not changed is not decoded again.
    PicturePtr loadAgain(std::string_view name);

private:
    using FileKey = std::tuple<std::filesystem::path, std::uintmax_t, std::filesystem::file_time_type>;

    PicturePtr decode(const std::filesystem::path& file);

    PictureLoader& loader_;
    datafolder::DataFolder folder_;
    std::map<std::string, PicturePtr, std::less<>> byName_;
    std::map<FileKey, PicturePtr> byFile_;
};
