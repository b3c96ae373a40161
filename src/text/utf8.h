// UTF-8, decoded strictly in one place: every reader, the text wrapper, the bitmap font and the
// fuzzers' checks take their characters from here. Well-formed means what Unicode allows: no
// overlong form, no surrogate (U+D800 to U+DFFF), nothing past U+10FFFF, no stray continuation
// byte and none of the old five- and six-byte forms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// What stands for a byte that begins no character.
inline constexpr char32_t kReplacement = U'\uFFFD';

// The well-formed sequence at the start of `bytes`: its length (1 to 4); 0 when `bytes` is
// empty or ends before an otherwise well-formed sequence is complete; -1 when the first byte
// begins none.
int sequenceLength(std::string_view bytes);

struct Character {
    char32_t codePoint;
    std::size_t length;  // bytes taken
};

// The character at the start of `bytes` (not empty); U+FFFD taking one byte when they begin no
// whole well-formed character.
Character decode(std::string_view bytes);

// Whether every byte belongs to a whole well-formed character.
bool isValid(std::string_view bytes);

// The code points of the text, each byte that begins no character giving U+FFFD.
std::u32string codePoints(std::string_view bytes);

// The UTF-8 form of a Unicode scalar value (anything else gives U+FFFD's).
std::string encode(char32_t codePoint);

// How many bytes at the start of `bytes` (not empty) the font shows as one character: a
// well-formed sequence; for bytes that begin none, the lead byte together with the continuation
// bytes its form announces when they are all there (a renderer shows an overlong form, a
// surrogate or a code point past U+10FFFF as one replacement glyph), else the one byte. A line
// is never broken inside one.
std::size_t shownLength(std::string_view bytes);

}  // namespace utf8
