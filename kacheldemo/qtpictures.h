#pragma once

#include <QImage>

#include "seams.h"

namespace kacheldemo {

class QtPicture : public Picture {
public:
    QtPicture(std::string name, QImage image)
        : Picture(std::move(name))
        , image_(std::move(image))
    {
    }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// Decodes the tiles from the current working folder and the sprite from the
// program's resources.
class QtPictureLoader : public PictureLoader {
public:
    PicturePtr load(const std::string& name) override;
    PicturePtr sprite() override;
};

// The pixels of a picture made by QtPictureLoader; a null image for nullptr.
QImage imageOf(const PicturePtr& picture);

} // namespace kacheldemo
