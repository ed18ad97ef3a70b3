#pragma once

#include <string_view>

// The colour depth of entry `index` of an icon file, in bits a pixel, as the
// entry's own picture header gives it (a bitmap's or a PNG's): writers often
// leave the directory's count at 0. The directory's count where the header
// cannot be read; 0 when neither tells.
int iconEntryDepth(std::string_view file, int index);

// How many directory entries the file holds whole: a count in the header
// beyond that names entries that are not there.
int iconEntriesInFile(std::string_view file);
