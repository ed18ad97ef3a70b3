// screenshooter PROJECT: writes the README's pictures of the windows into the
// project (make screenshots).
#include <QApplication>

#include <cstdio>

#include "common/qt/quietwarnings.h"
#include "tests/packaging/screenshots.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshooter PROJECT\n");
        return 2;
    }
    const std::filesystem::path project = argv[1];
    screenshots::prepare(project);
    QApplication app(argc, argv);
    // The offscreen platform says it cannot size a window, which a picture does not need.
    const QuietWarnings quiet;
    for (const screenshots::Screenshot& shot : screenshots::take(project)) {
        const std::filesystem::path target = project / shot.file;
        if (!shot.image.save(QString::fromStdString(target.string()), "PNG")) {
            std::fprintf(stderr, "screenshooter: %s cannot be written\n", target.c_str());
            return 1;
        }
        std::printf("written   %s\n", shot.file.c_str());
    }
    return 0;
}
