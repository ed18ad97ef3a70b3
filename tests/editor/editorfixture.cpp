/*
 * Backs the editor tests with a real folder on disk and fakes that record what the form asks of
 * them. The constructor writes the tiles and builds the form without starting it. The helpers then
 * drive the same click handlers a user would reach, and tests read the results from the form, the
 * folder and the fakes' lists.
 */
#include "tests/editor/editorfixture.h"

#include <fstream>

namespace editortest {

std::error_code FakeFileSaver::save(const std::filesystem::path& file, std::string_view bytes)
{
    // Noted before the failure check, so a refused save still appears in requests.
    requests.push_back({ file, std::string(bytes) });
    if (failure)
        return failure;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? std::error_code() : std::make_error_code(std::errc::io_error);
}

// form gets references and addresses of the fakes, so it must stay the last member: they are then
// built before it and outlive it.
EditorTest::EditorTest()
    : data(program.path() / "data")
    , form(editor::Platform { pictures, dialogs, files, &probe, &check }, program.path())
{
    std::filesystem::create_directory(data);
    for (const char* tile : { "punkt.bmp", "boden.bmp", "wand.bmp" })
        writeData(tile);
}

std::filesystem::path EditorTest::writeData(std::string_view name, std::string_view bytes) const
{
    const std::filesystem::path file = data / std::string(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void EditorTest::start() { ASSERT_TRUE(form.Form_Load()); }

void EditorTest::loadLevel(const levelfile::TileNames& names, int playerStart, int enemyStart)
{
    writeData("level7.lvl",
        levelfile::levelFileBytes(
            names, static_cast<std::int16_t>(playerStart), static_cast<std::int16_t>(enemyStart)));
    start();
    form.File2_Click("level7.lvl");
    form.Command1_Click();
}

void EditorTest::paint(int cell, const std::string& tile)
{
    form.File1_Click(tile);
    form.bild1_Click(static_cast<std::int16_t>(cell));
}

int EditorTest::cellUnder(const editor::Image& marker) const
{
    // Both coordinates must match exactly; a marker standing beside the grid gives -1.
    for (int i = 0; i < board::kCells; ++i)
        if (form.bild1[i].Left == marker.Left && form.bild1[i].Top == marker.Top)
            return i;
    return -1;
}

std::vector<std::string> EditorTest::boxTexts() const
{
    std::vector<std::string> texts;
    for (const ShownBox& box : dialogs.boxes)
        texts.push_back(box.text);
    return texts;
}

} // namespace editortest
