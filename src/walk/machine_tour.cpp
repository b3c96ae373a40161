#include "walk/machine_tour.h"

#include <utility>

namespace walk {

// SplitMix64: a small generator whose numbers are the same with every compiler and library,
// which std::shuffle's are not.
std::uint64_t MachineTour::nextRandom() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int MachineTour::next(const std::vector<int>& machines) {
    if (taken_ >= round_.size()) {
        round_ = machines;
        taken_ = 0;
        for (std::size_t i = round_.size(); i > 1; --i) std::swap(round_[i - 1], round_[nextRandom() % i]);
        if (round_.size() > 1 && round_.front() == last_) std::swap(round_.front(), round_.back());
    }
    if (round_.empty()) return 0;
    last_ = round_[taken_++];
    return last_;
}

}  // namespace walk
