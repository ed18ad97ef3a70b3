#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "datafolder.h"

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

// The pictures the programs carry inside themselves.
enum class BuiltInPicture { Figur, Gegner, Startmarke };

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
