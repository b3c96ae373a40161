// The game list as a sequence of fields, split while it is read, one chunk and one field at a
// time, so a list of any size costs the same memory.
//
// How fields are split (on bytes: every separator is below 0x40, so none of them can be part
// of a multi-byte character in UTF-8 or Shift-JIS):
// - A comma ends a field, and so does a line end: CR LF, a CR alone or an LF alone, each one
//   line end. Two separators in a row, or an empty line, give an empty field.
// - Blanks and tabs before a field are skipped.
// - A field whose first character is a double quote runs to the next double quote; it may
//   hold commas, blanks and tabs but no line end: a line end or the end of the file also
//   closes it (an unclosed quote keeps what it has). Anything between the closing quote and
//   the next separator is dropped. A doubled quote is no escape: it closes the field.
// - Any other field runs to the next separator, with blanks and tabs at its end taken off. A
//   double quote inside it is an ordinary character.
// - Nothing is interpreted: a field that reads as a number keeps its exact characters.
// - A separator right before the end of the file gives no further field: the reader is then
//   at its end.
// - A UTF-8 byte order mark at the very start of the file is skipped.
// - A field keeps at most kKeptBytes of its bytes; the rest is read and dropped, and the
//   field is marked as cut (a cut field never matches a marker).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hall/byte_source.h"

struct GameListField {
    // Enough bytes for the longest title kept (4 KiB of UTF-8) even when its encoding takes
    // more bytes than UTF-8 for some characters or the cut falls inside a character.
    static constexpr std::size_t kKeptBytes = 4096 + 16;

    std::string bytes;  // as in the file, encoding and all
    bool cut = false;   // bytes beyond kKeptBytes were dropped

    bool is(std::string_view marker) const { return !cut && bytes == marker; }
};

class GameListFields {
public:
    // `seen` gets every byte of the file that has been read through, in order, the byte order
    // mark included: the bytes behind the last field taken reach it only when the reading
    // goes on, or through seenSoFar. So what it gets does not depend on how the bytes arrive.
    explicit GameListFields(ByteSource& source, std::function<void(std::string_view)> seen = {});
    // Hands `seen` the bytes read through up to here.
    void seenSoFar() { passSeen(pos_); }

    // No byte left. A read error counts as the end; failed() tells them apart.
    bool atEnd();
    // Reads the next field into `field`, and the separator after it.
    void next(GameListField& field);
    bool failed() const { return source_.failed(); }

private:
    bool fill();
    // Hands `seen` the buffer's bytes up to `upTo` that it has not had yet.
    void passSeen(std::size_t upTo);
    // The next byte, or -1 at the end.
    int peek() { return pos_ < len_ || fill() ? static_cast<unsigned char>(buffer_[pos_]) : -1; }
    // Reads up to (not including) the next separator, or with `toQuote` the next double quote
    // or line end; keeps what it reads in `field` when `keep` is set.
    void take(GameListField& field, bool toQuote, bool keep);

    static constexpr std::size_t kChunk = 64 * 1024;

    ByteSource& source_;
    std::function<void(std::string_view)> seen_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    std::size_t seenUpTo_ = 0;  // the buffer's bytes before this have been handed to `seen`
    bool started_ = false;
    bool ended_ = false;
};
