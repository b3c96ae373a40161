// Waiting for a descriptor to take more: a pipe whose reader is slow.
#pragma once

namespace platform {

// Whether `fd` takes a write (or has an error to tell) within `milliseconds`.
bool waitWritable(int fd, int milliseconds);

}  // namespace platform
