/*
 * Splits a list of sets into emulator requests whose ROM folders are meant to fit in one argument
 * when joined. Sets are taken in order and only the latest batch is added to, so a folder needed
 * in two batches is listed in both.
 */
#include "hall_tool/rom_path_batches.h"

#include <algorithm>
#include <set>

namespace hall_tool {

namespace {

std::size_t joinedLength(const std::vector<std::string>& paths) {
    std::size_t length = paths.empty() ? 0 : paths.size() - 1;
    for (const std::string& p : paths) length += p.size();
    return length;
}

}  // namespace

bool fitOneArgument(const std::vector<std::string>& romPaths) { return joinedLength(romPaths) <= kLongestArgument; }

std::vector<RomPathBatch> shareOutRomPaths(const std::vector<std::string>& sets,
                                           const std::function<std::vector<std::string>(const std::string&)>& foldersOf) {
    std::vector<RomPathBatch> batches;
    std::set<std::string> inBatch;
    std::size_t length = 0;  // the batch's folders, each with its separator
    for (const std::string& set : sets) {
        const std::vector<std::string> needs = foldersOf(set);
        const auto missing = [&] {
            std::vector<std::string> more;
            for (const std::string& f : needs)
                if (!inBatch.count(f) && std::find(more.begin(), more.end(), f) == more.end()) more.push_back(f);
            return more;
        };
        std::vector<std::string> more = missing();
        std::size_t adding = 0;
        for (const std::string& f : more) adding += f.size() + 1;
        // Counting a separator after every folder gives one more than the joined length, hence the
        // extra 1: "/a" and "/bc" count 3 + 4 = 7 but join to 6.
        if (batches.empty() || length + adding > kLongestArgument + 1) {
            batches.emplace_back();
            inBatch.clear();
            length = 0;
        }
        // Goes over needs rather than more, since a new batch starts empty and must also list
        // folders the previous one had.
        for (const std::string& f : needs)
            if (inBatch.insert(f).second) {
                batches.back().romPaths.push_back(f);
                length += f.size() + 1;
            }
        batches.back().sets.push_back(set);
    }
    return batches;
}

}  // namespace hall_tool
