#pragma once

#include <QRect>

#include <algorithm>

namespace editor {

// A window of `size` with its middle at `middle`, moved as little as it takes
// to lie within `room`; one larger than the room keeps to its top-left corner.
inline QRect placedWithin(QSize size, QPoint middle, const QRect& room)
{
    QRect place(QPoint(), size);
    place.moveCenter(middle);
    place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height() + 1)));
    return place;
}

} // namespace editor
