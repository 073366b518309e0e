// The --eval command line: one expression in, its result text out, the outcome in the exit status.
#include "app/evalCommand.h"

#include "base/tobrixError.h"
#include "calc/calculator.h"
#include "platform/localeInfo.h"

#include <QTextStream>

namespace {
const char* const EvalUsage = "Usage: tobrix --eval [--kind] EXPRESSION\n";
}

int RunEvalCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    // --kind counts only as the first argument, and exactly one more must follow it. ["--kind",
    // "1+2"] prints the kind, ["1+2"] does not, and ["--kind"] alone or any third argument gives
    // the usage text and 2.
    const bool showKind = !args.isEmpty() && args.first() == QLatin1String("--kind");
    if (args.size() != (showKind ? 2 : 1)) {
        err << EvalUsage;
        return 2;
    }
    try {
        const TCalcOutcome outcome = EvaluateCustomRuleText(args.last(), TLocaleInfo::FromSystem());
        if (showKind)
            out << outcome.Kind << '\t';
        out << outcome.Text << Qt::endl;
        // An error text is still printed on out; only the status tells it apart from a result.
        return outcome.Failed() ? 1 : 0;
    } catch (const ETobrixError& error) {
        err << error.Message() << Qt::endl;
        return 3;
    }
}
