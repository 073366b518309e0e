// Reading the data text of a history step: the Undo and Redo captions and what a window refreshes after one.
#pragma once

#include <QString>

#include <optional>

class TTobrixProject;

// What a step changed, as far as a window has to refresh.
enum class TUndoRedoStepKind {
    Unknown,
    Property,         // one recorded property, named by PropertyName
    ReplaceAction,    // one file-name action, at ActionIndex when given
    FilenameActions,  // the whole file-name action list
    ReplaceExtAction, // one extension action, at ActionIndex when given
    ExtensionActions, // the whole extension action list
    Files,            // the file list
};

struct TUndoRedoStepInfo {
    TUndoRedoStepKind Kind = TUndoRedoStepKind::Unknown;
    QString Type;
    QString PropertyName;
    std::optional<int> ActionIndex;
};

// Splits a step's data text ("Type=...;PropertyName=..." or "...;ActionIndex=...") into its parts; names
// and the type are compared without regard to letter case.
TUndoRedoStepInfo ParseUndoRedoData(const QString& data);

// "Change TargetDir", "Specify Actions", ...: the description of the last command of a step's data text
// (commands separated by delimiter); empty for a type that has none.
QString UndoRedoStepDescription(const QString& data, QChar delimiter = QLatin1Char('|'));

// "Undo (Change TargetDir)" for the newest step of the undo list, "Undo" when there is none; the same
// with "Redo" and the next step of the redo list.
QString UndoCaption(const TTobrixProject& project);
QString RedoCaption(const TTobrixProject& project);
