/*
 * Cuts a byte stream into lines while it arrives, keeping the unfinished end of one chunk in
 * `pending` until the next completes it.
 */
#include "hall_tool/output_lines.h"

namespace hall_tool {

std::string readLines(ByteSource& source, const std::function<void(const std::string&)>& line) {
    std::string pending;
    bool any = false;
    char chunk[65536];
    for (;;) {
        const std::size_t n = source.read(chunk, sizeof chunk);
        if (n == 0) break;
        any = true;
        pending.append(chunk, n);
        std::size_t start = 0;
        for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
            std::string l = pending.substr(start, nl - start);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            line(l);
        }
        pending.erase(0, start);
        // Full lines are already given out and erased, so the limit measures the unfinished line
        // alone, not the whole output.
        if (pending.size() > (1u << 20)) return "a line longer than 1 MiB";
    }
    // Asked before the tail is given out, so a line cut off by a failed read is not passed on.
    if (source.failed()) return source.error();
    if (!pending.empty()) line(pending);
    if (!any) return std::string(kPrintedNothing);
    return {};
}

}  // namespace hall_tool
