#pragma once

#include <QImage>

#include "common/picture.h"

// Pictures decoded by Qt, capped in bytes and in size. Every load reads and
// decodes the file anew.
class QtPicture : public Picture {
public:
    QtPicture(std::filesystem::path source, QImage image)
        : Picture(std::move(source))
        , image_(std::move(image))
    {
    }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

class QtPictureLoader : public PictureLoader {
public:
    PicturePtr load(const std::filesystem::path& file) override;
    PicturePtr builtIn(BuiltInPicture which) override;
};

// The pixels of a picture made by QtPictureLoader; a null image for nullptr.
const QImage& imageOf(const PicturePtr& picture);
