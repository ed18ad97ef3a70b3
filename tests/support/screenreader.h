#pragma once

#include <QAccessible>
#include <QStringList>

// What a screen reader finds and hears, for the window tests on the offscreen
// platform.

// The interface below root (root included) of that name, searched depth
// first; nullptr when there is none.
QAccessibleInterface* findAccessible(QAccessibleInterface* root, const QString& name);
QAccessibleInterface* findAccessible(QObject* root, const QString& name);

// The names of the children, in their order.
QStringList childNames(QAccessibleInterface* parent);

// Everything below root, root included, that a screen reader would meet
// without a name, each told by its role and the name of its parent.
QStringList unnamedBelow(QAccessibleInterface* root);

// Everything below root, root included, that a screen reader would meet
// though no one sees it: hidden, or of no size. Each is told by its role and name.
QStringList hiddenBelow(QAccessibleInterface* root);

// While one lives, accessibility is switched on as a screen reader switches
// it on, and what the programs tell it is kept: "NameChanged Feld 14: Boden",
// each with the name the thing has when it is told.
class ListeningScreenReader {
public:
    ListeningScreenReader();
    ~ListeningScreenReader();
    ListeningScreenReader(const ListeningScreenReader&) = delete;
    ListeningScreenReader& operator=(const ListeningScreenReader&) = delete;

    QStringList heard;
};
