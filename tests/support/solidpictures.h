#pragma once

#include <QColor>
#include <QImage>

#include <filesystem>
#include <initializer_list>

// Writes each name into the folder, made if need be, as a 32 x 32 bitmap of one
// colour: a data folder for a window test that reads no pixel of them.
inline void writeSolidPictures(
    const std::filesystem::path& folder, std::initializer_list<const char*> names, const QColor& colour = Qt::gray)
{
    std::filesystem::create_directories(folder);
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(colour);
    for (const char* name : names)
        picture.save(QString::fromStdString((folder / name).string()), "BMP");
}
