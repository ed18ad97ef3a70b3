// What an X window shows, read back from the X server, for tests and screenshots of
// programs running in another process.
//
//   windowshot WINDOW OUT.png     writes the window's pixels as a PNG
//   windowshot WINDOW TILE.bmp    prints how often the picture appears unscaled
//
// WINDOW is an X window id as xdotool prints it.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <string>

namespace {

// A cell's frame or the grid may be drawn over a tile's edge, so its rim is not compared.
constexpr int kRim = 2;

bool sameAt(const QImage& shot, const QImage& tile, int left, int top)
{
    for (int y = kRim; y < tile.height() - kRim; ++y)
        for (int x = kRim; x < tile.width() - kRim; ++x)
            if (shot.pixel(left + x, top + y) != tile.pixel(x, y))
                return false;
    return true;
}

int occurrences(const QImage& shot, const QImage& tile)
{
    int found = 0;
    for (int top = 0; top + tile.height() <= shot.height(); ++top)
        for (int left = 0; left + tile.width() <= shot.width(); ++left)
            found += sameAt(shot, tile, left, top) ? 1 : 0;
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: windowshot WINDOW OUT.png | windowshot WINDOW TILE.bmp\n");
        return 2;
    }
    const auto window = static_cast<WId>(std::stoull(argv[1]));
    const QImage shot = app.primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "windowshot: window %s cannot be read\n", argv[1]);
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (target.endsWith(QLatin1String(".png")))
        return shot.save(target) ? 0 : 1;
    const QImage tile = QImage(target).convertToFormat(QImage::Format_RGB32);
    if (tile.isNull()) {
        std::fprintf(stderr, "windowshot: %s is no picture\n", argv[2]);
        return 1;
    }
    std::printf("%d\n", occurrences(shot, tile));
    return 0;
}
