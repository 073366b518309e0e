// Expressions embedded in a longer text, each replaced by its value, and deferred calls written back as text.
#pragma once

#include "calc/calculator.h"

#include <functional>

namespace Calc {
// Evaluates one embedded expression as a whole expression. cancel is the deferral flag of the whole text:
// a host function sets it, and once it is set every later expression is handed on as expression text too.
using TEvaluateEmbedded = std::function<TCalcOutcome(const QString& expression, bool& cancel)>;

// Partial evaluation under the calculator's CalcType and GlobalFunctionName: finds the embedded expressions
// of text one after the other ("<<<...>>>", or calls of the wrapper function), evaluates each and replaces
// it, and every copy of its text, by its value (a computed number with the locale's decimal separator). A
// deferred value stands in the text as an embedded expression again. Kind is that of the last expression
// evaluated, ttEnd when none was found. The first failing expression ends the evaluation: its error is the
// outcome, with the kind of the expression before it. Raises what the evaluation of an expression raises,
// and an unreadable first token of text.
TCalcOutcome EvaluateEmbedded(const QString& text, const TCalculator& calculator,
                              const TEvaluateEmbedded& evaluate, bool& cancel);

// Deferred evaluation: the values left on the stack, then the postfix items not yet evaluated, written back
// as one expression text (kind ttSymbol), or the error that keeps them from it. paramCount gives the number
// of arguments of a function.
TCalcOutcome WriteBack(const TCalcItems& items, const std::function<int(const QString& name)>& paramCount);
} // namespace Calc
