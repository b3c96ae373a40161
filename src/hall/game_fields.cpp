/*
 * Splits a byte source into fields through one fixed buffer: next() looks ahead with peek(),
 * take() collects a run up to a stop byte, and both refill through fill() when the buffer is used
 * up. A refill overwrites the buffer, so fill() first hands the old bytes to the listener, and no
 * pointer into the buffer may be used after it.
 */
#include "hall/game_fields.h"

#include <algorithm>
#include <array>

#include "hall/text_encoding.h"

namespace {

struct ByteSet {
    std::array<bool, 256> has{};
    constexpr explicit ByteSet(std::string_view bytes) {
        // The cast keeps bytes from 0x80 up, negative where char is signed, from indexing before
        // the array.
        for (char b : bytes) has[static_cast<unsigned char>(b)] = true;
    }
    constexpr bool operator()(char b) const { return has[static_cast<unsigned char>(b)]; }
};

constexpr ByteSet kFieldEnds(",\r\n");
constexpr ByteSet kQuoteEnds("\"\r\n");

// Takes an int so that peek()'s -1 at the end can be passed and counts as no blank.
bool isBlank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

GameListFields::GameListFields(ByteSource& source, std::function<void(std::string_view)> seen)
    : source_(source), seen_(std::move(seen)), buffer_(new char[kChunk]) {}

void GameListFields::passSeen(std::size_t upTo) {
    if (seen_ && upTo > seenUpTo_) seen_(std::string_view(buffer_.get() + seenUpTo_, upTo - seenUpTo_));
    seenUpTo_ = upTo;
}

// Call it only with the buffer read through. The outer loop goes round again when the first chunk
// held just the byte order mark. A source ending within its first bytes sets ended_ yet returns
// true, as those bytes are still to be read.
bool GameListFields::fill() {
    while (!ended_) {
        passSeen(len_);  // the whole buffer has been read through
        pos_ = 0;
        len_ = 0;
        seenUpTo_ = 0;
        // The first chunk holds at least three bytes, so a byte order mark is seen whole.
        const std::size_t want = started_ ? 1 : text::kUtf8Mark.size();
        while (len_ < want) {
            const std::size_t n = source_.read(buffer_.get() + len_, kChunk - len_);
            if (n == 0) {
                ended_ = true;
                break;
            }
            len_ += n;
        }
        if (!started_) {
            started_ = true;
            if (std::string_view(buffer_.get(), len_).starts_with(text::kUtf8Mark)) pos_ = text::kUtf8Mark.size();
        }
        if (pos_ < len_) return true;
    }
    return false;
}

bool GameListFields::atEnd() { return peek() < 0; }

void GameListFields::take(GameListField& field, bool toQuote, bool keep) {
    const ByteSet& stops = toQuote ? kQuoteEnds : kFieldEnds;
    while (pos_ < len_ || fill()) {
        const char* begin = buffer_.get() + pos_;
        const char* end = buffer_.get() + len_;
        const char* stop = begin;
        while (stop != end && !stops(*stop)) ++stop;
        pos_ += std::size_t(stop - begin);
        if (keep) {
            // With 4110 of the 4112 bytes held, a run of 5 adds 2, and the other 3 mark the field
            // as cut.
            const std::size_t room = GameListField::kKeptBytes - field.bytes.size();
            const std::size_t n = std::min(room, std::size_t(stop - begin));
            field.bytes.append(begin, n);
            // Blanks dropped from the end of an unquoted field would be taken off anyway.
            for (const char* p = begin + n; p != stop && !field.cut; ++p)
                if (toQuote || !isBlank(*p)) field.cut = true;
        }
        // The stop byte stays unread for next() to judge; without one, the run goes on in the next
        // chunk.
        if (stop != end) return;
    }
}

void GameListFields::next(GameListField& field) {
    field.bytes.clear();
    field.cut = false;
    int c;
    while (isBlank(c = peek())) ++pos_;
    if (c == '"') {
        ++pos_;
        take(field, true, true);
        // A line end or the end of the source may also have stopped the run, and then nothing is
        // dropped. "a"b,c gives a, drops b and leaves the comma.
        if (peek() == '"') {
            ++pos_;
            take(field, false, false);
        }
    } else {
        take(field, false, true);
        while (!field.bytes.empty() && isBlank(field.bytes.back())) field.bytes.pop_back();
    }
    c = peek();
    if (c == ',' || c == '\n') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        // peek() refills if need be, so a CR LF split between two chunks is still one line end and
        // gives no extra empty field.
        if (peek() == '\n') ++pos_;
    }
}
