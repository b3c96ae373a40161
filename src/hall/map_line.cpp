#include "hall/map_line.h"

#include <string_view>

#include "hall/hall_layout.h"
#include "hall/text_encoding.h"

namespace {

std::u32string decode(text::Converter& converter, std::string_view bytes, bool complete) {
    if (bytes.starts_with(text::kUtf8Mark)) bytes.remove_prefix(text::kUtf8Mark.size());
    // Until the line is complete its last character may still be cut off.
    return text::codePoints(converter.toUtf8(bytes, !complete));
}

}  // namespace

MapLine readMapLine(ByteSource& source) {
    MapLine line;
    const std::string locale = text::localeEncoding();
    text::EncodingCheck check(locale);
    text::Converter inLocale(locale);
    text::Converter inWindowsJapanese(text::kWindowsJapanese);
    auto converter = [&]() -> text::Converter& { return check.validSoFar() ? inLocale : inWindowsJapanese; };
    std::string bytes;
    bool complete = false;
    char chunk[256];
    for (;;) {
        const std::size_t n = source.read(chunk, sizeof chunk);
        if (n == 0) {
            if (source.failed()) {
                line.error = source.error();
                return line;
            }
            complete = true;
            break;
        }
        std::string_view got(chunk, n);
        if (const std::size_t cr = got.find('\r'); cr != std::string_view::npos) {
            got = got.substr(0, cr);
            complete = true;
        }
        check.feed(got);
        bytes.append(got);
        if (complete) break;
        // Every character takes at least one byte, so there is no need to count before
        // there could be enough. Invalid bytes seen so far stay invalid: the line is then
        // read as CP932 whatever follows.
        if (bytes.size() >= std::size_t(map_line::kCharacters) &&
            decode(converter(), bytes, false).size() >= std::size_t(map_line::kCharacters))
            break;
    }
    // A whole line must also end between characters to count as valid in the locale's
    // encoding; of a longer line only the part the hall uses is judged.
    text::Converter& chosen = complete && !check.finish() ? inWindowsJapanese : converter();
    line.characters = decode(chosen, bytes, complete);
    if (line.characters.size() > std::size_t(map_line::kCharacters))
        line.characters.resize(map_line::kCharacters);
    return line;
}
