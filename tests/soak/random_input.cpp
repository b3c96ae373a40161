#include "soak/random_input.h"

namespace soak {

namespace {

int between(std::mt19937_64& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool chance(std::mt19937_64& rng, double p) { return std::bernoulli_distribution(p)(rng); }

}  // namespace

void RandomJoystick::plugIn(std::mt19937_64& rng) {
    ids_ = unsigned(between(rng, 0, 4));
    answering_ = ids_ > 0 && chance(rng, 0.6) ? between(rng, 0, int(ids_) - 1) : -1;
    capsReadable_ = !chance(rng, 0.1);
    switch (between(rng, 0, 3)) {
        case 0: caps_ = {0, 255, 0, 255}; break;                        // narrower than the margins
        case 1: caps_ = {0xFFFF0000u, 0xFFFFFFFFu, 100, 50}; break;     // near the top, reversed
        default: caps_ = {0, 65535, 0, 65535}; break;
    }
    position_ = {};
}

void RandomJoystick::move(std::mt19937_64& rng) {
    const std::uint32_t spots[] = {0, 16384, 32767, 49151, 65535, 0xFFFFFFFFu};
    position_.x = spots[std::size_t(between(rng, 0, 5))];
    position_.y = spots[std::size_t(between(rng, 0, 5))];
    position_.buttons = chance(rng, 0.5) ? 0 : std::uint32_t(between(rng, 0, 255));
}

unsigned RandomJoystick::readPosition(unsigned id, JoystickPosition& info) {
    if (int(id) != answering_) return kUnplugged;
    info = position_;
    return 0;
}

unsigned RandomJoystick::readRange(unsigned id, JoystickRange& caps) {
    if (int(id) != answering_ || !capsReadable_) return kUnplugged;
    caps = caps_;
    return 0;
}

void RandomKeys::change(std::mt19937_64& rng) {
    held_.clear();
    // None, four directions, four diagonals, and the opposites held together.
    static constexpr int kDirections[][2] = {
        {0, 0},
        {vk::kLeft, 0},        {vk::kRight, 0},      {vk::kUp, 0},        {vk::kDown, 0},
        {vk::kLeft, vk::kUp},  {vk::kLeft, vk::kDown}, {vk::kRight, vk::kUp}, {vk::kRight, vk::kDown},
        {vk::kLeft, vk::kRight}, {vk::kUp, vk::kDown},
    };
    const auto& d = kDirections[std::size_t(between(rng, 0, std::size(kDirections) - 1))];
    for (int key : d)
        if (key) held_.insert(key);
    if (chance(rng, 0.35)) held_.insert(vk::kZ);
    if (chance(rng, 0.25)) held_.insert(vk::kX);
    if (chance(rng, 0.05)) held_.insert(vk::kC);
    if (chance(rng, 0.05)) held_.insert(vk::kV);
}

}  // namespace soak
