#pragma once

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>

// What a window manager needs at the least to show a box's whole caption:
// the caption in its bold title font beside three title-bar buttons.
inline int captionNeeds(const QString& caption)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption)
        + 3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}
