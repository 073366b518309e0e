// The built-in function table; the functions themselves arrive one group at a time.
#include "calc/kxCalcFunctions.h"

#include "calc/calcStrings.h"
#include "calc/kxCalcNumbers.h"
#include "platform/localeInfo.h"
#include "platform/tbxError.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace {
using PT = TFunctionParamType;

// Built once on first call from the comma-separated name list. Empty pieces, such as the one after
// a trailing comma, are dropped, so a lookup is an exact, case-sensitive match on the stored text.
const QSet<QString>& BuiltInNames() {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const QString& name : CalcStrings::BuiltInFunctionNames.split(u',', Qt::SkipEmptyParts))
            set.insert(name);
        return set;
    }();
    return names;
}

// Maps each name to its argument count. A name missing here gets 1 from BuiltInParamCount, which
// is why one-argument functions such as int or sqrt are not listed. A name given twice keeps the
// later count.
const QHash<QString, int>& ParamCounts() {
    static const QHash<QString, int> counts = [] {
        QHash<QString, int> table;
        const auto add = [&table](const char* names, int count) {
            for (const QString& name : QString::fromLatin1(names).split(u',', Qt::SkipEmptyParts))
                table.insert(name, count);
        };
        // Each list ends with a comma, and SkipEmptyParts discards the empty last piece.
        add("ordinal_number,quantitative_numeral,", 4);
        add("number_to_words,substr,iif,string_replace,lpad,rpad,", 3);
        add("max,min,pos,power,add_date_time,compare_date_time,date_time_diff,format_date_time,format_float,"
            "substr_count,concat,",
            2);
        // These take no arguments, so a call to one of them pops nothing from the evaluation
        // stack.
        add("date,time,date_time,emptystr,", 0);
        return table;
    }();
    return counts;
}

// Descriptions here carry no parameter name, only the type and a default held as text like every
// other value.
TFunctionParamDef Def(PT type, const QString& defaultValue = QString()) {
    return TFunctionParamDef{QString(), type, defaultValue};
}

// Descriptions are looked up by lower-case name and need not match ParamCounts in length, because
// BuiltInParamDefs cuts or pads them to the count. For example, concat has a count of 2 but no
// entry here, so it gets two default-built descriptions.
const QHash<QString, TFunctionParamDefs>& ParamDescriptions() {
    static const QHash<QString, TFunctionParamDefs> table = [] {
        QHash<QString, TFunctionParamDefs> t;
        const QString zero = QStringLiteral("0");
        // Date parameters default to the text "date", not to a number.
        const QString today = QStringLiteral("date");
        for (const char* name : {"max", "min", "power"})
            t.insert(QString::fromLatin1(name), {Def(PT::fptNumeric, zero), Def(PT::fptNumeric, zero)});
        for (const char* name :
             {"int", "abs", "frac", "sqrt", "round", "exp", "ln", "cos", "sin", "tan", "atan"})
            t.insert(QString::fromLatin1(name), {Def(PT::fptNumeric, zero)});
        t.insert(QStringLiteral("format_date_time"),
                 {Def(PT::fptDate, today), Def(PT::fptString, QStringLiteral("mm/dd/yyyy"))});
        t.insert(QStringLiteral("format_float"),
                 {Def(PT::fptNumeric, zero), Def(PT::fptString, QStringLiteral("0.00"))});
        t.insert(QStringLiteral("compare_date_time"), {Def(PT::fptDate, today), Def(PT::fptDate, today)});
        t.insert(QStringLiteral("add_date_time"),
                 {Def(PT::fptDate, today), Def(PT::fptNumeric, QStringLiteral("1"))});
        t.insert(QStringLiteral("date_time_diff"), {Def(PT::fptDate, today), Def(PT::fptDate, today)});
        // The string argument of substr, lpad and rpad has no default. The numeric ones default to
        // 1 and 1 for substr and 10 for the pads, and the pad text defaults to a single blank.
        t.insert(QStringLiteral("substr"), {Def(PT::fptString), Def(PT::fptNumeric, QStringLiteral("1")),
                                            Def(PT::fptNumeric, QStringLiteral("1"))});
        for (const char* name : {"lpad", "rpad"})
            t.insert(QString::fromLatin1(name),
                     {Def(PT::fptString), Def(PT::fptNumeric, QStringLiteral("10")),
                      Def(PT::fptString, QStringLiteral(" "))});
        t.insert(QStringLiteral("to_string"), {Def(PT::fptNumeric, zero)});
        t.insert(QStringLiteral("to_number"), {Def(PT::fptString, zero)});
        t.insert(
            QStringLiteral("number_to_words"),
            {Def(PT::fptNumeric, zero), Def(PT::fptString, QStringLiteral("en-US")), Def(PT::fptString)});
        t.insert(QStringLiteral("ordinal_number"),
                 {Def(PT::fptNumeric, zero), Def(PT::fptString, QStringLiteral("en-US")),
                  Def(PT::fptString, QStringLiteral("A")), Def(PT::fptString, QStringLiteral("M"))});
        t.insert(QStringLiteral("quantitative_numeral"),
                 {Def(PT::fptNumeric, zero), Def(PT::fptString, QStringLiteral("uk-UA")),
                  Def(PT::fptString, QStringLiteral("A")), Def(PT::fptString, QStringLiteral("M"))});
        t.insert(QStringLiteral("iif"),
                 {Def(PT::fptBoolean, QStringLiteral("False")), Def(PT::fptNumeric, QStringLiteral("1")),
                  Def(PT::fptNumeric, zero)});
        return t;
    }();
    return table;
}

