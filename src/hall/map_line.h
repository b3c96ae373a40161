// Reading the hall map's first line, no further than the characters the hall uses.
#pragma once

#include <string>

#include "hall/byte_source.h"

struct MapLine {
    // At most 180 characters, one per cell, read in the locale's encoding, or as CP932 when
    // the line is not valid in it (as the game list). Each byte that begins no valid
    // character is a U+FFFD of its own (a character without a class).
    std::u32string characters;
    std::string error;  // why the source could not be read, or ""
};

// The line ends at the first carriage return or at the end of the source; a line feed is an
// ordinary character. A UTF-8 byte order mark at the very start is skipped. Reads in small
// chunks and stops as soon as the line's end or its 180th character is in, so a huge map
// costs no more than a small one.
MapLine readMapLine(ByteSource& source);
