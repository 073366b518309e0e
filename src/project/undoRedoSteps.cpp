// Reading the data text of a history step.
#include "project/undoRedoSteps.h"

#include "project/projectStrings.h"
#include "project/tobrixProject.h"

#include <array>

namespace {
// One row of the step-type table. All three members are references, so an entry only points at the
// ProjectStrings objects and its Kind chooses what a window refreshes.
struct TStepType {
    const QString& Type;
    TUndoRedoStepKind Kind;
    const TTranslatable& Description;
};

// The table is a function-local static: it is built on the first call and shared by every lookup
// after that. Several types share one Kind, for example the four action-list types that all map to
// FilenameActions.
const std::array<TStepType, 17>& StepTypes() {
    namespace S = ProjectStrings;
    using K = TUndoRedoStepKind;
    static const std::array<TStepType, 17> types{{
        {S::TypeInvertBooleanProperty, K::Property, S::DescChangeProperty},
        {S::TypeChangeIntegerProperty, K::Property, S::DescChangeProperty},
        {S::TypeChangeStringProperty, K::Property, S::DescChangeProperty},
        {S::TypeReplaceAction, K::ReplaceAction, S::DescReplaceAction},
        {S::TypeSetActions, K::FilenameActions, S::DescSetActions},
        {S::TypeAddActions, K::FilenameActions, S::DescAddActions},
        {S::TypeRemoveActions, K::FilenameActions, S::DescRemoveActions},
        {S::TypeRemoveAllActions, K::FilenameActions, S::DescRemoveAllActions},
        {S::TypeReplaceExtAction, K::ReplaceExtAction, S::DescReplaceExtAction},
        {S::TypeSetExtActions, K::ExtensionActions, S::DescSetExtActions},
        {S::TypeAddExtActions, K::ExtensionActions, S::DescAddExtActions},
        {S::TypeRemoveExtActions, K::ExtensionActions, S::DescRemoveExtActions},
        {S::TypeRemoveAllExtActions, K::ExtensionActions, S::DescRemoveAllExtActions},
        {S::TypeSetFiles, K::Files, S::DescSetFiles},
        {S::TypeAddFiles, K::Files, S::DescAddFiles},
        {S::TypeRemoveFiles, K::Files, S::DescRemoveFiles},
        {S::TypeRemoveAllFiles, K::Files, S::DescRemoveAllFiles},
    }};
    return types;
}

// Linear search with a case-insensitive comparison. The first matching entry wins, and the result
// is nullptr when no entry matches, which leaves the caller's Kind as Unknown.
const TStepType* FindStepType(const QString& type) {
    for (const TStepType& entry : StepTypes()) {
        if (entry.Type.compare(type, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

// Only the list's last element names the step. A step that is not a TUndoRedoCommandGroup is
// parsed with '|' as its delimiter. With an empty list, or a step whose type has no description,
// the bare verb is returned.
QString Caption(const QString& verb, const TUndoRedoGroupList& steps) {
    if (steps.empty())
        return verb;
    const TUndoRedoGroupRef& step = steps.back();
    const auto* group = dynamic_cast<const TUndoRedoCommandGroup*>(step.get());
    const QString description =
        UndoRedoStepDescription(step->GetData(), group ? group->DataDelimiter() : QLatin1Char('|'));
    return description.isEmpty() ? verb : verb + QStringLiteral(" (") + description + QLatin1Char(')');
}
} // namespace

// Splits the text at ';' and each pair at its first '='. Pairs without '=' are skipped, and a
// value may itself contain '='. The first occurrence of each name wins. An ActionIndex that is not
// a number is ignored, so a later one can still set it:
// "Type=A;Type=B;ActionIndex=x;ActionIndex=3" gives Type A and ActionIndex 3.
TUndoRedoStepInfo ParseUndoRedoData(const QString& data) {
    TUndoRedoStepInfo info;
    const QStringList pairs = data.split(QLatin1Char(';'));
    bool haveType = false;
    bool havePropertyName = false;
    for (const QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QStringView name = QStringView(pair).left(eq);
        const QString value = pair.mid(eq + 1);
        if (!haveType && name.compare(ProjectStrings::DataType, Qt::CaseInsensitive) == 0) {
            info.Type = value;
            haveType = true;
        } else if (!havePropertyName &&
                   name.compare(ProjectStrings::DataPropertyName, Qt::CaseInsensitive) == 0) {
            info.PropertyName = value;
            havePropertyName = true;
        } else if (!info.ActionIndex &&
                   name.compare(ProjectStrings::DataActionIndex, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (ok)
                info.ActionIndex = index;
        }
    }
    if (const TStepType* type = FindStepType(info.Type))
        info.Kind = type->Kind;
    return info;
}

QString UndoRedoStepDescription(const QString& data, QChar delimiter) {
    // section(delimiter, -1) keeps the text after the last delimiter, so only the last command is
    // described. For "Type=X|Type=Y" only Y is looked up. Text without a delimiter is used whole.
    const TUndoRedoStepInfo info = ParseUndoRedoData(data.section(delimiter, -1));
    const TStepType* type = FindStepType(info.Type);
    if (!type)
        return QString();
    // Only property steps fill in an argument, the recorded property name. Every other kind uses
    // its description as it stands.
    if (type->Kind == TUndoRedoStepKind::Property)
        return type->Description.arg(info.PropertyName);
    return type->Description;
}

QString UndoCaption(const TTobrixProject& project) {
    return Caption(ProjectStrings::CaptionUndo, project.UndoRedoManager().UndoList());
}

QString RedoCaption(const TTobrixProject& project) {
    return Caption(ProjectStrings::CaptionRedo, project.UndoRedoManager().RedoList());
}
