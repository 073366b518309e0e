// The built-in functions of the expression language: names, parameter counts and descriptions, and calls.
#pragma once

#include "base/tobrixError.h"
#include "calc/calcTypes.h"
#include "platform/codePage.h"
#include "platform/dateTime.h"

#include <functional>
#include <optional>

struct TLocaleInfo;

namespace Calc {
// What a built-in function may ask of its surroundings: the user's conventions, the current time and the
// code page of text files without a byte-order mark.
struct TFunctionEnvironment {
    const TLocaleInfo& Locale;
    const std::function<Platform::TDateTimeValue()>& Now;
    TLegacyCodePage CodePage = TLegacyCodePage::Windows1252;
    // The folder a relative file name of csv_lookup counts from (the project file's); empty: the current one.
    QString BaseFolder;
};

// True when name (as given; built-in names are lower case) is a built-in function.
bool IsBuiltInFunction(const QString& name);
// The parameter count from the four lists of counts: 1 for a name in none of them.
int BuiltInParamCount(const QString& name);
// count descriptions of name's parameters; those the table does not describe are strings with an empty
// default.
TFunctionParamDefs BuiltInParamDefs(const QString& lowerName, int count);

// Computes the built-in function lowerName. Returns nothing and fills value on success, otherwise the
// failure: a type mismatch or too few parameters (of kind ExpressionSyntax), or a failure inside the
// function. Never throws.
std::optional<ETobrixError> CallBuiltInFunction(const QString& lowerName, const TFunctionParams& params,
                                                const TFunctionEnvironment& environment,
                                                TFunctionValue& value);
} // namespace Calc
