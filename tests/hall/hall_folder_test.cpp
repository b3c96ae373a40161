// The hall folder: its files as seen from the working directory, and whether a program could
// run in it.
#include "hall/hall_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

// The path is used as it stands: nothing is quoted or escaped, and a slash is added only where
// none ends it. Empty and "." both mean the working directory and give bare names. The emulator's
// "./" stays even behind a folder, as in "halls/mine/./mame32p.exe".
TEST(HallFolder, NamesItsFilesAsSeenFromTheWorkingDirectory) {
    const struct {
        std::string path;
        std::string map, gameList, emulator, directory;
    } cases[] = {
        {"", "KELDORA.MAP", "KELDORA.dat", "./mame32p.exe", ""},
        {".", "KELDORA.MAP", "KELDORA.dat", "./mame32p.exe", ""},
        {"halls/mine", "halls/mine/KELDORA.MAP", "halls/mine/KELDORA.dat", "halls/mine/./mame32p.exe", "halls/mine"},
        {"/srv/hall/", "/srv/hall/KELDORA.MAP", "/srv/hall/KELDORA.dat", "/srv/hall/./mame32p.exe", "/srv/hall/"},
        {"a hall; rm -rf ~", "a hall; rm -rf ~/KELDORA.MAP", "a hall; rm -rf ~/KELDORA.dat",
         "a hall; rm -rf ~/./mame32p.exe", "a hall; rm -rf ~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HallFolder folder{c.path};
        EXPECT_EQ(folder.mapFile(), c.map);
        EXPECT_EQ(folder.gameListFile(), c.gameList);
        EXPECT_EQ(folder.directory(), c.directory);
        // The door list's name is taken from the folder itself, so this line fixes its place in
        // the order, third, but not its name.
        EXPECT_EQ(folder.files(), (std::vector<std::string>{c.map, c.gameList, folder.doorListFile(), c.emulator}));
    }
    EXPECT_EQ(HallFolder::emulatorCommand(), "./mame32p.exe");
}

// "a file" exists, so existence alone is not enough: the path must be a directory. With "/hall"
// behind it, the lookup already fails at the file, for the same reason. An empty path is the
// working directory and gives no problem.
TEST(HallFolder, TellsWhyAProgramCouldNotRunInIt) {
    const kit::ScratchDir dir("keldora-hall-folder");
    dir.write("a file", "x");
    std::filesystem::create_directory(dir.file("hall"));
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {"", ""},
        {dir.path(), ""},
        {dir.file("hall"), ""},
        {dir.file("missing"), "No such file or directory"},
        {dir.file("a file"), "Not a directory"},
        {dir.file("a file") + "/hall", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(HallFolder{c.path}.entryProblem(), c.problem);
    }
}
