#include <QApplication>

#include "run.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return kacheldemo::runDemo();
}
