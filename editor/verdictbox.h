#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace editor {

// The box of a level check: how many games are played while they run, with
// Abbrechen; then the answer in a fixed-pitch font, so the columns of the
// board picture line up, with OK.
class VerdictBox : public QDialog {
public:
    explicit VerdictBox(QWidget* parent);

    void showProgress(int done, int all);
    void showAnswer(const QString& answer);
    bool answered() const { return answered_; }
    // What the box says now.
    QString text() const;

private:
    QLabel* text_;
    QProgressBar* bar_;
    QPushButton* button_;
    bool answered_ = false;
};

} // namespace editor
