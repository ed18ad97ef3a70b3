/*
 * Reports whether standard error is a character device; _isatty answers nonzero for yes.
 */
#include "checker/terminal.h"

#include <cstdio>
#include <io.h>

namespace checker {

bool standardErrorIsATerminal() { return _isatty(_fileno(stderr)) != 0; }

} // namespace checker
