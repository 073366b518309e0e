// Feeds arbitrary text to the calculator, whole and in parts, with host functions that defer and fail.
#include "base/tobrixError.h"
#include "calc/calculator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The first byte chooses the settings: bit 0 partial evaluation, bits 1-2 how embedded expressions are
// found, bit 3 names in any letter case, bit 4 ',' as decimal separator. The rest is the text, as UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    TLocaleInfo locale = TLocaleInfo::Fixed();
    if (flags & 0x10)
        locale.DecimalSeparator = u',';
    TCalculator calc(locale);
    calc.SetClock([] { return 45351.5; });
    const int type = (flags >> 1) & 3;
    calc.SetCalcType(type == 1 ? TCalcType::Export : type == 2 ? TCalcType::Html : TCalcType::Report);
    calc.SetGlobalFunctionName(type == 3 ? QString() : QStringLiteral("kxe_expr"));
    calc.SetFunctionNamesCaseSensitive(!(flags & 0x08));
    calc.SetExternalFunctions(QStringLiteral("later,pair,fail,"));
    calc.OnGetFunctionParamCount = [](TCalculator&, const QString& name, int& count, TFunctionParamDefs&) {
        count = name.compare(QLatin1String("pair"), Qt::CaseInsensitive) == 0 ? 2 : 1;
    };
    calc.OnGetFunctionValue = [](TCalculator&, const QString& name, const TFunctionParams& params,
                                 TFunctionValue& value, bool& cancel, std::optional<ETobrixError>& failure) {
        if (name.compare(QLatin1String("later"), Qt::CaseInsensitive) == 0)
            cancel = true;
        else if (name.compare(QLatin1String("fail"), Qt::CaseInsensitive) == 0)
            failure = ETobrixError(params.value(0).ParamValue);
        else
            value = {params.value(0).ParamValue + params.value(1).ParamValue,
                     TFunctionParamType(params.value(1).ParamValue.size() % 7)};
    };

    // An error marks a character of the text, or nothing.
    const auto checkPosition = [&text](int position) {
        if (position < 0 || position > text.size())
            std::abort();
    };
    try {
        const TCalcOutcome outcome = calc.Parse(text, (flags & 1) ? TParseMode::Partial : TParseMode::Whole);
        // A failure of a whole expression never keeps a kind.
        if (outcome.IsError && !(flags & 1) && outcome.Kind != ttEnd)
            std::abort();
        checkPosition(outcome.ErrorPosition);
    } catch (const ECalcError& error) {
        checkPosition(error.Position());
    } catch (const ETobrixError&) {
    }
    return 0;
}
