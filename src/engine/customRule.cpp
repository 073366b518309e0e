// Custom rules need the expression calculator, which this build does not contain yet: every rule fails
// its file with a message that says so, and nothing is renamed by guesswork.
#include "engine/customRule.h"

#include "engine/engineStrings.h"
#include "platform/tbxError.h"

QString EvaluateCustomRule(const QString& Expression, const QString& /*SourcePath*/, const QString& Current,
                           const QString& /*Initial*/, const QString& /*FileNumber*/,
                           const TLocaleInfo& /*Locale*/) {
    if (Expression.isEmpty())
        return Current;
    throw ETobrixError(EngineStrings::MsgCustomRulesUnavailable);
}
