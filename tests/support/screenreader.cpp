/*
 * Looks at a program through Qt's accessibility tree and records the events Qt sends to assistive
 * tools. The search and listing functions are plain recursive walks, parent before children, and
 * keep nothing between calls. Listening depends on process-wide state: Qt's update handler, its
 * active switch and one pointer to the living listener, set up by the constructor and undone in
 * reverse by the destructor.
 */
#include "tests/support/screenreader.h"

#include <QMetaEnum>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <stdexcept>

namespace {

// The update handler gets no context argument, so it finds its listener here. There is room for
// one at a time.
ListeningScreenReader* listening = nullptr;

void hear(QAccessibleEvent* event)
{
    QAccessibleInterface* told = event->accessibleInterface();
    if (!listening || !told)
        return;
    // valueToKey gives null for a value that is no single enumerator; such an event is kept as
    // "?".
    const char* type = QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type());
    listening->heard << QStringLiteral("%1 %2").arg(QLatin1String(type ? type : "?"), told->text(QAccessible::Name));
}

// Qt's one switch for it; a screen reader on the desktop throws it through the
// platform's accessibility bridge.
QPlatformAccessibility& platformAccessibility()
{
    QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!accessibility)
        throw std::runtime_error("this platform offers no accessibility");
    return *accessibility;
}

} // namespace

QAccessibleInterface* findAccessible(QAccessibleInterface* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->text(QAccessible::Name) == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = findAccessible(root->child(i), name))
            return found;
    return nullptr;
}

QAccessibleInterface* findAccessible(QObject* root, const QString& name)
{
    // An object without an accessible interface gives nullptr here, which the other overload
    // answers with nullptr.
    return findAccessible(QAccessible::queryAccessibleInterface(root), name);
}

QStringList childNames(QAccessibleInterface* parent)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->text(QAccessible::Name);
    return names;
}

QStringList unnamedBelow(QAccessibleInterface* root)
{
    QStringList unnamed;
    // A name of blanks alone counts as none.
    if (root->text(QAccessible::Name).trimmed().isEmpty()) {
        const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(root->role());
        QAccessibleInterface* parent = root->parent();
        unnamed << QStringLiteral("%1 in \"%2\"")
                       .arg(QLatin1String(role ? role : "?"), parent ? parent->text(QAccessible::Name) : QString());
    }
    for (int i = 0; i < root->childCount(); ++i)
        unnamed << unnamedBelow(root->child(i));
    return unnamed;
}

QStringList hiddenBelow(QAccessibleInterface* root)
{
    QStringList hidden;
    // The walk goes on below a hidden element, so its hidden descendants are listed one by one as
    // well.
    if (root->state().invisible || root->rect().isEmpty()) {
        const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(root->role());
        hidden << QStringLiteral("%1 \"%2\"").arg(QLatin1String(role ? role : "?"), root->text(QAccessible::Name));
    }
    for (int i = 0; i < root->childCount(); ++i)
        hidden << hiddenBelow(root->child(i));
    return hidden;
}

ListeningScreenReader::ListeningScreenReader()
{
    // Pointer and handler come before the switch, so an event sent while accessibility turns on is
    // already heard.
    listening = this;
    QAccessible::installUpdateHandler(hear);
    platformAccessibility().setActive(true);
}

ListeningScreenReader::~ListeningScreenReader()
{
    platformAccessibility().setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    listening = nullptr;
}
