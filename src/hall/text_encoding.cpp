#include "hall/text_encoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "text/utf8.h"

namespace text {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// No encoding a locale can have spends more bytes on one character.
constexpr std::size_t kLongestCharacter = 16;

bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// How many bytes at the start are ASCII, eight at a time: game lists run to hundreds of MB.
std::size_t asciiPrefix(std::string_view s) {
    std::size_t i = 0;
    for (std::uint64_t word; i + sizeof word <= s.size(); i += sizeof word) {
        std::memcpy(&word, s.data() + i, sizeof word);
        if (word & 0x8080808080808080u) break;
    }
    while (i < s.size() && isAscii(s[i])) ++i;
    return i;
}

// UTF-8 checked byte by byte: each byte that begins no well-formed sequence becomes U+FFFD.
// (iconv lets some ill-formed sequences through, so UTF-8 is checked here.)
std::string wellFormedUtf8(std::string_view bytes, bool cutShort) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t ascii = asciiPrefix(bytes);
        out.append(bytes.substr(0, ascii));
        bytes.remove_prefix(ascii);
        if (bytes.empty()) break;
        const int n = utf8::sequenceLength(bytes);
        if (n > 0) {
            out.append(bytes.substr(0, std::size_t(n)));
            bytes.remove_prefix(std::size_t(n));
            continue;
        }
        if (n == 0 && cutShort) break;
        out.append(kReplacement);
        bytes.remove_prefix(1);
    }
    return out;
}

bool namesUtf8(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name == "UTF-8" || name == "UTF8";
}

}  // namespace

std::string localeEncoding() {
    const char* codeset = nl_langinfo(CODESET);
    const std::string name = codeset && *codeset ? codeset : "UTF-8";
    if (name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII") return "UTF-8";
    const iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == kNoConversion) return "UTF-8";
    iconv_close(cd);
    return name;
}

Converter::Converter(const std::string& from)
    : utf8_(namesUtf8(from)), cd_(utf8_ ? kNoConversion : iconv_open("UTF-8", from.c_str())) {}

Converter::~Converter() {
    if (cd_ != kNoConversion) iconv_close(static_cast<iconv_t>(cd_));
}

void Converter::reset() {
    if (cd_ != kNoConversion) iconv(static_cast<iconv_t>(cd_), nullptr, nullptr, nullptr, nullptr);
}

std::string Converter::toUtf8(std::string_view bytes, bool cutShort) {
    if (utf8_) return wellFormedUtf8(bytes, cutShort);
    std::string out;
    if (cd_ == kNoConversion) {
        for (char c : bytes) {
            if (isAscii(c)) out.push_back(c);
            else out.append(kReplacement);
        }
        return out;
    }
    reset();
    char* in = const_cast<char*>(bytes.data());  // iconv's interface; it never writes there
    std::size_t inLeft = bytes.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t oLeft = sizeof buffer;
        const std::size_t r = iconv(static_cast<iconv_t>(cd_), &in, &inLeft, &o, &oLeft);
        out.append(buffer, std::size_t(o - buffer));
        if (r != std::size_t(-1) || errno == E2BIG) continue;
        if (errno == EINVAL && cutShort) break;
        out.append(kReplacement);
        ++in;
        --inLeft;
        reset();
    }
    char* o = buffer;
    std::size_t oLeft = sizeof buffer;
    iconv(static_cast<iconv_t>(cd_), nullptr, nullptr, &o, &oLeft);  // back to the initial shift state
    out.append(buffer, std::size_t(o - buffer));
    return wellFormedUtf8(out, false);  // whatever iconv may let through
}

std::size_t Converter::validPrefix(std::string_view bytes, bool& invalid) {
    invalid = false;
    if (utf8_) {
        std::size_t used = 0;
        while (used < bytes.size()) {
            used += asciiPrefix(bytes.substr(used));
            if (used == bytes.size()) break;
            const int n = utf8::sequenceLength(bytes.substr(used));
            if (n <= 0) {
                invalid = n < 0;
                break;
            }
            used += std::size_t(n);
        }
        return used;
    }
    if (cd_ == kNoConversion) {
        const std::size_t n = asciiPrefix(bytes);
        invalid = n != bytes.size();
        return n;
    }
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char scratch[4096];
    while (inLeft > 0) {
        char* o = scratch;
        std::size_t oLeft = sizeof scratch;
        const std::size_t r = iconv(static_cast<iconv_t>(cd_), &in, &inLeft, &o, &oLeft);
        if (r != std::size_t(-1) || errno == E2BIG) continue;
        invalid = errno != EINVAL;
        break;
    }
    return bytes.size() - inLeft;
}

void EncodingCheck::feed(std::string_view chunk) {
    if (!valid_ || chunk.empty()) return;
    bool invalid = false;
    if (!carry_.empty()) {
        // Finish the character begun in the last chunk before going on at a boundary.
        const std::size_t take = std::min(chunk.size(), kLongestCharacter);
        const std::string joined = carry_ + std::string(chunk.substr(0, take));
        const std::size_t used = converter_.validPrefix(joined, invalid);
        if (invalid || (used < carry_.size() && take < chunk.size())) {
            valid_ = false;
            return;
        }
        if (used < carry_.size()) {
            carry_ = joined.substr(used);
            return;
        }
        chunk.remove_prefix(used - carry_.size());
        carry_.clear();
    }
    // Every encoding a locale can have keeps ASCII as it is, so a run of ASCII between
    // characters needs no conversion; most game lists are nearly all ASCII.
    chunk.remove_prefix(asciiPrefix(chunk));
    if (chunk.empty()) return;
    const std::size_t used = converter_.validPrefix(chunk, invalid);
    if (invalid) {
        valid_ = false;
        return;
    }
    carry_ = std::string(chunk.substr(used));
}

std::string_view cutUtf8(std::string_view utf8, std::size_t limit) {
    if (utf8.size() <= limit) return utf8;
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    return utf8.substr(0, n);
}

}  // namespace text
