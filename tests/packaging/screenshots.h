#pragma once

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

// The pictures of the windows at the top of README.md, rendered from the real
// windows on the offscreen platform over the shipped data folder. The
// same renderer writes them (make screenshots) and checks them (make test).
namespace screenshots {

struct Screenshot {
    // Its file in the project, e.g. "packaging/screenshots/knabbel.png".
    std::filesystem::path file;
    QImage image;
};

// Before the application is made: the offscreen platform and the fonts of the
// pictures, so they come out the same on every run and every machine.
void prepare(const std::filesystem::path& project);

// The game after Spiel, Neu on the first level, the editor as it opens, and
// the editor after Level prüfen on a board with a dot walled in, both programs
// in programFolder, over its data folder: the shipped one, as the tests have it.
std::vector<Screenshot> take(const std::filesystem::path& programFolder);

} // namespace screenshots
