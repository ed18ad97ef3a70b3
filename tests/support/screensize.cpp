/*
 * Pretends the primary screen has another size by reporting it as the platform would, and reports
 * the saved geometry again at the end.
 */
#include "tests/support/screensize.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qwindowsysteminterface.h>

namespace {

void changeScreen(const QRect& geometry, const QRect& available)
{
    QWindowSystemInterface::handleScreenGeometryChange(QGuiApplication::primaryScreen(), geometry, available);
    // Delivers the report now, so QScreen has the new size when this returns.
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace

ScreenOfSize::ScreenOfSize(QSize size)
    : geometry_(QGuiApplication::primaryScreen()->geometry())
    , available_(QGuiApplication::primaryScreen()->availableGeometry())
{
    changeScreen(QRect(QPoint(), size), QRect(QPoint(), size));
}

ScreenOfSize::~ScreenOfSize() { changeScreen(geometry_, available_); }
