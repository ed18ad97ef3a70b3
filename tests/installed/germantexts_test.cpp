/*
 * Checks that texts which come from Qt itself, not from the program, appear in German: the context
 * menu of a line edit in the editor's window and the standard dialog buttons. Both tests depend on
 * Qt's German catalogue being installed on the machine and are skipped without it.
 */
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include <gtest/gtest.h>

#include "editor/editorwindow.h"
#include "tests/support/tempfolder.h"

namespace {

bool germanCatalogueInstalled()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"));
}

// Separators have no caption. Qt may append the shortcut after a tab, so the text is cut there:
// "&Kopieren", a tab and "Ctrl+C" give "&Kopieren".
QStringList captionsOf(const QMenu& menu)
{
    QStringList captions;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0);
    return captions;
}

TEST(GermanTexts, TheEditorsNameBoxOffersItsContextMenuInGerman)
{
    if (!germanCatalogueInstalled())
        GTEST_SKIP() << "Qt's German catalogue is not installed";
    // A data folder with a single tile picture is enough for the window to report itself loaded.
    TempFolder program;
    const std::filesystem::path data = program.path() / "data";
    std::filesystem::create_directory(data);
    QImage dot(32, 32, QImage::Format_RGB32);
    dot.fill(Qt::yellow);
    ASSERT_TRUE(dot.save(QString::fromStdString((data / "punkt.bmp").string()), "BMP"));
    editor::EditorWindow window(program.path());
    ASSERT_TRUE(window.loaded());
    auto* levelname = window.findChild<QLineEdit*>(QStringLiteral("Levelname"));
    ASSERT_NE(levelname, nullptr);

    // createStandardContextMenu() hands the menu to the caller, who has to delete it.
    const std::unique_ptr<QMenu> menu(levelname->createStandardContextMenu());
    const QStringList captions = captionsOf(*menu);
    // The first literal is split after \xBC because the c that follows is a hex digit and would be
    // read as part of the escape.
    for (const char* german : { "&R\xC3\xBC"
                                "ckg\xC3\xA4ngig",
             "&Ausschneiden", "&Kopieren", "Alles ausw\xC3\xA4hlen" })
        EXPECT_TRUE(captions.contains(QString::fromUtf8(german)))
            << german << " not in " << captions.join(QStringLiteral(", ")).toStdString();
    // Whole captions are compared, so an English entry standing beside the German ones is caught
    // as well.
    for (const char* english : { "&Undo", "Cu&t", "&Copy", "Select All" })
        EXPECT_FALSE(captions.contains(QLatin1String(english))) << english;
}

TEST(GermanTexts, QtsStandardButtonsReadGerman)
{
    if (!germanCatalogueInstalled())
        GTEST_SKIP() << "Qt's German catalogue is not installed";
    const QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // The ampersand marks the access key and is part of the text.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

} // namespace
