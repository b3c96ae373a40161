// How much memory a process holds resident, now and at its peak: for the soak test, the
// benchmarks and the performance report.
#pragma once

#include <sys/types.h>

namespace kit {

struct Memory {
    long hwmKb = 0;  // the peak (VmHWM)
    long rssKb = 0;  // now (VmRSS)
};

// From /proc/PID/status; pid 0 is this process. Zeros when it cannot be read.
Memory memoryOf(pid_t pid = 0);

}  // namespace kit
