#include "hall/map_line.h"

#include <algorithm>
#include <string_view>

#include "hall/hall_geometry.h"
#include "hall/text_encoding.h"
#include "text/utf8.h"

namespace {

std::u32string decode(text::Converter& converter, std::string_view bytes, bool complete) {
    if (bytes.starts_with(text::kUtf8Mark)) bytes.remove_prefix(text::kUtf8Mark.size());
    // Until the line is complete its last character may still be cut off.
    return utf8::codePoints(converter.toUtf8(bytes, !complete));
}

// How many of the line's first bytes decide its encoding: the hall's 180 characters take at
// most this many in any encoding the map may be in (four bytes a character in UTF-8).
constexpr std::size_t kJudgedBytes = 4 * std::size_t(grid::kMapCells);

// How far a check reads on past the hall's part of the map: after the first line's end, this
// many bytes; within the first line, enough bytes for more characters than it counts (a
// character takes at most four bytes).
constexpr std::size_t kRestLimit = 1 << 20;
constexpr std::size_t kLineLimit = 4 * (grid::kMapCells + MapLineRest::kMostCounted + 1);

bool lineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads on after the first line's carriage return: whether anything but line ends follows.
// `after` holds the bytes already read behind the carriage return.
bool textFollows(ByteSource& source, std::string_view after) {
    if (after.starts_with('\n')) after.remove_prefix(1);
    std::size_t seen = 0;
    char chunk[256];
    for (;;) {
        for (char c : after)
            if (!lineEnd(c)) return true;
        seen += after.size();
        if (seen > kRestLimit) return false;
        const std::size_t n = source.read(chunk, sizeof chunk);
        if (n == 0) return false;
        after = std::string_view(chunk, n);
    }
}

}  // namespace

MapLine readMapLine(ByteSource& source, MapLineRest* rest) {
    MapLine line;
    const std::string locale = text::localeEncoding();
    text::EncodingCheck check(locale);
    text::Converter inLocale(locale);
    text::Converter inWindowsJapanese(text::kWindowsJapanese);
    auto converter = [&]() -> text::Converter& { return check.validSoFar() ? inLocale : inWindowsJapanese; };
    std::string bytes;
    bool complete = false;
    // The encoding is judged on the line's first kJudgedBytes bytes (or the whole line when it
    // is shorter): however the bytes arrive, the same bytes decide.
    std::size_t judged = 0;
    // Set once the hall's part is read; a check reads on only to count what follows.
    bool enough = false;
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
            const std::string_view after = got.substr(cr + 1);
            got = got.substr(0, cr);
            complete = true;
            if (rest) rest->textAfterLine = textFollows(source, after);
        }
        const std::string_view judgedPart = got.substr(0, std::min(got.size(), kJudgedBytes - judged));
        check.feed(judgedPart);
        judged += judgedPart.size();
        bytes.append(got);
        if (complete) break;
        // Once the judged bytes are in, invalid bytes among them make the line CP932 whatever
        // follows; every character takes at least one byte, so there is no need to count
        // before there could be enough.
        if (!enough && judged == kJudgedBytes &&
            decode(converter(), bytes, false).size() >= std::size_t(grid::kMapCells)) {
            enough = true;
            if (!rest) break;
        }
        if (rest && bytes.size() > kLineLimit) {
            complete = true;  // read far enough for a count
            rest->countStopped = true;
            break;
        }
    }
    // A line that ends within the judged bytes must also end between characters to count as
    // valid in the locale's encoding.
    text::Converter& chosen = complete && judged == bytes.size() && !check.finish() ? inWindowsJapanese : converter();
    line.characters = decode(chosen, bytes, complete);
    if (line.characters.size() > std::size_t(grid::kMapCells)) {
        if (rest)
            for (std::size_t i = grid::kMapCells; i < line.characters.size(); ++i)
                if (line.characters[i] != U'\n') ++rest->extraCharacters;
        if (rest && rest->extraCharacters > MapLineRest::kMostCounted) {
            rest->extraCharacters = MapLineRest::kMostCounted;
            rest->countStopped = true;
        }
        line.characters.resize(grid::kMapCells);
    }
    return line;
}
