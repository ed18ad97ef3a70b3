/*
 * Reports whether standard error is a terminal; isatty answers 1 for yes.
 */
#include "checker/terminal.h"

#include <unistd.h>

namespace checker {

bool standardErrorIsATerminal() { return isatty(STDERR_FILENO) == 1; }

} // namespace checker
