#include <QSaveFile>

#include <gtest/gtest.h>

#include "fillingsavefile.h"
#include "qtfilesaver.h"
#include "tempfolder.h"

namespace {

QString qtName(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

TEST(EditorFileSaver, WritesNewFilesAndReplacesOldOnesByteForByte)
{
    TempFolder folder;
    editor::QtFileSaver saver;
    const std::string bytes = "wand.bmp\r\n 0 \r\n";

    EXPECT_TRUE(saver.save(folder.path() / "neu.lvl", bytes));
    EXPECT_EQ(readFileBytes(folder.path() / "neu.lvl"), bytes);

    folder.write("alt.lvl", "old level that is longer than the new one");
    EXPECT_TRUE(saver.save(folder.path() / "alt.lvl", bytes));
    EXPECT_EQ(readFileBytes(folder.path() / "alt.lvl"), bytes);
    EXPECT_EQ(namesIn(folder.path()).size(), 2u);
}

TEST(EditorFileSaver, RefusedTargetsFailAndLeaveEverythingAsItWas)
{
    TempFolder folder;
    editor::QtFileSaver saver;
    std::filesystem::create_directory(folder.path() / "ordner.lvl");

    EXPECT_FALSE(saver.save(folder.path() / "fehlt" / "x.lvl", "bytes"));
    EXPECT_FALSE(saver.save(folder.path() / "ordner.lvl", "bytes"));
    EXPECT_FALSE(saver.save(folder.path() / std::string(300, 'x'), "bytes"));

    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "ordner.lvl"));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "ordner.lvl" });
}

TEST(EditorFileSaver, WriteFailingHalfWayKeepsTheOldLevel)
{
    TempFolder folder;
    const std::string old = "the level as it was\r\n";
    folder.write("level2.lvl", old);
    FillingSaveFile file(qtName(folder.path() / "level2.lvl"), 500);

    EXPECT_FALSE(editor::writeAtomically(file, std::string(1330, 'p')));

    EXPECT_EQ(readFileBytes(folder.path() / "level2.lvl"), old);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "level2.lvl" });
}

} // namespace
