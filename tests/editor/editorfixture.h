#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/levelwriter.h"
#include "editor/form1.h"
#include "tests/support/fakes.h"
#include "tests/support/tempfolder.h"

namespace editor {

// So a failing check names the marked cells.
inline void PrintTo(const CheckMarks& marks, std::ostream* out)
{
    const auto cells = [out](const std::vector<int>& list) {
        for (const int cell : list)
            *out << " " << cell;
    };
    *out << "unreachable:";
    cells(marks.unreachableDots);
    *out << "; faulty starts:";
    cells(marks.faultyStarts);
    *out << "; heat:";
    for (int i = 0; i < board::kCells; ++i)
        if (marks.heat[static_cast<std::size_t>(i)] > 0)
            *out << " " << i << "=" << marks.heat[static_cast<std::size_t>(i)];
}

} // namespace editor

namespace editortest {

struct SaveRequest {
    std::filesystem::path file;
    std::string bytes;
};

// Writes the file at once, or fails with the error given, as a save the file
// system refuses would: then nothing on disk changes, as the seam promises.
class FakeFileSaver : public editor::FileSaver {
public:
    std::error_code save(const std::filesystem::path& file, std::string_view bytes) override;

    std::error_code failure;
    std::vector<SaveRequest> requests;
};

struct PlayRequest {
    std::string name;
    levelfile::LevelFields level;
    datafolder::DataFolder pictures;
};

// Notes each level it is asked to play.
class FakeProbe : public editor::Probe {
public:
    void play(
        const std::string& name, const levelfile::LevelFields& level, const datafolder::DataFolder& pictures) override
    {
        requests.push_back({ name, level, pictures });
    }

    std::vector<PlayRequest> requests;
};

struct CheckRequest {
    std::string name;
    std::string bytes;
    datafolder::DataFolder pictures;
    std::vector<std::string> notes;
    rules::UnplacedStarts unplaced;
};

// Notes each board it is asked to check and ends as its box would: with the
// marks of `found` once it showed the answer, or with nothing when the box
// was closed before.
class FakeLevelCheck : public editor::LevelCheck {
public:
    std::optional<editor::CheckMarks> check(const std::string& name, std::string_view bytes,
        const datafolder::DataFolder& pictures, const std::vector<std::string>& notes,
        const rules::UnplacedStarts& unplaced) override
    {
        requests.push_back({ name, std::string(bytes), pictures, notes, unplaced });
        return found;
    }

    std::optional<editor::CheckMarks> found;
    std::vector<CheckRequest> requests;
};

// A program folder whose data folder holds the three tiles, as files the fake
// loader accepts; the editor has not started yet.
class EditorTest : public testing::Test {
protected:
    EditorTest();

    std::filesystem::path writeData(std::string_view name, std::string_view bytes = kFakeBitmap) const;
    void start();
    // Starts the editor and loads the level as level7.lvl, as Laden and Ok do.
    void loadLevel(const levelfile::TileNames& names, int playerStart, int enemyStart);
    // Chooses the tile in the palette, then clicks the cell in paint mode.
    void paint(int cell, const std::string& tile);
    // The index of the cell the marker stands on, -1 if none.
    int cellUnder(const editor::Image& marker) const;
    std::vector<std::string> boxTexts() const;

    TempFolder program;
    std::filesystem::path data;
    FakePictureLoader pictures;
    FakeDialogs dialogs;
    FakeFileSaver files;
    FakeProbe probe;
    FakeLevelCheck check;
    editor::Form1 form;
};

} // namespace editortest
