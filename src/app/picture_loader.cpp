/*
 * One worker thread reads and scales the pictures in turn, while load() replaces its queue and
 * take() empties its results. Queue, results, generation and flags are shared under mutex_, which
 * the worker gives up while it waits and while it reads and scales. load() wakes it, and the
 * destructor stops and joins it.
 */
#include "app/picture_loader.h"

PictureLoader::~PictureLoader() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        wanted_.clear();
    }
    wake_.notify_all();
    // The join waits for a read under way; destroying a thread_ still joinable would end the
    // program.
    if (thread_.joinable()) thread_.join();
}

void PictureLoader::load(std::vector<Wanted> wanted) {
    {
        const std::lock_guard lock(mutex_);
        ++generation_;
        wanted_.assign(std::make_move_iterator(wanted.begin()), std::make_move_iterator(wanted.end()));
        loaded_.clear();
        if (wanted_.empty()) return;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

std::vector<PictureLoader::Loaded> PictureLoader::take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(loaded_, {});
}

bool PictureLoader::busy() {
    const std::lock_guard lock(mutex_);
    return reading_ || !wanted_.empty() || !loaded_.empty();
}

void PictureLoader::run() {
    reader_.readingThreadStarts();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !wanted_.empty(); });
        if (stopping_) return;
        Wanted next = std::move(wanted_.front());
        wanted_.pop_front();
        // A load() during the read raises generation_, so a read begun at 4 and ending at 5 is
        // dropped below.
        const std::uint64_t generation = generation_;
        reading_ = true;
        lock.unlock();
        Loaded done{next.shortName, next.path, std::nullopt, {}};
        ui::PictureRead read = reader_.read(next.path);
        if (read.error.empty())
            done.picture = scaleGamePicture(read.pixels);
        else
            done.error = std::move(read.error);
        read = {};  // only the scaled copies stay
        lock.lock();
        reading_ = false;
        if (generation == generation_) loaded_.push_back(std::move(done));
    }
}
