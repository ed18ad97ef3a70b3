#include "editor/qtprobe.h"

#include "game/gamewindow.h"

namespace editor {

QtProbe::QtProbe(datafolder::Places places)
    : places_(std::move(places))
{
}

QtProbe::~QtProbe() { delete window_; }

void QtProbe::play(const std::string& name, const levelfile::LevelFields& level, const datafolder::DataFolder& pictures)
{
    auto* window = new game::GameWindow(places_, game::SingleLevel { name, level, pictures });
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window_ = window;
    window->show();
}

} // namespace editor
