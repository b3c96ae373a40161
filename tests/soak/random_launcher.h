// A stand-in for the process start whose programs end every way a real one can: a clean
// exit, an exit status, a signal, or no start at all. It asks its owner to check each call
// at the moment it is made, while the panel tick that made it is still running.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "panel/launcher.h"

namespace soak {

class RandomLauncher : public Launcher {
public:
    using Check = std::function<void(const std::string& file, const std::string& params, const std::string& directory)>;

    RandomLauncher(std::mt19937_64& rng, Check check) : rng_(rng), check_(std::move(check)) {}

    LaunchResult launch(const LaunchRequest& request) override;

private:
    std::mt19937_64& rng_;
    Check check_;
};

}  // namespace soak