// max and min read both arguments as numbers whatever their kind.
TFunctionValue MaxMin(const TFunctionParams& params, bool max) {
    // Both texts must parse as numbers, or the thrown error is caught in CallBuiltInFunction and
    // becomes its message. On a tie y is returned, which holds the same number.
    const double x = Calc::TextToFloatOrThrow(params.at(0).ParamValue);
    const double y = Calc::TextToFloatOrThrow(params.at(1).ParamValue);
    const double result = max ? (x > y ? x : y) : (x < y ? x : y);
    return TFunctionValue{Calc::FloatToText(result), PT::fptNumeric};
}
} // namespace

// Integer and float both become numeric, so a function never sees the integer kind. Kinds not
// listed, such as symbols, become unknown.
TFunctionParamType KindToParamType(TCalcKind kind) {
    switch (kind) {
    case ttString:
    case ttWideString:
        return PT::fptString;
    case ttInteger:
    case ttFloat:
        return PT::fptNumeric;
    case ttDate:
        return PT::fptDate;
    case ttTime:
        return PT::fptTime;
    case ttDateTime:
        return PT::fptDateTime;
    case ttBoolean:
        return PT::fptBoolean;
    default:
        return PT::fptUnknown;
    }
}

// Numeric results come back as float, and unknown ones as a symbol.
TCalcKind ParamTypeToKind(TFunctionParamType type) {
    switch (type) {
    case PT::fptString:
        return ttString;
    case PT::fptNumeric:
        return ttFloat;
    case PT::fptBoolean:
        return ttBoolean;
    case PT::fptDate:
        return ttDate;
    case PT::fptTime:
        return ttTime;
    case PT::fptDateTime:
        return ttDateTime;
    case PT::fptUnknown:
        break;
    }
    return ttSymbol;
}

namespace Calc {
bool IsBuiltInFunction(const QString& name) {
    return BuiltInNames().contains(name);
}

int BuiltInParamCount(const QString& name) {
    return ParamCounts().value(name, 1);
}

// The count wins over the table. Two descriptions with a count of 3 gain a default-built third,
// and with a count of 1 keep only the first. A negative count is clamped to 0 before the resize
// and gives an empty list.
TFunctionParamDefs BuiltInParamDefs(const QString& lowerName, int count) {
    TFunctionParamDefs defs = ParamDescriptions().value(lowerName);
    defs.resize(qMax(count, 0));
    return defs;
}

// Returns an empty string on success with value filled, or an error message with value left as it
// was. Only max, min and date are computed here; every other name gets the unavailable message.
QString CallBuiltInFunction(const QString& lowerName, const TFunctionParams& params,
                            const TFunctionEnvironment& environment, TFunctionValue& value) {
    // Number parsing faults thrown as ETobrixError become the returned message instead of leaving
    // the function.
    try {
        if (lowerName == u"max" || lowerName == u"min") {
            value = MaxMin(params, lowerName == u"max");
            return QString();
        }
        if (lowerName == u"date") {
            // Today's date is the environment's current moment with its fraction cut off, so
            // 45000.75 becomes 45000. trunc moves toward zero for negative values too.
            value = TFunctionValue{FloatToText(std::trunc(environment.Now())), PT::fptDate};
            return QString();
        }
        return CalcStrings::MsgFunctionUnavailable.arg(lowerName);
    } catch (const ETobrixError& error) {
        return error.Message();
    }
}
} // namespace Calc
