/*
 * Builds the editor's main window and ties its widgets to the Form1 object that holds the editor's
 * state. Menu entries, cell clicks, list choices and the button pass through dispatch, which runs
 * the Form1 handler and then lets sync copy the state back into the widgets. The name box alone
 * writes its text straight into Form1. The constructor makes Form1 first, then menus, view and
 * controls, since loading and sync need them all.
 */
#include "editor/editorwindow.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

#include "common/qt/menukeys.h"
#include "common/qt/menunames.h"
#include "common/qt/paintedparts.h"
#include "editor/choicelist.h"
#include "editor/editorview.h"
#include "editor/layout.h"

namespace editor {
namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Appends without clearing, so a second call on the same list would double its entries; row n
// stays entry n of names, which choiceList relies on.
void fill(QListWidget* list, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        list->addItem(text(name));
}

} // namespace

EditorWindow::EditorWindow(const datafolder::Places& places)
    : QMainWindow(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , dialogs_(this, QStringLiteral("Editor"))
    , probe_(this, places)
    , check_(this)
{
    form_ = std::make_unique<Form1>(Platform { pictures_, dialogs_, files_, &probe_, &check_ }, places);
    setWindowTitle(QString());
    // Qt hands a window without title the program's name instead; a blank
    // keeps the title bar as empty as it should be.
    winId();
    // windowHandle() gives null until the native window exists, which the winId() call forces.
    windowHandle()->setTitle(QStringLiteral(" "));
    // The blank title names nothing; a screen reader says what the menu entry says.
    setAccessibleName(QStringLiteral("Knabbel-Editor"));

    buildMenus();
    view_ = new EditorView(
        *form_, [this](int cell) { dispatch([this, cell] { form_->bild1_Click(static_cast<std::int16_t>(cell)); }); },
        this);
    setCentralWidget(view_);
    buildControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // So a box shows the board as the click left it.
    dialogs_.setBeforeBox([this] { sync(); });

    // Runs once the controls and the box hook are in place, because a box opened while loading
    // would call sync, which touches all of them.
    loaded_ = form_->Form_Load();
    // The lists are filled once, when their folder is set at start-up.
    fill(file1_, form_->File1);
    fill(file2_, form_->File2);
    sync();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::buildMenus()
{
    // The handler is captured by value, as the connection outlives this call; the action is
    // returned so callers can add a shortcut or a check mark.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, void (Form1::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
            [this, handler] { dispatch([this, handler] { ((*form_).*handler)(); }); });
        return action;
    };
    QMenu* level = menuBar()->addMenu(QStringLiteral("&Level"));
    level->setObjectName(QStringLiteral("Spiel"));
    item(level, "Levelneu", QStringLiteral("&Neu"), &Form1::Levelneu_Click);
    item(level, "Levelladen", QStringLiteral("&Laden"), &Form1::Levelladen_Click);
    item(level, "Levelspeichern", QStringLiteral("&Speichern"), &Form1::Levelspeichern_Click);

    QMenu* setzen = menuBar()->addMenu(QStringLiteral("&Setzen"));
    setzen->setObjectName(QStringLiteral("Setzen1"));
    item(setzen, "Gegnerpos", QStringLiteral("&Gegnerposition"), &Form1::Gegnerpos_Click);
    item(setzen, "possetzen", QStringLiteral("&Spielerposition"), &Form1::possetzen_Click);

    QMenu* optionen = menuBar()->addMenu(QStringLiteral("&Optionen"));
    optionen->setObjectName(QStringLiteral("Optionen"));
    gitter_ = item(optionen, "Gitter", QStringLiteral("&Gitter"), &Form1::Gitter_Click);
    // A click flips the check mark before the handler runs; sync then sets it from Form1's Gitter,
    // so the state there decides. setChecked does not emit triggered, so this starts no second
    // handler.
    gitter_->setCheckable(true);

    // Each entry has a function key that chooses it from anywhere in the window.
    QMenu* pruefen = menuBar()->addMenu(QStringLiteral("&Prüfen"));
    pruefen->setObjectName(QStringLiteral("Pruefen"));
    item(pruefen, "Levelpruefen", QStringLiteral("&Level prüfen"), &Form1::Levelpruefen_Click)
        ->setShortcut(QKeySequence(Qt::Key_F9));
    item(pruefen, "Probespielen", QStringLiteral("&Probe spielen"), &Form1::Probespielen_Click)
        ->setShortcut(QKeySequence(Qt::Key_F5));
    openFirstMenuWithF10(*this);
    nameMenusForScreenReaders(*this);
}

