// Custom rules: the expression of an action of kind 10 evaluated for one file.
#pragma once

#include <QString>

struct TLocaleInfo;

// The new base name or extension computed by Expression for one file. Throws ETobrixError on failure.
QString EvaluateCustomRule(const QString& Expression, const QString& SourcePath, const QString& Current,
                           const QString& Initial, const QString& FileNumber, const TLocaleInfo& Locale);
