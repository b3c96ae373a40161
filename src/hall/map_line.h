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

// What lies beyond the part of the map that the hall uses, for a person checking the file.
struct MapLineRest {
    // Characters of the first line after its 180th, line feeds not counted (a line feed at
    // the very end of a file written with line feeds alone is no part of the hall's design).
    // Counting stops past kMostCounted: the count is then kMostCounted and countStopped set.
    static constexpr std::size_t kMostCounted = 1 << 20;
    std::size_t extraCharacters = 0;
    bool countStopped = false;
    // Something other than line ends after the first line's carriage return (and its line
    // feed).
    bool textAfterLine = false;
};

// The line ends at the first carriage return or at the end of the source; a line feed is an
// ordinary character. A UTF-8 byte order mark at the very start is skipped. Reads in small
// chunks and stops as soon as the line's end or its 180th character is in, so a huge map
// costs no more than a small one.
// With `rest`, the source is read on (to a bounded length) to fill it in.
MapLine readMapLine(ByteSource& source, MapLineRest* rest = nullptr);
