#pragma once

#include <memory>
#include <string>

// What the demo needs from outside: a box, a random draw and pictures. The
// window side implements them with Qt; a test answers them with fakes.
namespace kacheldemo {

// What an image control shows. The rules only need to know which picture a
// control holds; the window side keeps the pixels in a subclass.
class Picture {
public:
    explicit Picture(std::string name)
        : name_(std::move(name))
    {
    }
    virtual ~Picture() = default;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

using PicturePtr = std::shared_ptr<const Picture>;

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // A bare file name from the current working folder; nullptr when the file
    // is missing or is no picture.
    virtual PicturePtr load(const std::string& name) = 0;
    // The sprite the program carries inside itself.
    virtual PicturePtr sprite() = 0;
};

enum class BoxIcon { None, Error };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with one OK button, captioned with the program's title.
    virtual void messageBox(const std::string& text, BoxIcon icon) = 0;
};

// Uniform values from 0 up to but excluding 1; each value drawn on its own.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

struct Platform {
    PictureLoader& pictures;
    Dialogs& dialogs;
    RandomSource& random;
};

} // namespace kacheldemo
