#pragma once

#include <QSaveFile>

#include <algorithm>

// A save file on a disk that takes only so many bytes of the new file: the
// write that would pass that limit stores what fits and fails.
class FillingSaveFile : public QSaveFile {
public:
    FillingSaveFile(const QString& name, qint64 room)
        : QSaveFile(name)
        , room_(room)
    {
    }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 taken = std::min(length, room_);
        room_ -= taken;
        if (taken < length) {
            QSaveFile::writeData(data, taken);
            return -1;
        }
        return QSaveFile::writeData(data, length);
    }

private:
    qint64 room_;
};
