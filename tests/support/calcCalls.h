// Rules evaluated as a custom rule evaluates them, for tests of the functions that read files: the result's
// text and kind, and the call of a function on a file's path.
#pragma once

#include "calc/calcLiterals.h"
#include "calc/calculator.h"
#include "platform/localeInfo.h"

#include <QString>

namespace CalcCalls {
struct TOutcome {
    QString Text;
    int Kind = -1;
};

inline TOutcome Evaluate(const QString& text) {
    TCalculator calc(TLocaleInfo::Fixed());
    const TCalcOutcome parsed = calc.Parse(text);
    return TOutcome{parsed.Text, parsed.Kind};
}

// function('path'rest), the path quoted as the language quotes text.
inline QString Call(const char* function, const QString& path, const char* rest = "") {
    return QString::fromLatin1(function) + u'(' + Calc::Quote(path) + QString::fromUtf8(rest) + u')';
}
} // namespace CalcCalls
