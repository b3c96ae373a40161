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
            break;
        }
        bytes.append(got);
        // Every character takes at least one byte, so there is no need to count before
        // there could be enough.
        if (bytes.size() >= std::size_t(map_line::kCharacters) &&
            decode(converter, bytes, false).size() >= std::size_t(map_line::kCharacters))
            break;
    }
    line.characters = decode(converter, bytes, complete);
    if (line.characters.size() > std::size_t(map_line::kCharacters))
        line.characters.resize(map_line::kCharacters);
    return line;
}