void EditorWindow::buildControls()
{
    levelname_ = new QLineEdit(view_);
    levelname_->setObjectName(QStringLiteral("Levelname"));
    levelname_->setGeometry(layout::rect(layout::kLevelname));
    levelname_->setFrame(false);
    levelname_->setAccessibleName(QStringLiteral("Levelname"));
    levelname_->setAccessibleDescription(QStringLiteral("Dateiname, unter dem Speichern das Level ablegt"));
    QPalette menuColoured = levelname_->palette();
    menuColoured.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    levelname_->setPalette(menuColoured);
    // textEdited fires for typing but not for setText, so sync writing the name does not come back
    // here.
    connect(levelname_, &QLineEdit::textEdited, this,
        [this](const QString& typed) { form_->Levelname = typed.toStdString(); });

    file1_ = choiceList(&Form1::File1, &Form1::File1_Click, view_);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setGeometry(layout::rect(layout::kFile1));
    file1_->setAccessibleName(QStringLiteral("Kacheln"));
    file1_->setAccessibleDescription(QStringLiteral("Bild, das ein Klick ins Levelfeld malt"));

    frame1_ = new QGroupBox(QStringLiteral("Level Laden :"), view_);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(layout::rect(layout::kFrame1));
    frame1_->setAccessibleName(QStringLiteral("Level laden"));
    // A frame hides the cells it covers.
    frame1_->setAutoFillBackground(true);
    // Stays hidden until sync finds Form1's Frame1 visible.
    frame1_->hide();

    // As a child of the frame it is shown and hidden with it, and its geometry counts from the
    // frame's corner.
    file2_ = choiceList(&Form1::File2, &Form1::File2_Click, frame1_);
    file2_->setObjectName(QStringLiteral("File2"));
    file2_->setGeometry(layout::rect(layout::kFile2));
    file2_->setAccessibleName(QStringLiteral("Leveldateien"));

    command1_ = new QPushButton(QStringLiteral("Ok"), frame1_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(layout::rect(layout::kCommand1));
    // Enter presses it while it has the focus, as Space does; outside a dialog Qt's buttons ignore Enter.
    command1_->setAutoDefault(true);
    command1_->setAccessibleDescription(QStringLiteral("Lädt das gewählte Level"));
    connect(command1_, &QPushButton::clicked, this, [this] { dispatch([this] { form_->Command1_Click(); }); });
}

QListWidget* EditorWindow::choiceList(
    NameList Form1::*names, void (Form1::*chosen)(const std::string&), QWidget* parent)
{
    return new ChoiceList(
        [this, names, chosen](int row) {
            // Read at the time of the choice, not when the list is built. The handler receives a
            // reference into this very list, so it must not alter the list while still using the
            // name.
            const NameList& entries = (*form_).*names;
            if (row < static_cast<int>(entries.size()))
                dispatch([&] { ((*form_).*chosen)(entries[row]); });
        },
        parent);
}

// Callers may capture locals by reference, as the handler has finished before this returns.
template<typename Handler> void EditorWindow::dispatch(Handler&& handler)
{
    handler();
    sync();
}

void EditorWindow::sync()
{
    const QString name = text(form_->Levelname);
    // setText moves the cursor to the end and drops the undo history, so an unchanged name is left
    // alone while the user types.
    if (levelname_->text() != name)
        levelname_->setText(name);
    frame1_->setVisible(form_->Frame1.Visible);
    gitter_->setChecked(form_->Gitter);
    // Only queues a repaint; the view reads Form1 when it paints.
    view_->update();
    accessibility::announceChangedParts(*view_);
}

} // namespace editor
