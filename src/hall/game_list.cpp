#include "hall/game_list.h"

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
    while (!fields.atEnd()) {
        while (!current.is(game_list::kBlockStart)) {
            if (fields.atEnd()) return;
            fields.next(current);
        }
        facts.blockOpen = true;
        while (!current.is(game_list::kBlockEnd)) {
            if (fields.atEnd()) return;
            fields.next(current);
            if (!current.is(game_list::kBlockEnd)) {
                keep(&StoredEntry::shortName);
                if (fields.atEnd()) {
                    ++entry;  // a short name without its title still counts as a game
                    return;
                }
                // The title is taken without looking at it: after an odd number of fields
                // the last short name gets "[END]" as its title, which also ends the block.
                fields.next(current);
                keep(&StoredEntry::title);
                if (++entry >= stored.size() && !readAll) return;
            }
        }
        facts.blockOpen = false;
        // A "[GAME]" right after "[END]" starts the next pass's block at once.
        if (!fields.atEnd()) fields.next(current);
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
    GameListFields fields(source, [&check](std::string_view chunk) { check.feed(chunk); });
    StoredEntries stored;
    std::uint64_t entry = 1;
    readBlocks(fields, stored, entry, found, facts != nullptr);
    // The encoding is judged on the bytes read through, however far the reading went.
    fields.seenSoFar();
    found.pairs = entry - 1;
    if (fields.failed()) return source.error();

    found.readAsCp932 = !check.finish();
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
