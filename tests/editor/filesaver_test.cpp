/*
 * Checks the saver that puts level files on disk, on a real temporary folder. Each test saves
 * through it, then compares the error code, the bytes and the list of names in the folder. The
 * list matters as much as the bytes, since it shows whether a helper file stayed behind.
 */
#include <gtest/gtest.h>

#include "editor/atomicfilesaver.h"
#include "tests/support/fillingdisksaver.h"
#include "tests/support/tempfolder.h"

namespace {

TEST(EditorFileSaver, WritesNewFilesAndReplacesOldOnesByteForByte)
{
    TempFolder folder;
    editor::AtomicFileSaver saver;
    const std::string bytes = "wand.bmp\r\n 0 \r\n";

    EXPECT_EQ(saver.save(folder.path() / "neu.lvl", bytes), std::error_code());
    EXPECT_EQ(readFileBytes(folder.path() / "neu.lvl"), bytes);

    // The old text has 41 bytes and the new one 15, so a file overwritten without being cut would
    // show a leftover tail.
    folder.write("alt.lvl", "old level that is longer than the new one");
    EXPECT_EQ(saver.save(folder.path() / "alt.lvl", bytes), std::error_code());
    EXPECT_EQ(readFileBytes(folder.path() / "alt.lvl"), bytes);
    EXPECT_EQ(namesIn(folder.path()).size(), 2u);
}

// Each refusal is the system's own error, and leaves nothing behind.
TEST(EditorFileSaver, RefusedTargetsFailWithTheirErrorAndLeaveEverythingAsItWas)
{
    TempFolder folder;
    editor::AtomicFileSaver saver;
    // A folder bearing a level's name: the save must neither replace it nor write into it.
    std::filesystem::create_directory(folder.path() / "ordner.lvl");

    EXPECT_EQ(saver.save(folder.path() / "fehlt" / "x.lvl", "bytes"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(saver.save(folder.path() / "ordner.lvl", "bytes"), std::errc::is_a_directory);
    EXPECT_EQ(saver.save(folder.path() / std::string(300, 'x'), "bytes"), std::errc::filename_too_long);

    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "ordner.lvl"));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "ordner.lvl" });
}

TEST(EditorFileSaver, WriteFailingHalfWayKeepsTheOldLevel)
{
    TempFolder folder;
    const std::string old = "the level as it was\r\n";
    folder.write("level2.lvl", old);
    FillingDiskSaver saver(500);

    // 1330 bytes is the length of a saved dot board, far more than the 500 the saver was given.
    EXPECT_EQ(saver.save(folder.path() / "level2.lvl", std::string(1330, 'p')), std::errc::no_space_on_device);

    EXPECT_EQ(readFileBytes(folder.path() / "level2.lvl"), old);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "level2.lvl" });
}

// A level the user keeps elsewhere behind a link is replaced where it lies,
// and a replaced level keeps who may read it.
TEST(EditorFileSaver, ReplacingKeepsTheLinkAndTheRightsOfTheOldFile)
{
    TempFolder folder;
    const auto kept = folder.write("woanders.lvl", "old");
    // Narrower than the rights a new file usually gets, so a replacement made with default rights
    // would be noticed.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(kept, folder.path() / "level3.lvl");
    editor::AtomicFileSaver saver;

    EXPECT_EQ(saver.save(folder.path() / "level3.lvl", "new"), std::error_code());

    // is_symlink looks at the link itself, so this fails if the save put a plain file in its
    // place; status() below follows links.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "level3.lvl"));
    EXPECT_EQ(readFileBytes(kept), "new");
    EXPECT_EQ(std::filesystem::status(kept).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string> { "level3.lvl", "woanders.lvl" }));
}

} // namespace
