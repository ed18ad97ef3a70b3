#pragma once

#include <QRect>

// While one lives, the primary screen is of the size given, all of it
// available to windows, as Qt's platform reports a changed screen; then it is
// as it was.
class ScreenOfSize {
public:
    explicit ScreenOfSize(QSize size);
    ~ScreenOfSize();
    ScreenOfSize(const ScreenOfSize&) = delete;
    ScreenOfSize& operator=(const ScreenOfSize&) = delete;

private:
    QRect geometry_;
    QRect available_;
};
