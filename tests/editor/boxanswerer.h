#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

#include "editor/verdictbox.h"

// Answers the modal boxes that open while it lives, one after the other, as a
// user would: notes what each says, types the next of the names it was given
// into an input box (none given: the proposal stands), and presses the next
// of the buttons it was given (none given: OK) once the box is on screen. So a box that
// a test did not expect shows in what was seen instead of waiting for ever.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        // Ticks only while a box's own event loop runs; outside one it finds nothing.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenBox(); });
        timer_.start();
    }

    // What the next input box is answered with.
    void willType(const QString& name) { names_ << name; }
    // What the next message box is answered with: the caption of a button, "Ja".
    void willPress(const QString& button) { buttons_ << button; }
    // Shown each check's box once it holds the answer, before OK is pressed.
    void lookAtAnswers(std::function<void(editor::VerdictBox&)> look) { look_ = std::move(look); }
    // The text of each message box and the prompt of each input box since the
    // last call, in order.
    QStringList takeSeen() { return std::exchange(seen_, {}); }

private:
    void answerOpenBox()
    {
        QWidget* open = QApplication::activeModalWidget();
        if (!open || !open->windowHandle() || !open->windowHandle()->isExposed())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(open)) {
            seen_ << box->text();
            press(box, buttons_.isEmpty() ? QStringLiteral("OK") : buttons_.takeFirst());
        } else if (auto* check = dynamic_cast<editor::VerdictBox*>(open)) {
            // Abbrechen while its games run, OK once it shows the answer: a
            // button not there yet is pressed when it comes.
            const QString caption = buttons_.isEmpty() ? QStringLiteral("OK") : buttons_.first();
            if (QPushButton* button = buttonOf(check, caption)) {
                seen_ << check->text();
                if (check->answered() && look_)
                    look_(*check);
                if (!buttons_.isEmpty())
                    buttons_.removeFirst();
                QTest::mouseClick(button, Qt::LeftButton);
            }
        } else if (auto* input = qobject_cast<QInputDialog*>(open)) {
            seen_ << input->labelText();
            // With no name given, the proposal is confirmed as it stands.
            if (!names_.isEmpty()) {
                auto* edit = input->findChild<QLineEdit*>();
                edit->selectAll();
                QTest::keyClicks(edit, names_.takeFirst());
            }
            press(input, QStringLiteral("OK"));
        }
    }

    static QPushButton* buttonOf(QWidget* box, const QString& caption)
    {
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (QString(button->text()).remove(QLatin1Char('&')) == caption)
                return button;
        return nullptr;
    }

    static void press(QWidget* box, const QString& caption)
    {
        if (QPushButton* button = buttonOf(box, caption))
            QTest::mouseClick(button, Qt::LeftButton);
    }

    QStringList names_;
    QStringList buttons_;
    QStringList seen_;
    std::function<void(editor::VerdictBox&)> look_;
    QTimer timer_;
};
