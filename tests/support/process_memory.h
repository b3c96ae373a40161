// How much memory a process holds resident, now and at its peak: for the soak test, the
// benchmarks and the performance report.
#pragma once

#include <sys/types.h>

namespace kit {

struct Memory {
    long hwmKb = 0;  // the peak (VmHWM)
    long rssKb = 0;  // now (VmRSS)
    // Of that, the process's own memory (its heap and stacks: RssAnon). The whole resident set
    // counts the pages of program and library files too, whose number depends on what other
    // processes keep in the page cache, so it moves by a megabyte or more under a parallel test
    // run; a leak grows the anonymous pages.
    long anonKb = 0;
};

// From /proc/PID/status; pid 0 is this process. Zeros when it cannot be read.
Memory memoryOf(pid_t pid = 0);

}  // namespace kit
