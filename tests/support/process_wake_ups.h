// How often a process has been woken so far: the voluntary and involuntary context switches
// of /proc/PID/status, summed over its threads (/proc/PID/task/*/status: SDL may keep threads
// of its own beside the main one). For the end-to-end tests and the performance report; 0
// when the process cannot be read.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kit {

inline long long wakeUpsOf(pid_t pid) {
    long long count = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
                count += std::stoll(line.substr(line.find(':') + 1));
    }
    return count;
}

}  // namespace kit
