// How much memory a process holds resident, now and at its peak: for the soak test, the
// benchmarks and the performance report.
#pragma once

#include <sys/types.h>

#if defined(__SANITIZE_ADDRESS__)
#define KELDORA_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELDORA_ADDRESS_SANITIZED 1
#endif
#endif

namespace kit {

// Whether memory growth says anything in this build: AddressSanitizer holds freed memory back
// on purpose (its quarantine), so a flat heap grows there.
#ifdef KELDORA_ADDRESS_SANITIZED
constexpr bool kMemoryGrowthMeasurable = false;
#else
constexpr bool kMemoryGrowthMeasurable = true;
#endif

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
