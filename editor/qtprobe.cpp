#include "editor/qtprobe.h"

#include <QScreen>

#include "editor/placement.h"
#include "game/gamewindow.h"

namespace editor {

QtProbe::QtProbe(QWidget* editor, datafolder::Places places)
    : editor_(editor)
    , places_(std::move(places))
{
}

// The QPointer is null once a closed window has deleted itself, so nothing is deleted twice.
QtProbe::~QtProbe() { delete window_; }

void QtProbe::play(const std::string& name, const levelfile::LevelFields& level, const datafolder::DataFolder& pictures)
{
    auto* window = new game::GameWindow(places_, game::SingleLevel { name, level, pictures, "Probe beenden?" });
    // A window of the editor's: Qt makes it transient for the editor's
    // window, so the window manager keeps it over the editor.
    window->setParent(editor_, window->windowFlags());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    // In the middle of the editor, its frame taken as wide as the editor's,
    // as far as the screen allows.
    window->adjustSize();
    const QSize decoration = editor_->frameGeometry().size() - editor_->geometry().size();
    window->move(placedWithin(
        window->size() + decoration, editor_->frameGeometry().center(), editor_->screen()->availableGeometry())
                     .topLeft());
    window_ = window;
    window->show();
}

} // namespace editor
