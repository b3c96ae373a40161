// Any bytes as a game list: the reader must not crash, must fill the same table however the
// bytes arrive, and must store only valid UTF-8 within the length kept.
#include <cstdlib>

#include "fuzz_support.h"
#include "hall/game_list.h"
#include "text/utf8.h"

namespace {

bool stored(const std::string& text) { return text.size() <= game_list::kTitleBytes && utf8::isValid(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useUtf8Locale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HallState hall;
    MemorySource whole(fuzz::bytes(data, size));
    if (!readGameList(whole, hall).empty()) std::abort();

    HallState again;
    fuzz::ChunkedSource pieces(fuzz::bytes(data, size), 1 + size % 7);
    readGameList(pieces, again);
    if (again.games != hall.games) std::abort();

    if (hall.games[0] != GameEntry{}) std::abort();
    for (const GameEntry& e : hall.games)
        if (!stored(e.shortName) || !stored(e.title)) std::abort();
    return 0;
}
