#pragma once

#include <QString>

#include "seams.h"

namespace kacheldemo {

// Qt's modal box with the German OK button, captioned with the program's title.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QString title)
        : title_(std::move(title))
    {
    }
    void messageBox(const std::string& text, BoxIcon icon) override;

private:
    QString title_;
};

} // namespace kacheldemo
