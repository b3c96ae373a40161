// readHallMap with real files: the cells and tiles it gives, placed on the hall as start-up
// places them, and what a map that cannot be opened or read does.
#include "hall/map_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "form/hall_scene.h"
#include "form/picture_stores.h"
#include "hall_support.h"

namespace {

using hall_test::ScratchDir;

class MapReader : public ::testing::Test {
protected:
    bool hallUntouched() const {
        for (const auto& column : hall.grid)
            for (std::int16_t code : column)
                if (code != 0) return false;
        return form.tiles.size() == 1;  // the template alone
    }

    // Reads the map and places its tiles, as start-up does.
    MapOutcome read(const std::string& path) {
        MapOutcome outcome = readHallMap(hall, path);
        form.placeTiles(outcome.tiles, palette);
        return outcome;
    }

    ScratchDir dir;
    HallScene form;
    HallState hall;
    TilePalette palette;
};

TEST_F(MapReader, PlacesEachTileAtItsCellWithItsPalettePicture) {
    const std::string path = dir.write("KELDORA.MAP", "=!#g\r\n(this line is never read)");
    const MapOutcome outcome = read(path);
    EXPECT_EQ(outcome.error, "");
    const std::vector<TilePlacement> expected{{1, 0, 1}, {2, 0, 3}, {3, 0, 71}};
    ASSERT_EQ(outcome.tiles, expected);
    ASSERT_EQ(form.tiles.size(), 4u);
    const float lefts[] = {240, 1200, 2160};  // column c at c * 960 - 720
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ui::Image& tile = form.tiles[i + 1];
        EXPECT_EQ(tile.left(), lefts[i]);
        EXPECT_EQ(tile.top(), 0);
        EXPECT_EQ(tile.picture(), palette.tile(expected[i].entry));
        EXPECT_TRUE(tile.visible());
    }
    EXPECT_EQ(form.tiles[3].picture(), nullptr);  // g has no picture
    EXPECT_EQ(hall.grid[0][0], 9);
    EXPECT_EQ(hall.grid[1][0], 6);
    EXPECT_EQ(hall.grid[2][0], 10);
    EXPECT_EQ(hall.grid[3][0], 9);
    EXPECT_EQ(hall.grid[4][0], 0);
}

TEST_F(MapReader, RowsGoDownACellEach) {
    const std::string path = dir.write("KELDORA.MAP", std::string(15 * 9, '=') + "==#");
    const MapOutcome outcome = read(path);
    ASSERT_EQ(outcome.tiles, (std::vector<TilePlacement>{{2, 9, 3}}));
    EXPECT_EQ(form.tiles[1].left(), 1200);
    EXPECT_EQ(form.tiles[1].top(), 8640);
    EXPECT_EQ(hall.grid[2][9], 10);
}

TEST_F(MapReader, AMapThatCannotBeOpenedLeavesTheHallEmpty) {
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_symlink("loop", dir.file("loop"));
    dir.write("plain", "x");
    // Neither a FIFO whose writer stays (and would keep a reader waiting), nor a socket, nor a
    // device is read: they count as a folder does.
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const hall_test::ListeningSocket socket(dir.file("socket"));
    for (const std::string& path : {dir.file("missing"), dir.file("folder"), dir.file("loop"), dir.file("plain/KELDORA.MAP"),
                                    fifo, dir.file("socket"), std::string("/dev/zero"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        const MapOutcome outcome = read(path);
        EXPECT_EQ(outcome.error, "");
        EXPECT_TRUE(outcome.tiles.empty());
        EXPECT_TRUE(hallUntouched());
    }
    ::close(writer);
}

TEST_F(MapReader, AMapNotValidInTheLocalesEncodingIsReadAsCp932) {
    // In UTF-8 these are three cells, and the title board would stand in column 2.
    const std::string path = dir.write("KELDORA.MAP", "\x82\xA0!\r\n");
    const MapOutcome outcome = read(path);
    EXPECT_EQ(outcome.tiles, (std::vector<TilePlacement>{{1, 0, 1}}));
    EXPECT_EQ(hall.grid[1][0], 6);
    EXPECT_EQ(hall.grid[2][0], 0);
}

TEST_F(MapReader, AMapWithoutReadPermissionLeavesTheHallEmpty) {
    if (hall_test::runningAsRoot()) GTEST_SKIP() << "permissions do not bind root";
    const std::string path = dir.write("KELDORA.MAP", "!#?");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const MapOutcome outcome = read(path);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(hallUntouched());
}

TEST_F(MapReader, AFifoWithoutWriterIsAnEmptyMapNotAHang) {
    const std::string path = dir.file("KELDORA.MAP");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const MapOutcome outcome = read(path);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(hallUntouched());
}

TEST_F(MapReader, AReadErrorAfterTheOpenNamesTheFileAndTheReason) {
    // Reading address 0 of one's own memory fails after a successful open.
    const MapOutcome outcome = read("/proc/self/mem");
    EXPECT_EQ(outcome.error, "/proc/self/mem: the hall map cannot be read: Input/output error");
    EXPECT_TRUE(hallUntouched());
}

// The bytes this process has read so far, as the kernel counts them.
std::uint64_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

TEST_F(MapReader, AHugeMapWithoutLineBreakIsNotReadBeyondItsLine) {
    // A sparse file of 4 GB: a line of machines, then nothing but NULs and no line end.
    const std::string path = dir.write("KELDORA.MAP", std::string(150, '=') + std::string(40, '#'));
    ASSERT_EQ(truncate(path.c_str(), std::int64_t(4) << 30), 0);
    const std::uint64_t before = bytesRead();
    const MapOutcome outcome = read(path);
    const std::uint64_t read = bytesRead() - before;
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.tiles.size(), 30u);
    EXPECT_EQ(hall.grid[14][11], 9);
    EXPECT_LT(read, 64u * 1024) << "the map was read beyond its first 180 characters";
}

}  // namespace
