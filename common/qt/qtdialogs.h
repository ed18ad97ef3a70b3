#pragma once

#include <QString>

#include <functional>

#include "common/dialogs.h"

class QWidget;

// Qt's modal boxes with German buttons, captioned with the program's title.
class QtDialogs : public Dialogs {
public:
    QtDialogs(QWidget* parent, QString title);
    int messageBox(const std::string& text, int style) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& proposal) override;

    // Called before a box opens, so the window shows the state the box speaks of.
    void setBeforeBox(std::function<void()> beforeBox) { beforeBox_ = std::move(beforeBox); }
    // Whether one of these boxes is open and waits for its answer.
    bool boxOpen() const { return openBoxes_ > 0; }

private:
    class OpenBox;

    QWidget* parent_;
    QString title_;
    std::function<void()> beforeBox_;
    int openBoxes_ = 0;
};
