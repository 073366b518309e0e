// Every exit status of the program and what it means, in one table that --help and the manual page list.
#pragma once

#include "base/translatable.h"

#include <QString>

struct TExitStatus {
    int Value;
    TTranslatable Meaning;
};

inline constexpr TExitStatus ExitStatuses[] = {
    {0, {"App", QT_TRANSLATE_NOOP("App", "success")}},
    {1,
     {"App",
      QT_TRANSLATE_NOOP("App", "a run that was stopped or had a failing file; an undo that could not put "
                               "every file back, found a file missing, could not restore what the run "
                               "replaced, or could not mark the run undone; an expression that gives an "
                               "error text (--eval)")}},
    {2, {"App", QT_TRANSLATE_NOOP("App", "a project that cannot be read or written, or wrong usage")}},
    {3,
     {"App", QT_TRANSLATE_NOOP("App", "an expression that the calculator cannot read at all, such as an "
                                      "over-long line, or whose evaluation raised a fault such as a division "
                                      "by zero (--eval)")}},
};

// The table as --help prints it: a heading, then each status and its meaning on lines of up to `width`
// characters.
QString ExitStatusText(int width);
