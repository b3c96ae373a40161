// A scratch working directory holding a stand-in for the emulator: a shell script that
// records what it received (arguments one a line, argv[0], working directory) next to itself.
#pragma once

#include <unistd.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/files.h"

namespace launchertest {

using kit::readLines;
using kit::slurp;

// Makes a fresh directory the working directory for the length of a test.
class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        char previous[PATH_MAX];
        ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
        previous_ = previous;
        scratch_.emplace("keldora-launch");
        dir_ = scratch_->path();
        ASSERT_EQ(::chdir(dir_.c_str()), 0);
    }

    void TearDown() override {
        ASSERT_EQ(::chdir(previous_.c_str()), 0);
        scratch_.reset();
    }

    // Writes `name` in the scratch directory with the given text and mode.
    void write(const std::string& name, const std::string& text, mode_t mode) const {
        kit::writeFile(dir_ + "/" + name, text, mode);
    }

    // The stand-in emulator: records, then runs `ending` (by default it exits 0).
    void writeStandIn(const std::string& name, const std::string& ending = "exit 0\n") const {
        write(name,
              "#!/bin/sh\n"
              "here=$(dirname \"$0\")\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/args.txt\"\n"
              "printf '%s\\n' \"$0\" > \"$here/argv0.txt\"\n"
              "pwd -P > \"$here/cwd.txt\"\n" +
                  ending,
              0755);
    }

    bool exists(const std::string& name) const { return ::access((dir_ + "/" + name).c_str(), F_OK) == 0; }
    std::vector<std::string> recorded(const std::string& what) const { return readLines(dir_ + "/" + what); }

    std::string dir_;

private:
    std::optional<kit::ScratchDir> scratch_;
    std::string previous_;
};

}  // namespace launchertest
