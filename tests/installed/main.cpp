#include <gtest/gtest.h>

#include "common/qt/application.h"

// The application is made as the programs make theirs, German texts included.
int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    startup::Application app(argv[0], { "installed_tests", "io.github.knabbel.Knabbel", "knabbel" });
    return RUN_ALL_TESTS();
}
