// Custom rules: placeholders filled with facts about the file, then the expression evaluated.
#pragma once

#include <QString>

struct TLocaleInfo;

// The new base name or extension that Expression computes for one file. Throws ETobrixError on failure.
QString EvaluateCustomRule(const QString& Expression, const QString& SourcePath, const QString& Current,
                           const QString& Initial, const QString& FileNumber, const TLocaleInfo& Locale);

// A value as a string literal of the expression language: in single quotes, inner quotes doubled.
QString QuoteExpressionText(const QString& Value);

// Evaluates a rule whose placeholders are filled in. Throws "Unable to process expression:..." when the
// calculator gives no value, and passes on what the calculator itself raises.
QString EvaluateExpression(const QString& Text, const TLocaleInfo& Locale);
