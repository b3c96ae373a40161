/*
 * Checks where the user's own hall folder is and how seedHall fills it from an installed example.
 * Each seeding test builds its example and its target inside a scratch folder, calls seedHall and
 * then looks at the files on disk as well as at the returned copied flag and error text. The rule
 * throughout is that a target which already exists is left alone, and that this counts as no copy
 * but not as an error.
 */
#include "app/user_hall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/files.h"

namespace fs = std::filesystem;

TEST(UserHall, FolderIsUnderXdgDataHomeOrHomesLocalShare) {
    // An absolute XDG_DATA_HOME wins; unset, empty or relative, it gives way to the home folder,
    // and with no home the path is empty.
    EXPECT_EQ(userHallFolder("/data", "/home/u"), fs::path("/data/keldora/hall"));
    EXPECT_EQ(userHallFolder(nullptr, "/home/u"), fs::path("/home/u/.local/share/keldora/hall"));
    EXPECT_EQ(userHallFolder("", "/home/u"), fs::path("/home/u/.local/share/keldora/hall"));
    EXPECT_EQ(userHallFolder("relative/data", "/home/u"), fs::path("/home/u/.local/share/keldora/hall"));
    EXPECT_EQ(userHallFolder(nullptr, nullptr), fs::path());
    EXPECT_EQ(userHallFolder(nullptr, ""), fs::path());
}

namespace {

// A fresh folder as a path.
struct Scratch {
    // This member must stay above dir, which is initialised from it: members are set up in the
    // order they are declared.
    kit::ScratchDir folder{"keldora-user-hall"};
    const fs::path dir = folder.path();
    // An example hall of a game list and an emulator, in the folder.
    fs::path example() const {
        const fs::path example = dir / "example";
        fs::create_directories(example);
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // anything copies it.
        std::ofstream(example / "KELDORA.dat") << "[GAME],a,A,[END]";
        std::ofstream(example / "mame32p.exe") << "#!/bin/sh\n";
        fs::permissions(example / "mame32p.exe", fs::perms::owner_all);
        return example;
    }
};

}  // namespace

TEST(UserHall, CopiesTheExampleOnceAndNeverOverAFolderThatIsThere) {
    Scratch s;
    const fs::path example = s.example();
    // Neither data nor keldora exists yet, so seedHall has to create the parent folders too.
    const fs::path hall = s.dir / "data" / "keldora" / "hall";

    Seeding first = seedHall(hall, example);
    EXPECT_TRUE(first.copied);
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(kit::slurp(hall / "KELDORA.dat"), "[GAME],a,A,[END]");
    EXPECT_NE(fs::status(hall / "mame32p.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
    // The hall must be the only entry beside itself: a copy made under another name first may not
    // leave that behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(hall.parent_path()), fs::directory_iterator()), 1);

    // The user edits it: the next start leaves it as it is.
    std::ofstream(hall / "KELDORA.dat") << "mine";
    // With a file removed as well as one edited, a second run that only filled gaps would be
    // caught too.
    fs::remove(hall / "mame32p.exe");
    const Seeding again = seedHall(hall, example);
    EXPECT_FALSE(again.copied);
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(kit::slurp(hall / "KELDORA.dat"), "mine");
    EXPECT_FALSE(fs::exists(hall / "mame32p.exe"));

    // Anything by that name counts as the user's, even an empty folder or a file.
    const fs::path empty = s.dir / "empty";
    fs::create_directories(empty);
    EXPECT_FALSE(seedHall(empty, example).copied);
    EXPECT_TRUE(fs::is_empty(empty));
    std::ofstream(s.dir / "file") << "x";
    EXPECT_FALSE(seedHall(s.dir / "file", example).copied);
    EXPECT_EQ(kit::slurp(s.dir / "file"), "x");
}

TEST(UserHall, AFailedCopyNamesTheFoldersAndLeavesNothing) {
    Scratch s;
    const Seeding missing = seedHall(s.dir / "hall", s.dir / "no-example");
    EXPECT_FALSE(missing.copied);
    EXPECT_EQ(missing.error, "the example hall " + (s.dir / "no-example").string() + " is not installed");
    EXPECT_FALSE(fs::exists(s.dir / "hall"));

    // Permission bits do not hold root back, so the rest could not fail as expected; the checks
    // above have already run.
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    fs::create_directories(s.dir / "example");
    fs::create_directories(s.dir / "locked");
    // Without write permission the folder can be entered and listed, but nothing can be created in
    // it.
    fs::permissions(s.dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const Seeding denied = seedHall(s.dir / "locked" / "hall", s.dir / "example");
    fs::permissions(s.dir / "locked", fs::perms::owner_all);
    EXPECT_FALSE(denied.copied);
    EXPECT_NE(denied.error.find((s.dir / "locked" / "hall").string()), std::string::npos) << denied.error;
    EXPECT_TRUE(fs::is_empty(s.dir / "locked"));
}

TEST(UserHall, AGivenEmulatorScriptTakesTheExamplesEmulatorsPlace) {
    Scratch s;
    const fs::path example = s.example();
    const fs::path hall = s.dir / "hall";
    ASSERT_TRUE(seedHall(hall, example, "#!/bin/sh\nexit 1\n").copied);
    EXPECT_EQ(kit::slurp(hall / "mame32p.exe"), "#!/bin/sh\nexit 1\n");
    EXPECT_NE(fs::status(hall / "mame32p.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(kit::slurp(hall / "KELDORA.dat"), "[GAME],a,A,[END]");
    // The script replaces the emulator in the copy only; the example keeps its own.
    EXPECT_EQ(kit::slurp(example / "mame32p.exe"), "#!/bin/sh\n");
}
