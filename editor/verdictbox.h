#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace editor {

struct CheckAnswer;

// The box of a level check: how many games are played while they run, with
// Abbrechen; then the answer, with OK: the table in a fixed-pitch font, so
// its columns line up, the board picture beside its legend, and what the
// table's words stand for. The answer wraps, and scrolls where the screen
// has no room for it; the box can be resized.
class VerdictBox : public QDialog {
public:
    explicit VerdictBox(QWidget* parent);

    void showProgress(int done, int all);
    void showAnswer(const CheckAnswer& answer);
    bool answered() const { return answered_; }
    // What the box says now: how far the games got, then the answer's table.
    QString text() const;

private:
    QLabel* status_;
    QProgressBar* bar_;
    QLabel* text_ = nullptr;
    QPushButton* button_;
    bool answered_ = false;
};

} // namespace editor
