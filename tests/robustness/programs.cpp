/*
 * Sets up the game's and the editor's forms on a temporary program folder and reads back what a
 * test judges: cells, box texts and peak memory. ProgramFolder fills the data folder with small
 * fake files. GameProgram runs Form_Load while it is built; EditorProgram leaves its form alone
 * until load.
 */
#include "tests/robustness/programs.h"

#include <fstream>

namespace robustness {

ProgramFolder::ProgramFolder()
    : data_(folder_.path() / "data")
{
    std::filesystem::create_directory(data_);
    for (const char* name :
        { "wand.bmp", "punkt.bmp", "boden.bmp", "links.ICO", "rechts.ICO", "hoch.ICO", "runter.ICO" })
        write(name, kFakeBitmap);
    write("punkte.wav", "RIFF");
}

void ProgramFolder::write(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(data_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// form is declared last, so the fakes handed to it are built before it and destroyed after it.
GameProgram::GameProgram(const std::filesystem::path& root, unsigned seed)
    : random(seed)
    , form(game::Platform { pictures, dialogs, sound, random, [this] { ++endRequests; } }, root)
{
    form.Form_Load();
}

EditorProgram::EditorProgram(const std::filesystem::path& root, editor::FileSaver& saver)
    : form(editor::Platform { pictures, dialogs, saver }, root)
{
}

void EditorProgram::load(const std::string& name)
{
    form.Levelladen_Click();
    form.Levelname = name;
    form.Command1_Click();
}

int cellAt(double left, double top)
{
    // Compares exactly: a position even slightly off a cell's corner gives -1.
    for (int i = 0; i < board::kCells; ++i)
        if (left == board::cellLeft(i) && top == board::cellTop(i))
            return i;
    return -1;
}

std::optional<long> peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    // From "VmHWM:   5120 kB" substr(6) drops the label, and stol skips the blanks and stops at
    // the unit: 5120.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return std::nullopt;
}

std::vector<std::string> boxTexts(const FakeDialogs& dialogs)
{
    std::vector<std::string> texts;
    for (const ShownBox& box : dialogs.boxes)
        texts.push_back(box.text);
    return texts;
}

} // namespace robustness
