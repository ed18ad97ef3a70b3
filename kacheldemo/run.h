#pragma once

namespace kacheldemo {

// The whole program after QApplication exists: the start-up box, the filled
// window, the event loop. Returns the program's exit status.
int runDemo();

} // namespace kacheldemo
