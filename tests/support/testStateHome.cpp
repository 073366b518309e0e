// Keeps what tests write into the user's state folder (journals of runs) in the build tree, also when a
// test binary is started by hand rather than through ctest.
#include <QtGlobal>

namespace {
const bool StateHomeSet = qEnvironmentVariableIsSet("XDG_STATE_HOME") ||
                          qputenv("XDG_STATE_HOME", QByteArray(TOBRIX_TEST_STATE_HOME));
} // namespace
