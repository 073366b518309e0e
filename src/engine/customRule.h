// Custom rules: placeholders filled with facts about the file, then the expression evaluated.
#pragma once

#include <QString>

struct TLocaleInfo;

// The new base name or extension that expression computes for one file. Throws ETobrixError on failure (an
// ECalcError from the evaluation, whose position counts in the expression with its placeholders filled in).
// Relative table files of csv_lookup count from projectFolder (empty: the current folder).
QString EvaluateCustomRule(const QString& expression, const QString& sourcePath, const QString& current,
                           const QString& initial, const QString& fileNumber, const TLocaleInfo& locale,
                           const QString& projectFolder = QString());

// Why `expression` cannot be evaluated for any file, as the calculator reads it with its placeholders filled
// in (a bracket never closed, an operator without operands, a function short of parameters); empty when it
// reads as one expression. Nothing is evaluated and no file is read.
QString CustomRuleSyntaxError(const QString& expression);

// A value as a string literal of the expression language: in single quotes, inner quotes doubled.
QString QuoteExpressionText(const QString& value);

// Evaluates a rule whose placeholders are filled in. Throws "Unable to process expression:..." when the
// calculator gives no value, and passes on what the calculator itself raises: ECalcError both times, with
// the position in text where the error arose (0 when none, as for a rule that computes nothing).
QString EvaluateExpression(const QString& text, const TLocaleInfo& locale,
                           const QString& projectFolder = QString());
