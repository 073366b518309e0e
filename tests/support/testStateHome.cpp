// Keeps what tests write into the user's state folder (journals of runs) in the build tree, in a folder of
// each test process's own: a run that one test leaves interrupted is no other test's last run.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QtGlobal>
#include <unistd.h>

namespace {
struct TTestStateHome {
    QByteArray Path = QByteArray(TOBRIX_TEST_STATE_HOME) + '/' + QByteArray::number(::getpid());

    TTestStateHome() { qputenv("XDG_STATE_HOME", Path); }
    ~TTestStateHome() { QDir(QString::fromLocal8Bit(Path)).removeRecursively(); }
};

const TTestStateHome StateHome;
} // namespace
