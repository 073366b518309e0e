// Plain blocking reads and writes: the helper has nothing else to do while it waits for its parent.
#include "platform/parentChannel.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {
// Duplicates the parent's pipe onto the lowest free descriptor above standard error. It is
// close-on-exec, so programs started from here do not inherit it.
TParentChannel::TParentChannel()
    : FIn(STDIN_FILENO)
    , FOut(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1)) {
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

bool TParentChannel::Receive(char* buffer, qsizetype size) {
    while (size > 0) {
        // A short read only moves the buffer on. A read interrupted by a signal (EINTR) is tried
        // again. End of input or any other error ends the call with false.
        const ssize_t got = ::read(FIn, buffer, size_t(size));
        if (got > 0) {
            buffer += got;
            size -= got;
        } else if (got == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool TParentChannel::Send(QByteArrayView bytes) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Partial writes are continued from where they stopped. An interrupted write is tried
        // again.
        const ssize_t sent = ::write(FOut, next, size_t(left));
        if (sent > 0) {
            next += sent;
            left -= sent;
        } else if (sent == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}
} // namespace Platform
