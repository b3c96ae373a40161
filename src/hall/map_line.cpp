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

// How far a check reads on past the hall's part of the map before it stops counting.
constexpr std::size_t kRestLimit = 1 << 20;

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
    text::Converter converter(text::localeEncoding());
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
        const std::string_view got(chunk, n);
        if (const std::size_t cr = got.find('\r'); cr != std::string_view::npos) {
            bytes.append(got.substr(0, cr));
            complete = true;
            if (rest) rest->textAfterLine = textFollows(source, got.substr(cr + 1));
            break;
        }
        bytes.append(got);
        if (rest) {
            if (bytes.size() <= kRestLimit) continue;
            complete = true;  // read far enough for a count
            break;
        }
        // Every character takes at least one byte, so there is no need to count before
        // there could be enough.
        if (bytes.size() >= std::size_t(map_line::kCharacters) &&
            decode(converter, bytes, false).size() >= std::size_t(map_line::kCharacters))
            break;
    }
    line.characters = decode(converter, bytes, complete);
    if (line.characters.size() > std::size_t(map_line::kCharacters)) {
        if (rest)
            for (std::size_t i = map_line::kCharacters; i < line.characters.size(); ++i)
                if (line.characters[i] != U'\n') ++rest->extraCharacters;
        line.characters.resize(map_line::kCharacters);
    }
    return line;
}
