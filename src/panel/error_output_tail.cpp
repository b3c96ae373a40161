#include "panel/error_output_tail.h"

#include <algorithm>

#include "text/utf8.h"

namespace {

// The index just past the newline that begins the last `lines` lines of `bytes`, counting a
// last line without its newline; 0 when there are no more than that.
std::size_t startOfLastLines(const std::string& bytes, std::size_t lines) {
    std::size_t end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\n') --end;  // the last newline closes the last line
    std::size_t seen = 0;
    for (std::size_t i = end; i > 0; --i)
        if (bytes[i - 1] == '\n' && ++seen == lines) return i;
    return 0;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

void ErrorOutputTail::add(std::string_view bytes) {
    if (bytes.size() >= kBytes) {
        kept_.assign(bytes.substr(bytes.size() - kBytes));
    } else {
        kept_.append(bytes);
        if (kept_.size() > kBytes) kept_.erase(0, kept_.size() - kBytes);
    }
    kept_.erase(0, startOfLastLines(kept_, kLines));
}

std::string ErrorOutputTail::text() const {
    // A character cut at the front by the byte limit is no character of the stream: its
    // continuation bytes go, not a replacement for each.
    std::string_view raw = kept_;
    while (!raw.empty() && (static_cast<unsigned char>(raw.front()) & 0xC0) == 0x80) raw.remove_prefix(1);

    std::string out;
    out.reserve(raw.size());
    while (!raw.empty()) {
        const utf8::Character c = utf8::decode(raw);
        raw.remove_prefix(c.length);
        if (c.codePoint == U'\n') out += '\n';
        else if (c.codePoint == U'\t') out += ' ';
        else if (!isControl(c.codePoint)) out += utf8::encode(c.codePoint);
    }
    const std::size_t first = out.find_first_not_of('\n');
    if (first == std::string::npos) return "";
    out.erase(0, first);
    out.erase(out.find_last_not_of('\n') + 1);
    return out;
}
