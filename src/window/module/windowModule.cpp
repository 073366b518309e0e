// The one symbol of the window module: the entries the program's start calls.
#include "app/windowStart.h"

extern "C" Q_DECL_EXPORT const TWindowEntries* TobrixWindowEntries() {
    static const TWindowEntries entries{&WindowPlatformProblem, &RunWindow};
    return &entries;
}
