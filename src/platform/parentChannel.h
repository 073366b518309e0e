// The other side of TChildProcess: the channel a helper program answers the process that started it through.
#pragma once

#include <QByteArrayView>

namespace Platform {
class TParentChannel {
public:
    // Takes standard input and output as the channel, and points standard output at standard error from
    // then on, so that a library that prints cannot garble what the parent reads.
    TParentChannel();
    TParentChannel(const TParentChannel&) = delete;
    TParentChannel& operator=(const TParentChannel&) = delete;

    // Reads exactly `size` bytes, waiting as long as it takes; false at the channel's end (the parent is done
    // or gone).
    bool Receive(char* buffer, qsizetype size);
    // Writes all of `bytes`; false when the parent no longer reads.
    bool Send(QByteArrayView bytes);

private:
    int FIn;
    int FOut;
};
} // namespace Platform
