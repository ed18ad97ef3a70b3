#include "editor/verdictbox.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/qt/boxsizes.h"
#include "editor/checkanswer.h"
#include "editor/placement.h"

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

QString qstring(const std::string& utf8) { return QString::fromStdString(utf8); }

// A label of the answer: plain text, since a level's name may hold what Qt
// would take for markup.
template<typename Label = QLabel> Label* answerLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A label that wraps only where its room ends: it asks for the width of its
// longest line, where Qt's asks for some 80 characters.
class WrappingLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        const int width = fontMetrics().size(0, text()).width() + 2 * margin();
        return { width, heightForWidth(width) };
    }
};

// Its whole page as its size hint, so the box shows all of the answer that
// the screen has room for and scrolls the rest.
class AnswerArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        const int width = widget()->sizeHint().width();
        // Room for an upright scroll bar, which a short screen needs.
        const int wrapped = widget()->heightForWidth(width);
        const int height = wrapped >= 0 ? wrapped : widget()->sizeHint().height();
        return { width + frame + verticalScrollBar()->sizeHint().width(), height + frame };
    }
};

// The board picture as the terminal draws it, under the table's "Brett",
// with its legend beside it; a screen reader is told what it is and what it
// shows rather than spelling its characters.
QHBoxLayout* boardOf(const CheckAnswer& answer, const QFont& font, QWidget* page)
{
    QString drawing;
    for (std::size_t i = 0; i < answer.board.lines.size(); ++i)
        drawing += (i == 0 ? QStringLiteral("  Brett         ") : QString(16, QLatin1Char(' ')))
            + qstring(answer.board.lines[i]) + (i + 1 < answer.board.lines.size() ? QStringLiteral("\n") : QString());
    QLabel* picture = answerLabel(drawing, QStringLiteral("board"), page);
    picture->setFont(font);
    picture->setAccessibleName(QStringLiteral("Brett, %1 Zeilen zu %2 Feldern").arg(board::kRows).arg(board::kColumns));
    picture->setAccessibleDescription(qstring(answer.boardSummary));
    QString legend;
    for (const checker::BoardPicture::Symbol& symbol : answer.board.legend)
        legend += (legend.isEmpty() ? QString() : QStringLiteral("\n")) + QLatin1Char(symbol.symbol) + QLatin1Char(' ')
            + qstring(symbol.meaning);
    // Wraps on a narrow screen: a heat's meaning is a long line.
    QLabel* key = answerLabel<WrappingLabel>(legend, QStringLiteral("legend"), page);
    key->setFont(font);
    key->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->setSpacing(QFontMetrics(font).horizontalAdvance(QStringLiteral("   ")));
    row->addWidget(picture);
    row->addWidget(key, 1);
    return row;
}

} // namespace

VerdictBox::VerdictBox(QWidget* parent)
    : QDialog(parent)
    , status_(new QLabel(QStringLiteral("Das Brett wird geprüft …"), this))
    , bar_(new QProgressBar(this))
    , button_(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setWindowTitle(QStringLiteral("Level prüfen"));
    status_->setObjectName(QStringLiteral("status"));
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setAccessibleName(QStringLiteral("Gespielte Spiele"));
    button_->setDefault(true);
    connect(button_, &QPushButton::clicked, this, [this] { answered_ ? accept() : reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    // Grown to the count while the games run; the answer's box is the user's to size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void VerdictBox::showProgress(int done, int all)
{
    if (answered_)
        return;
    status_->setText(QStringLiteral("Die Bots spielen das Level: %1 von %2 Spielen").arg(done).arg(all));
    bar_->setRange(0, all);
    bar_->setValue(done);
}

void VerdictBox::showAnswer(const CheckAnswer& answer)
{
    answered_ = true;
    const QPoint middle = frameGeometry().center();
    // Gone, not hidden: a screen reader would still find them.
    delete status_;
    status_ = nullptr;
    delete bar_;
    bar_ = nullptr;

    const QFont font = fixedPitch();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("answer"));
    auto* lines = new QVBoxLayout(page);
    // Long words (a folder) may break anywhere; a screen reader reads the text as it is.
    text_ = answerLabel<WrappingLabel>(wrappableText(qstring(answer.text)), QStringLiteral("text"), page);
    text_->setAccessibleName(qstring(answer.text));
    text_->setFont(font);
    text_->setWordWrap(true);
    // So a line of it can be copied; the picture and the words below it are
    // left plain, as each selectable label costs the answer's frame a layout
    // of its own.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lines->addWidget(text_);
    if (!answer.board.legend.empty())
        lines->addLayout(boardOf(answer, font, page));
    QString explanations;
    for (const std::string& line : answer.explanations)
        explanations += (explanations.isEmpty() ? QString() : QStringLiteral("\n")) + qstring(line);
    if (!explanations.isEmpty()) {
        QLabel* words = answerLabel(explanations, QStringLiteral("explanations"), page);
        words->setWordWrap(true);
        lines->addWidget(words);
    }
    lines->addStretch();

    auto* area = new AnswerArea(this);
    area->setObjectName(QStringLiteral("answerArea"));
    area->setAccessibleName(QStringLiteral("Ergebnis der Prüfung"));
    area->setWidgetResizable(true);
    area->setWidget(page);
    // Qt names none of a scroll area's parts.
    area->viewport()->setAccessibleName(QStringLiteral("Ergebnis der Prüfung"));
    page->setAccessibleName(QStringLiteral("Ergebnis der Prüfung"));
    for (const auto& [bar, name] : { std::pair { area->horizontalScrollBar(), QStringLiteral("Bildlauf waagrecht") },
             std::pair { area->verticalScrollBar(), QStringLiteral("Bildlauf senkrecht") } }) {
        bar->setAccessibleName(name);
        bar->parentWidget()->setAccessibleName(name);
    }
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, area, 1);
    // At once, not when the layout would show it: the box is complete as soon as it is answered.
    area->show();
    button_->setText(QStringLiteral("OK"));
    layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout()->activate();

    // As large as the answer wants, as far as the screen allows, over the
    // old middle, where the eye is; its left part would go off a screen's
    // edge beside a window that stands there.
    const QSize decoration = frameGeometry().size() - geometry().size();
    const QRect room = screen()->availableGeometry();
    const QSize size = sizeHint().boundedTo(room.size() - decoration);
    const QRect frame = placedWithin(size + decoration, middle, room);
    resize(size);
    move(frame.topLeft());
    // Scroll bars that the box needed at its old size go once the area sees
    // what its page needs at the new one.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &relayout);
}

QString VerdictBox::text() const { return text_ ? text_->accessibleName() : status_->text(); }

} // namespace editor
