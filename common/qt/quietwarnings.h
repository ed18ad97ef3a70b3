#pragma once

#include <QLoggingCategory>

// Holds back Qt's plain warnings for as long as it lives. Qt's decoders and
// its sound back end say in English what a broken file or a missing sound
// server is ("QBuffer::seek: Invalid pos"), a line per broken entry; the
// programs answer such files in their own way, so nothing of it reaches the
// player's terminal.
class QuietWarnings {
public:
    QuietWarnings()
        : category_(*QLoggingCategory::defaultCategory())
        , wasEnabled_(category_.isEnabled(QtWarningMsg))
    {
        category_.setEnabled(QtWarningMsg, false);
    }
    ~QuietWarnings() { category_.setEnabled(QtWarningMsg, wasEnabled_); }
    QuietWarnings(const QuietWarnings&) = delete;
    QuietWarnings& operator=(const QuietWarnings&) = delete;

private:
    QLoggingCategory& category_;
    bool wasEnabled_;
};
