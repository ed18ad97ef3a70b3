#include "common/qt/application.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "common/qt/programicon.h"
#include "common/qt/waylandwindows.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KNABBEL_LEAK_CHECK_AT_END 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KNABBEL_LEAK_CHECK_AT_END 1
#endif
#endif

#ifdef KNABBEL_LEAK_CHECK_AT_END
// The check at the end runs with the application still made, and it counts
// fontconfig's configuration as lost while it lives (288 bytes of its parser's,
// which go with the application when it is destroyed): not the programs' own.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Quietly: a program says nothing on standard error it would not say unsanitized.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace startup {
namespace {

// The platform's complaints while the application is made are held back: if
// it ends in failure, the one German line replaces them.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::string startingProgram;
std::vector<HeldMessage> held;
QtMessageHandler before = nullptr;

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::cerr << startingProgram
                  << ": kann kein Fenster \xC3\xB6"
                     "ffnen, keine grafische Anzeige erreichbar (X11 oder Wayland)\n"
                  << std::flush;
        // Qt is half made; nothing of it may run any more.
        std::_Exit(1);
    }
    held.push_back({ type, context.category ? context.category : "", text });
}

// Hands the program's icon to its windows once the first is on the screen, not
// before: for an X11 window manager Qt writes every size of it into each
// window's properties, a millisecond and more of work the first window would
// otherwise wait for before it shows.
class IconOnceShown : public QObject {
public:
    IconOnceShown(QIcon icon, QObject* parent)
        : QObject(parent)
        , icon_(std::move(icon))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() != QEvent::Expose || !window || !window->isExposed())
            return false;
        qApp->removeEventFilter(this);
        // After the window has painted what it was exposed for.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QApplication::setWindowIcon(icon_);
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QIcon icon_;
};

} // namespace

QtArguments::QtArguments(char* program)
    : argv { program, nullptr }
{
    startingProgram = std::filesystem::path(program).filename().string();
    before = qInstallMessageHandler(holdOrEnd);
}

Application::Application(char* program, const DesktopIdentity& identity)
    : QtArguments(program)
    , QApplication(argc, argv)
{
    // Before the first window: Qt reads both when it makes one.
    setApplicationName(QString::fromUtf8(identity.windowClass));
    setDesktopFileName(QString::fromUtf8(identity.desktopEntry));
    installEventFilter(new IconOnceShown(programIcon(QString::fromUtf8(identity.icon)), this));
    if (platformName().startsWith(QLatin1String("wayland")))
        wayland::adaptWindows(*this, wayland::framesOfCompositor());
    qInstallMessageHandler(before);
    for (const HeldMessage& message : held)
        qt_message_output(
            message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()), message.text);
    held.clear();
    useGermanQtTexts(*this);
}

void endWithoutExitHandlers(int status)
{
#ifdef KNABBEL_LEAK_CHECK_AT_END
    __lsan_do_leak_check();
#endif
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

bool useGermanQtTexts(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace startup
