#pragma once

#include <QMainWindow>
#include <QPointer>

#include "common/datafolder.h"
#include "editor/seams.h"

namespace editor {

// The probe in the game's own window, opened in this program over the
// editor: a window of the editor's, in the middle of it. It holds the editor
// still while it is open, so the board cannot change under a game played
// from it, and it ends when its window closes: closed by the user, after
// Spiel, Ende ("Probe beenden?") or once the level is won.
class QtProbe : public Probe {
public:
    // `editor` is the window the probe belongs to; the editor's places: the
    // game finds its sound module from the same program folder.
    QtProbe(QWidget* editor, datafolder::Places places);
    ~QtProbe() override;
    QtProbe(const QtProbe&) = delete;
    QtProbe& operator=(const QtProbe&) = delete;

    void play(
        const std::string& name, const levelfile::LevelFields& level, const datafolder::DataFolder& pictures) override;

private:
    QWidget* editor_;
    datafolder::Places places_;
    QPointer<QMainWindow> window_;
};

} // namespace editor
