// Letters as an index of titles (and the hall's directory) files them: without case, and a Latin letter with an accent
// or a ligature as the plain letters it is filed under (É as E, Ä as A, Ñ as N, Œ as OE, ß as
// SS), so that "Ärger" comes among the A's and its folder is "arger".
#pragma once

#include <string>
#include <string_view>

namespace text {

// The lower-case plain letters `c` is filed as: a-z for the Latin letters of Latin-1 and
// Latin Extended-A, one or two of them; any other character itself.
std::u32string foldedLetter(char32_t c);

// Every character of `text` as foldedLetter files it.
std::u32string folded(std::u32string_view text);

}  // namespace text
