// tobrix --eval: evaluates an expression as a custom rule does, so users can try a rule from a terminal.
#pragma once

#include <QStringList>

class QTextStream;

// args are the arguments after --eval: [--kind] EXPR. Prints the result text and a line end on out (with
// --kind, the kind code and a tab first). Returns 0 on success, 1 when the result is an error text, 2 for
// wrong arguments, 3 when the evaluation raised (the message goes to err).
int RunEvalCommand(const QStringList& args, QTextStream& out, QTextStream& err);
