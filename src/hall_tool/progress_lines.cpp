/*
 * Both ends of the progress protocol: `ProgressLines::show` writes a count as a tab-separated
 * line, and `readProgressLine` takes such a line apart again. A step must hold no tab or line
 * feed, or its line cannot be read back.
 */
#include "hall_tool/progress_lines.h"

#include <charconv>

namespace hall_tool {

namespace {

constexpr std::string_view kMark = "progress\t";

std::optional<std::size_t> count(std::string_view text) {
    std::size_t n = 0;
    // The number must fill the whole text: "12x" leaves `end` at the x and is refused, as are a
    // sign, a space and a value too large for size_t.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

}  // namespace

ProgressLines::ProgressLines(std::function<void(std::string_view)> write, ProgressPace::Clock clock)
    : write_(std::move(write)), pace_(std::move(clock)) {}

void ProgressLines::show(std::string_view step, std::size_t done, std::size_t found) {
    if (!pace_.due(step, done, found)) return;
    write_(std::string(kMark) + std::string(step) + "\t" + std::to_string(done) + "\t" + std::to_string(found) + "\n");
}

std::optional<ProgressCount> readProgressLine(std::string_view line) {
    if (!line.starts_with(kMark)) return std::nullopt;
    line.remove_prefix(kMark.size());
    const std::size_t tab1 = line.find('\t');
    // Without a first tab `tab2` becomes npos too, so the one test below covers both.
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) return std::nullopt;
    const std::optional<std::size_t> done = count(line.substr(tab1 + 1, tab2 - tab1 - 1));
    const std::optional<std::size_t> found = count(line.substr(tab2 + 1));
    if (!done || !found) return std::nullopt;
    return ProgressCount{std::string(line.substr(0, tab1)), *done, *found};
}

}  // namespace hall_tool
