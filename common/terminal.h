#pragma once

// Whether standard error goes to a terminal, where a line may be written
// over in place; not a pipe, not a file.
bool standardErrorIsATerminal();
