// screenshooter PROJECT PROGRAM_FOLDER: writes the README's pictures of the
// windows into the project (make screenshots), the programs taken to be in
// PROGRAM_FOLDER, beside the data folder they show.
#include <QApplication>

#include <cstdio>

#include "common/qt/quietwarnings.h"
#include "tests/packaging/screenshots.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshooter PROJECT PROGRAM_FOLDER\n");
        return 2;
    }
    const std::filesystem::path project = argv[1];
    const std::filesystem::path programFolder = argv[2];
    screenshots::prepare(project);
    QApplication app(argc, argv);
    // The offscreen platform says it cannot size a window, which a picture does not need.
    const QuietWarnings quiet;
    for (const screenshots::Screenshot& shot : screenshots::take(programFolder)) {
        const std::filesystem::path target = project / shot.file;
        if (!shot.image.save(QString::fromStdString(target.string()), "PNG")) {
            std::fprintf(stderr, "screenshooter: %s cannot be written\n", target.c_str());
            return 1;
        }
        std::printf("written   %s\n", shot.file.c_str());
    }
    return 0;
}
