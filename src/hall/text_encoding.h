// The text encodings the hall's data files are read in, and their conversion to UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Files written on Japanese Windows: the fallback for a game list or hall map that is not
// valid in the locale's encoding.
inline constexpr const char* kWindowsJapanese = "CP932";

// The encoding of the current locale (LC_CTYPE), as iconv names it. The plain ASCII of the
// C and POSIX locales is taken as UTF-8: a file valid in ASCII is valid in UTF-8 too, and on a
// system left in the C locale a UTF-8 file is by far the likeliest.
std::string localeEncoding();

// The byte order mark a UTF-8 editor may put before the first character; it is no part of
// the text.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// An open iconv conversion from one encoding to UTF-8.
class Converter {
public:
    explicit Converter(const std::string& from);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The bytes as well-formed UTF-8. A byte that does not begin a valid character becomes
    // U+FFFD and the conversion goes on with the next byte. With `cutShort` the bytes were cut off
    // from a longer text, and a character left incomplete at their end is dropped.
    std::string toUtf8(std::string_view bytes, bool cutShort = false);

    // How many bytes at the start of `bytes` form whole valid characters, given the shift
    // state left by the bytes before; `invalid` is set when the next byte cannot begin or
    // continue a character (rather than being the start of one cut off at the end).
    std::size_t validPrefix(std::string_view bytes, bool& invalid);

private:
    void reset();  // back to iconv's initial shift state

    bool utf8_;  // UTF-8 is checked by this code itself
    // iconv_t; (iconv_t)-1 for UTF-8, which needs none, and for an encoding iconv does not
    // know, in which only ASCII then counts as valid.
    void* cd_;
};

// Whether a stream of bytes, handed over in chunks of any size, is valid in an encoding.
class EncodingCheck {
public:
    explicit EncodingCheck(const std::string& encoding) : converter_(encoding) {}
    void feed(std::string_view chunk);
    // True when every byte fed belongs to a whole valid character.
    bool finish() const { return valid_ && carry_.empty(); }
    // True while no byte fed is invalid; the last character may still be incomplete.
    bool validSoFar() const { return valid_; }

private:
    Converter converter_;
    std::string carry_;  // the start of a character that continues in the next chunk
    bool valid_ = true;
};

// The longest start of valid UTF-8 text that is at most `limit` bytes and ends between two
// characters.
std::string_view cutUtf8(std::string_view utf8, std::size_t limit);

}  // namespace text
