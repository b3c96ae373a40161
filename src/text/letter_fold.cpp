#include "text/letter_fold.h"

#include <string_view>

namespace text {

namespace {

// The plain letter of each character from U+00C0 to U+017F, '-' where it is none (× and ÷)
// and '*' where it is two (the ligatures, Þ and ß, told apart below).
constexpr std::string_view kLatin1 = "aaaaaa*ceeeeiiiidnooooo-ouuuuy*s"   // U+00C0 to U+00DF
                                     "aaaaaa*ceeeeiiiidnooooo-ouuuuy*y";  // U+00E0 to U+00FF
constexpr std::string_view kExtendedA = "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkklllllll"  // U+0100 to U+013F
                                        "lllnnnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";  // to U+017F

}  // namespace

std::u32string foldedLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return std::u32string(1, c - U'A' + U'a');
    if (c < 0xC0 || c > 0x17F) return std::u32string(1, c);
    switch (c) {
        case 0xC6: case 0xE6: return U"ae";   // Æ æ
        case 0xDE: case 0xFE: return U"th";   // Þ þ
        case 0xDF: return U"ss";              // ß
        case 0x132: case 0x133: return U"ij";  // Ĳ ĳ
        case 0x152: case 0x153: return U"oe";  // Œ œ
        default: break;
    }
    const char plain = c < 0x100 ? kLatin1[c - 0xC0] : kExtendedA[c - 0x100];
    return plain == '-' || plain == '*' ? std::u32string(1, c) : std::u32string(1, char32_t(plain));
}

std::u32string folded(std::u32string_view text) {
    std::u32string s;
    for (char32_t c : text) s += foldedLetter(c);
    return s;
}

}  // namespace text
