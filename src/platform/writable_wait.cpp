/*
 * Polls a single descriptor for room to write; a failing poll counts as no.
 */
#include "platform/writable_wait.h"

#include <poll.h>

namespace platform {

bool waitWritable(int fd, int milliseconds) {
    pollfd writable{fd, POLLOUT, 0};
    return ::poll(&writable, 1, milliseconds) > 0;
}

}  // namespace platform
