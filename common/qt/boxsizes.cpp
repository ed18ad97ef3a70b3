#include "common/qt/boxsizes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QStyle>

#include <algorithm>

namespace {

// Longer than any German word or a usual folder, shorter than a line of a box.
constexpr int kLongestUnbrokenWord = 40;
constexpr QChar kZeroWidthSpace(0x200B);

// A window manager writes the caption beside up to four buttons (menu,
// minimise, maximise, close) as tall as its title bar, and keeps about one more
// button's room around the caption.
int widthForCaption(const QString& caption, const QStyle& style)
{
    const QFontMetrics metrics(captionFont());
    const int titleBar = std::max(style.pixelMetric(QStyle::PM_TitleBarHeight), metrics.height());
    constexpr int kFrameButtons = 4;
    return metrics.horizontalAdvance(caption) + (kFrameButtons + 1) * titleBar;
}

} // namespace

QFont captionFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return font;
}

QString wrappableText(const QString& text)
{
    QString wrappable;
    wrappable.reserve(text.size());
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text[i].isSpace())
            continue;
        const QStringView word = QStringView(text).mid(wordStart, i - wordStart);
        if (word.size() > kLongestUnbrokenWord) {
            for (const QChar c : word) {
                wrappable += c;
                wrappable += kZeroWidthSpace;
            }
        } else {
            wrappable += word;
        }
        if (i < text.size())
            wrappable += text[i];
        wordStart = i + 1;
    }
    return wrappable;
}

void widenForCaption(QMessageBox& box)
{
    // The box fixes its own size from its layout each time it is shown, so
    // the width goes into the layout: an empty row as wide as the caption needs.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = widthForCaption(box.windowTitle(), *box.style()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
        grid->columnCount());
}

void widenForCaption(QInputDialog& box) { box.setMinimumWidth(widthForCaption(box.windowTitle(), *box.style())); }
