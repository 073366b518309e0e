// Custom rules: placeholders filled with facts about the file, then the expression evaluated.
#pragma once

#include <QString>

struct TLocaleInfo;

// The new base name or extension that expression computes for one file. Throws ETobrixError on failure.
QString EvaluateCustomRule(const QString& expression, const QString& sourcePath, const QString& current,
                           const QString& initial, const QString& fileNumber, const TLocaleInfo& locale);

// A value as a string literal of the expression language: in single quotes, inner quotes doubled.
QString QuoteExpressionText(const QString& value);

// Evaluates a rule whose placeholders are filled in. Throws "Unable to process expression:..." when the
// calculator gives no value, and passes on what the calculator itself raises (an ECalcError, whose position
// counts in text).
QString EvaluateExpression(const QString& text, const TLocaleInfo& locale);
