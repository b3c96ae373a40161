// The games' pictures of a hall read and scaled on a thread of their own, so that the hall
// neither stops nor waits for them: the ticks take what is ready. A hall shown next drops
// what the one before still had to read. The thread starts with the first picture asked for
// (a hall without pictures has none) and ends with the loader.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "form/game_pictures.h"
#include "ui/picture_file.h"

class PictureLoader {
public:
    struct Wanted {
        std::string shortName;
        std::string path;
    };
    struct Loaded {
        std::string shortName;
        std::string path;
        std::optional<GamePicture> picture;  // none: the file could not be read
        std::string error;                   // why not
    };

    explicit PictureLoader(ui::PictureFileReader& reader) : reader_(reader) {}
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Reads these in place of whatever was still wanted; what was read before and not yet
    // taken is dropped.
    void load(std::vector<Wanted> wanted);
    // What has been read since the last call, in the order asked.
    std::vector<Loaded> take();
    // Whether anything asked for is still to be read or taken.
    bool busy();

private:
    void run();

    ui::PictureFileReader& reader_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Wanted> wanted_;
    std::vector<Loaded> loaded_;
    std::uint64_t generation_ = 0;  // one more for each load: a picture read for an older one is dropped
    bool reading_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
