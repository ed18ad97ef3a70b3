#include "editor/verdictbox.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace editor {
namespace {

// A fixed-pitch font by name, Liberation Mono (installed with the editor's
// label font) first, at the size of the system's own fixed-pitch font: where
// the system names a family that is not fixed-pitch (the offscreen platform, a
// sparse font configuration), the columns of the board picture would not line up.
QFont fixedPitch()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({ QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), font.family() });
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

} // namespace

VerdictBox::VerdictBox(QWidget* parent)
    : QDialog(parent)
    , text_(new QLabel(QStringLiteral("Das Brett wird geprüft …"), this))
    , bar_(new QProgressBar(this))
    , button_(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setWindowTitle(QStringLiteral("Level prüfen"));
    // A level's name may hold what Qt would take for markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setObjectName(QStringLiteral("text"));
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setAccessibleName(QStringLiteral("Gespielte Spiele"));
    button_->setDefault(true);
    connect(button_, &QPushButton::clicked, this, [this] { answered_ ? accept() : reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void VerdictBox::showProgress(int done, int all)
{
    if (answered_)
        return;
    text_->setText(QStringLiteral("Die Bots spielen das Level: %1 von %2 Spielen").arg(done).arg(all));
    bar_->setRange(0, all);
    bar_->setValue(done);
}

void VerdictBox::showAnswer(const QString& answer)
{
    answered_ = true;
    const QPoint middle = geometry().center();
    text_->setFont(fixedPitch());
    text_->setText(answer);
    bar_->hide();
    button_->setText(QStringLiteral("OK"));
    // Grown to the answer, the box stays where the eye is, over its old middle,
    // as far as the screen allows: its left part would go off a screen's edge
    // beside a window that stands there.
    layout()->activate();
    QRect grown = geometry();
    grown.moveCenter(middle);
    if (const QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        grown.moveLeft(std::clamp(grown.left(), room.left(), std::max(room.left(), room.right() - grown.width())));
        grown.moveTop(std::clamp(grown.top(), room.top(), std::max(room.top(), room.bottom() - grown.height())));
    }
    setGeometry(grown);
}

QString VerdictBox::text() const { return text_->text(); }

} // namespace editor
