#include "soak/random_launcher.h"

#include <csignal>

namespace soak {

LaunchResult RandomLauncher::launch(const LaunchRequest& request) {
    check_(request.file, request.params, request.directory);
    LaunchResult r;
    switch (std::uniform_int_distribution<int>(0, 5)(rng_)) {
        case 0:
            r.error = "No such file or directory";
            break;
        case 1:
            r.started = true;
            r.signal = SIGSEGV;
            break;
        case 2:
            r.started = true;
            r.exitStatus = std::uniform_int_distribution<int>(1, 255)(rng_);
            break;
        default:
            r.started = true;
            r.exitStatus = 0;
            break;
    }
    return r;
}

}  // namespace soak
