#pragma once

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

#include "common/qt/qtdialogs.h"
#include "common/qt/qtpictures.h"
#include "game/form1.h"
#include "game/qtsound.h"
#include "game/stderrreport.h"
#include "game/systemrandom.h"

namespace game {

class BoardView;

// The game's window: menus, the board view and one QTimer per game timer. It
// forwards every event to Form1 and then shows what changed. With a single
// level it plays that level at once, and the end of the game closes the
// window instead of ending the program.
class GameWindow : public QMainWindow {
public:
    explicit GameWindow(const datafolder::Places& places, std::optional<SingleLevel> single = std::nullopt);
    ~GameWindow() override;

    Form1& form() { return *form_; }
    // Turns a key press into the arrow codes 37 to 40; 0 for any other key.
    static std::int16_t keyCodeOf(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TimerLink {
        Timer Form1::*timer;
        QTimer* clock;
        unsigned shownStarts = 0;
    };

    // Runs a handler, then brings the timers and the picture up to date.
    template<typename Handler> void dispatch(Handler&& handler);
    void sync();
    void endProgram();

    QtPictureLoader pictures_;
    QtDialogs dialogs_;
    QtSound sound_;
    SystemRandom random_;
    StandardErrorReport report_;
    std::unique_ptr<Form1> form_;
    BoardView* view_;
    std::vector<TimerLink> timers_;
    bool soundPrepared_ = false;
    bool playsAlone_ = false;
};

} // namespace game
