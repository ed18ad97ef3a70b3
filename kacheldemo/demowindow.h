#pragma once

#include <QWidget>

#include <optional>

#include "common/qt/paintedparts.h"
#include "kacheldemo/form1.h"

namespace kacheldemo {

// The window "Bespiel": the 16 cells, the sprite over the top-right one and
// the direction pad, at their twip positions. A screen reader hears of the
// cells and the sprite as its parts.
class DemoWindow : public QWidget, public PaintedParts {
public:
    explicit DemoWindow(Platform platform, QWidget* parent = nullptr);

    // Fills the window before it is shown; the exit status when the program
    // must end instead.
    std::optional<int> load();

    const Form1& form() const { return form_; }
    int paintedPartCount() const override;
    PaintedPart paintedPart(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form1 form_;
};

} // namespace kacheldemo
