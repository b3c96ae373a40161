// The emulator's answer to one verify request (MAME's -verifyroms), read from both of its
// streams, and what it says of each set asked about, in its own words.
//
// MAME answers a set it finds with "romset NAME [PARENT] is good" (or "is best available",
// "is bad"), after a line a file of it that is wrong ("NAME      : FILE (SIZE) - NOT FOUND");
// an archive it cannot read it names on standard error ("unzip: PATH/NAME.zip couldn't find
// ECD"). Asked about one set it does not find, it says 'romset "NAME" not found!' on standard
// error and exits with status 2; asked about several, it names only the sets it finds and ends
// with "N romsets found, M were OK." (on standard error when one was not OK).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace hall_tool {

class VerifyAnswer {
public:
    explicit VerifyAnswer(const std::vector<std::string>& sets);

    // Takes a line the emulator printed, on either stream. Returns whether it was a set's
    // verdict (a "romset" line).
    bool take(const std::string& line);

    // How many of the sets have a verdict so far.
    std::size_t verdicts() const { return verdicts_; }

    // Whether the emulator found `set` good.
    bool good(const std::string& set) const;

    // Why `set` is not good, in the emulator's words: its verdict and the first line naming
    // its files, or the line it said of it, or, for a set it named nowhere, its summary; "the
    // emulator said nothing of it" only when it printed nothing that could be of the set.
    std::string whyNot(const std::string& set) const;

private:
    struct Said {
        std::string verdict;  // the "romset" line
        bool good = false;
        std::string detail;  // the first line naming its archive or folder, else one of its files
        bool detailNamesArchive = false;
    };
    void noteDetail(const std::string& set, const std::string& line, bool namesArchive);

    std::unordered_map<std::string, Said> said_;  // every set asked about
    std::size_t verdicts_ = 0;
    std::string summary_;    // "N romsets found, M were OK."
    std::string firstLine_;  // the first line printed that is no verdict, for a request of one set
};

}  // namespace hall_tool
