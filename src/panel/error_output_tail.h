// The end of what a game wrote on its standard error, kept while it runs: the last lines
// only, so a chatty emulator costs no memory, and shown as safe text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ErrorOutputTail {
public:
    static constexpr std::size_t kLines = 10;
    static constexpr std::size_t kBytes = 2048;

    // Takes the next bytes of the stream, in the pieces they were read in (a piece may end
    // inside a line or a character).
    void add(std::string_view bytes);

    // The last kLines lines (a last line without its newline counts), at most kBytes of the
    // stream, as printable UTF-8: control characters dropped (a tab becomes a space), bytes that
    // begin no character replaced by U+FFFD, lines joined by "\n" with no newline at the end;
    // empty lines at either end left out.
    std::string text() const;

private:
    // The raw end of the stream: at most kBytes, and never more than kLines lines (a line cut
    // at its front by the byte limit still counts).
    std::string kept_;
};
