#include "hall/game_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "hall/byte_source.h"
#include "hall/game_fields.h"
#include "hall/text_encoding.h"

namespace {

// The texts of one entry as they stand in the file, kept until the file's encoding is known.
struct StoredEntry {
    std::optional<GameListField> shortName;
    std::optional<GameListField> title;
};
using StoredEntries = std::array<StoredEntry, HallState::kGames>;

// "[game]", "[End]": a marker in letters other than capitals, which the list's rules read as an
// ordinary field.
bool isMarkerInOtherLetters(const GameListField& field) {
    auto sameLetters = [&](std::string_view marker) {
        return field.bytes.size() == marker.size() &&
               std::equal(marker.begin(), marker.end(), field.bytes.begin(), [](char a, char b) {
                   return a == (b >= 'a' && b <= 'z' ? char(b - 'a' + 'A') : b);
               });
    };
    return !field.cut && !field.is(game_list::kBlockStart) && !field.is(game_list::kBlockEnd) &&
           (sameLetters(game_list::kBlockStart) || sameLetters(game_list::kBlockEnd));
}

// Whether the file's first bytes are UTF-16's: its byte order mark, or a NUL beside an ASCII
// byte (a text in any encoding the list may be in holds no NUL).
class Utf16Check {
public:
    void feed(std::string_view chunk) {
        for (const char c : chunk) {
            if (seen_ == 2) return;
            first_[seen_++] = static_cast<unsigned char>(c);
        }
    }
    bool found() const {
        if (seen_ < 2) return false;
        const unsigned a = first_[0], b = first_[1];
        return (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF) || (a == 0 && b != 0 && b < 0x80) ||
               (b == 0 && a != 0 && a < 0x80);
    }

private:
    unsigned char first_[2] = {};
    int seen_ = 0;
};

// Walks the blocks of the list. The end of the file, wherever it comes, ends the reading and
// keeps what is stored; so does the last entry of the table, unless `readAll` asks for the
// rest to be read (and its pairs counted) for a person checking the file.
// `entry` is the number the next pair gets, so one more than the pairs read.
void readBlocks(GameListFields& fields, StoredEntries& stored, std::uint64_t& entry, GameListFacts& facts,
                bool readAll) {
    GameListField current;
    auto keep = [&](std::optional<GameListField> StoredEntry::*text) {
        if (entry < stored.size()) stored[entry].*text = current;
    };
    auto next = [&] {
        fields.next(current);
        if (facts.lowerCaseMarker.empty() && isMarkerInOtherLetters(current)) facts.lowerCaseMarker = current.bytes;
    };
    while (!fields.atEnd()) {
        while (!current.is(game_list::kBlockStart)) {
            if (fields.atEnd()) return;
            next();
        }
        facts.blockOpen = true;
        facts.blockFound = true;
        while (!current.is(game_list::kBlockEnd)) {
            if (fields.atEnd()) return;
            next();
            if (!current.is(game_list::kBlockEnd)) {
                keep(&StoredEntry::shortName);
                if (fields.atEnd()) {
                    ++entry;  // a short name without its title still counts as a game
                    return;
                }
                // The title is taken without looking at it: after an odd number of fields
                // the last short name gets "[END]" as its title, which also ends the block.
                next();
                keep(&StoredEntry::title);
                if (++entry >= stored.size() && !readAll) return;
            }
        }
        facts.blockOpen = false;
        // A "[GAME]" right after "[END]" starts the next pass's block at once.
        if (!fields.atEnd()) next();
    }
}

std::string decoded(text::Converter& converter, const GameListField& field) {
    const std::string utf8 = converter.toUtf8(field.bytes, field.cut);
    return std::string(text::cutUtf8(utf8, game_list::kTitleBytes));
}

}  // namespace

std::string readGameList(ByteSource& source, HallState& hall, GameListFacts* facts) {
    GameListFacts found;
    hall.games.fill(GameEntry{});
    const std::string encoding = text::localeEncoding();
    text::EncodingCheck check(encoding);
    Utf16Check utf16;
    GameListFields fields(source, [&check, &utf16](std::string_view chunk) {
        check.feed(chunk);
        utf16.feed(chunk);
    });
    StoredEntries stored;
    std::uint64_t entry = 1;
    readBlocks(fields, stored, entry, found, facts != nullptr);
    // The encoding is judged on the bytes read through, however far the reading went.
    fields.seenSoFar();
    found.pairs = entry - 1;
    if (fields.failed()) return source.error();

    found.readAsCp932 = !check.finish();
    found.utf16 = utf16.found();
    if (facts) *facts = found;
    text::Converter converter(found.readAsCp932 ? text::kWindowsJapanese : encoding);
    for (std::size_t n = 0; n < stored.size(); ++n) {
        if (stored[n].shortName) hall.games[n].shortName = decoded(converter, *stored[n].shortName);
        if (stored[n].title) hall.games[n].title = decoded(converter, *stored[n].title);
    }
    return {};
}

GameListOutcome loadGameList(HallState& hall, const std::string& path, GameListFacts* facts) {
    hall.games.fill(GameEntry{});
    std::string why;
    const std::unique_ptr<FileSource> file = FileSource::open(path, why);
    if (!file) return {path + ": the game list cannot be opened: " + why};
    if (std::string error = readGameList(*file, hall, facts); !error.empty())
        return {path + ": the game list cannot be read: " + error};
    return {};
}
