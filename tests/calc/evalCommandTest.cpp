// tobrix --eval from the outside: what it prints and the exit status for success, error texts and faults.

#include <QProcess>
#include <gtest/gtest.h>

namespace {
struct TRun {
    // A status of -1 stands for a run that did not exit normally, so a crash cannot match any
    // expected status.
    int Status = -1;
    QString Out;
    QString Err;
};

TRun RunTobrix(const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A known locale for the decimal separator; dates are not printed here.
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("LANG", "C.UTF-8");
    process.setProcessEnvironment(environment);
    // TOBRIX_EXECUTABLE names the built program. Every case starts a separate process.
    process.start(QStringLiteral(TOBRIX_EXECUTABLE), args);
    // waitForFinished returns false after 30 seconds. The test then goes on with whatever output
    // was read.
    EXPECT_TRUE(process.waitForFinished(30000));
    TRun run;
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The expected statuses are 0 for a result and 1 for an error text printed on standard output. "x
// kxe_expr 1" counts as an error even though its text is unchanged.
TEST(EvalCommand, PrintsResultsKindsAndStatus) {
    struct TCase {
        QStringList Args;
        int Status;
        const char* Out;
    };
    // With --kind the output is the kind, a tab, then the text.
    const TCase cases[] = {
        {{"--eval", "2+3*4"}, 0, "14\n"},
        {{"--eval", "--kind", "10/4"}, 0, "4\t2.5\n"},
        {{"--eval", "--kind", "'it''s'"}, 0, "2\tit's\n"},
        {{"--eval", "-2^2"}, 0, "-4\n"},
        {{"--eval", "MAX(1, 2) = 2"}, 0, "True\n"},
        {{"--eval", "--kind", "IMG-KXE_EXPR(1+1)-kxe_expr('x')"}, 0, "2\tIMG-2-x\n"},
        {{"--eval", QString::fromUtf8("'Прівіт ' + '😀'")}, 0, "Прівіт 😀\n"},
        {{"--eval", "--kind", "1 2"}, 1, "0\tCalculation error\n"},
        {{"--eval", "2 * -(3)"}, 1, "CalcErr-00006: Two adjacent operators found: '*' and '-'.\n"},
        {{"--eval", "x kxe_expr 1"}, 1, "x kxe_expr 1\n"},
        {{"--eval", ""}, 0, "\n"},
        {{"--eval", "--kind", "Upper(substr('img_0001', 1, 3)) + '_' + LPAD('7', 4, '0')"},
         0,
         "2\tIMG_0007\n"},
        {{"--eval", "kxe_expr(capitalize('rock&roll'))-kxe_expr(ordinal_number(22, 'en-US', 'A', 'M'))"},
         0,
         "Rock&roll-22nd\n"},
        {{"--eval", "--kind", "iif(file_exists('/nonexistent/x'), 1, round(2.5))"}, 0, "4\t2\n"},
        {{"--eval", "abs('a')"}, 1, "CalcErr-00001: Type mismatch in 'abs' function.\n"},
    };
    for (const TCase& c : cases) {
        const TRun run = RunTobrix(c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args.join(' ').toStdString();
        EXPECT_EQ(run.Out, QString::fromUtf8(c.Out)) << c.Args.join(' ').toStdString();
        // Results and error texts never write to standard error. Only faults do.
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    }
}

TEST(EvalCommand, FaultsGoToStandardError) {
    const TRun division = RunTobrix({"--eval", "1/0"});
    // A fault exits with status 3, leaves standard output empty, and prints the message to
    // standard error.
    EXPECT_EQ(division.Status, 3);
    EXPECT_TRUE(division.Out.isEmpty());
    EXPECT_EQ(division.Err, "Floating point division by zero\n");
    const TRun string = RunTobrix({"--eval", "'abc"});
    EXPECT_EQ(string.Status, 3);
    EXPECT_EQ(string.Err, "Invalid string constant on line 1\n");
}

TEST(EvalCommand, RefusesWrongArguments) {
    // A missing expression, an extra argument, or --kind with nothing after it all give status 2,
    // with a message that mentions --eval.
    for (const QStringList& args :
         {QStringList{"--eval"}, QStringList{"--eval", "1", "2"}, QStringList{"--eval", "--kind"}}) {
        const TRun run = RunTobrix(args);
        EXPECT_EQ(run.Status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains("--eval")) << run.Err.toStdString();
    }
}
} // namespace
