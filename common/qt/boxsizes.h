#pragma once

#include <QFont>
#include <QString>

class QInputDialog;
class QMessageBox;

// Shapes Qt's boxes so a user can read all they say, under any window manager.

// The font a title bar writes a caption in: the system's title font, bold as
// window managers make it as a rule.
QFont captionFont();

// The text with a break opportunity after each character of a word too long
// for a line (a long file name), so it wraps instead of running off the box.
QString wrappableText(const QString& text);

// At least as wide as the window manager needs to show the whole caption;
// Qt sizes a box by its text and buttons alone, so "kacheldemo" over "0"
// showed as "...".
void widenForCaption(QMessageBox& box);
void widenForCaption(QInputDialog& box);
