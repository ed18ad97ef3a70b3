#pragma once

#include <QMainWindow>

#include <filesystem>
#include <memory>

#include "common/qt/qtdialogs.h"
#include "common/qt/qtpictures.h"
#include "editor/atomicfilesaver.h"
#include "editor/form1.h"
#include "editor/qtlevelcheck.h"
#include "editor/qtprobe.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace editor {

class EditorView;

// The editor's window: menus, the name box, the palette, the load frame and
// the board view. It forwards every event to Form1 and then shows what changed.
class EditorWindow : public QMainWindow {
public:
    explicit EditorWindow(const datafolder::Places& places);
    ~EditorWindow() override;

    Form1& form() { return *form_; }
    // false when start-up failed and the editor must end.
    bool loaded() const { return loaded_; }

private:
    void buildMenus();
    void buildControls();
    using NameList = std::vector<std::string>;
    // A list of the names in that field of Form1; choosing an entry calls the handler with its name.
    QListWidget* choiceList(NameList Form1::*names, void (Form1::*chosen)(const std::string&), QWidget* parent);
    template<typename Handler> void dispatch(Handler&& handler);
    void sync();

    QtPictureLoader pictures_;
    QtDialogs dialogs_;
    AtomicFileSaver files_;
    QtProbe probe_;
    QtLevelCheck check_;
    std::unique_ptr<Form1> form_;
    bool loaded_ = false;

    EditorView* view_ = nullptr;
    QLineEdit* levelname_ = nullptr;
    QListWidget* file1_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QListWidget* file2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QAction* gitter_ = nullptr;
};

} // namespace editor
