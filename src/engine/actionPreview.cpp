// The preview window's computation and the trial of a custom rule on one file.
#include "engine/actionPreview.h"

#include "base/regexReplace.h"
#include "engine/actionStrings.h"
#include "engine/applyAction.h"
#include "engine/engineStrings.h"

namespace {
// Current is the running value, the base name or the extension depending on the list. ErrorText is
// set only when an action failed, and Current then keeps the value from before that action.
struct TChainResult {
    QString Current;
    QString ErrorText;
};

// Applies the actions before `count` and then `last`, stopping at the first failure.
TChainResult ApplyChain(const QString& sourcePath, int fileIndex, const QStringList& actions, int count,
                        const QString& last, bool isExtension, const TLocaleInfo& locale,
                        const QString& projectFolder) {
    const TNameParts parts = SplitFileName(sourcePath);
    TChainResult chain{isExtension ? parts.Ext : parts.Name, QString()};
    // Clamps to the list, so an index past its end (say 5 with 3 actions) runs all 3 actions
    // before `last`.
    const int before = qMin(count, int(actions.size()));
    // One pass more than `before`: the extra pass applies `last`. RegexPatternStatus passes an
    // empty one so the chain stops after the prior actions.
    for (int k = 0; k <= before; ++k) {
        const QString& action = k < before ? actions.at(k) : last;
        // Each action sees the untouched name and extension of the file as well as the value so
        // far.
        const TActionResult applied = ApplyAction(parts.Name, parts.Ext, sourcePath, isExtension, fileIndex,
                                                  chain.Current, action, locale, projectFolder);
        if (applied.Failed()) {
            chain.ErrorText = applied.ErrorText;
            return chain;
        }
        chain.Current = applied.Result;
    }
    return chain;
}
} // namespace

QString ActionPreviewTarget(const QString& sourcePath, int fileIndex, const QStringList& listActions,
                            int actionIndex, const QString& actionText, bool isExtension,
                            const TLocaleInfo& locale, const QString& projectFolder) {
    // A negative index (say -1) counts as 0, so no prior action runs and only the edited text is
    // applied.
    const TChainResult chain = ApplyChain(sourcePath, fileIndex, listActions, qMax(0, actionIndex),
                                          actionText, isExtension, locale, projectFolder);
    if (!chain.ErrorText.isEmpty())
        return EngineStrings::PreviewErrorPrefix.Text() + chain.ErrorText;
    // Split again to put back the part this list does not change: "photo.jpg" with a filename-list
    // result "PHOTO" gives "PHOTO.jpg", and a file without an extension gets no period.
    const TNameParts parts = SplitFileName(sourcePath);
    // The extension list always adds the period, even when the result is empty.
    if (isExtension)
        return parts.Name + u'.' + chain.Current;
    return parts.Ext.isEmpty() ? chain.Current : chain.Current + u'.' + parts.Ext;
}

QString RegexPatternStatus(const QString& pattern, bool caseSensitive, const QString& sourcePath,
                           int fileIndex, const QStringList& listActions, int actionIndex, bool isExtension,
                           const TLocaleInfo& locale, const QString& projectFolder) {
    // A pattern error is reported before the file checks, so it shows even with no file to try it
    // on.
    const QRegularExpression regex = Base::CompileRegex(pattern, caseSensitive);
    if (const QString error = Base::RegexError(regex); !error.isEmpty())
        return error;
    if (sourcePath.isEmpty() || pattern.isEmpty())
        return {};
    // The actions before this one, then none: what this one would get.
    const TChainResult chain = ApplyChain(sourcePath, fileIndex, listActions, qMax(0, actionIndex), QString(),
                                          isExtension, locale, projectFolder);
    if (!chain.ErrorText.isEmpty())
        return EngineStrings::PreviewErrorPrefix.Text() + chain.ErrorText;
    // Matches are counted on the value the action itself would receive.
    return EngineStrings::MsgRegexMatches.Text(Base::CountMatches(regex, chain.Current)).arg(chain.Current);
}

TPreviewNavigation PreviewNavigation(int fileCount, int index) {
    TPreviewNavigation navigation;
    // With fewer than two files every button stays off.
    if (fileCount < 2)
        return navigation;
    // For 3 files, index 0 enables Next and Last, index 1 enables all four, index 2 enables First
    // and Previous, and index -1 enables none.
    navigation.Next = navigation.Last = index >= 0 && index < fileCount - 1;
    navigation.Previous = navigation.First = index >= 1;
    return navigation;
}

TExpressionTrialResult TExpressionTrial::Evaluate(const QString& expression) const {
    // With no file both Value and ErrorText are empty, so Failed() is false.
    if (!HasFile())
        return {};
    // Wraps the expression as an action string of the expression kind, so it goes through
    // ApplyAction after the prior actions as a run would.
    const QString action = EngineStrings::KwExpression + u':' + expression + u';';
    const TChainResult chain = ApplyChain(SourcePath, FileIndex, PriorActions, int(PriorActions.size()),
                                          action, IsExtension, Locale, ProjectFolder);
    // On failure Value is emptied rather than left at the value from before the rule.
    return {chain.ErrorText.isEmpty() ? chain.Current : QString(), chain.ErrorText};
}
