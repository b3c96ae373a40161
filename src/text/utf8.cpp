#include "text/utf8.h"

namespace utf8 {

namespace {

unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

int sequenceLength(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const unsigned char lead = byteAt(bytes, 0);
    if (lead < 0x80) return 1;
    int length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return -1;
    for (int k = 1; k < length; ++k) {
        if (std::size_t(k) >= bytes.size()) return 0;
        const unsigned char b = byteAt(bytes, std::size_t(k));
        if (k == 1 ? (b < low || b > high) : !isContinuation(b)) return -1;
    }
    return length;
}

Character decode(std::string_view bytes) {
    const int length = sequenceLength(bytes);
    if (length <= 0) return {kReplacement, 1};
    const unsigned char lead = byteAt(bytes, 0);
    char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (byteAt(bytes, std::size_t(k)) & 0x3F);
    return {cp, std::size_t(length)};
}

bool isValid(std::string_view bytes) {
    while (!bytes.empty()) {
        const int length = sequenceLength(bytes);
        if (length <= 0) return false;
        bytes.remove_prefix(std::size_t(length));
    }
    return true;
}

std::u32string codePoints(std::string_view bytes) {
    std::u32string out;
    while (!bytes.empty()) {
        const Character c = decode(bytes);
        out.push_back(c.codePoint);
        bytes.remove_prefix(c.length);
    }
    return out;
}

std::string encode(char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

std::size_t shownLength(std::string_view bytes) {
    if (const int length = sequenceLength(bytes); length > 0) return std::size_t(length);
    const unsigned char lead = byteAt(bytes, 0);
    const std::size_t form = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (form > bytes.size()) return 1;
    for (std::size_t k = 1; k < form; ++k)
        if (!isContinuation(byteAt(bytes, k))) return 1;
    return form;
}

}  // namespace utf8
