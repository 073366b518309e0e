// Applying action strings to a base name or an extension, and the new name of one file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TLocaleInfo;

struct TActionResult {
    QString Result;
    QString ErrorText; // empty when the action succeeded

    bool Failed() const { return !ErrorText.isEmpty(); }
};

// Applies one action string. Never throws: a failure leaves Current unchanged and returns its message.
// Relative table files of custom rules count from projectFolder (empty: the current folder).
TActionResult ApplyAction(const QString& initialName, const QString& initialExt, const QString& sourcePath,
                          bool isExtension, int fileIndex, const QString& current, const QString& actionText,
                          const TLocaleInfo& locale, const QString& projectFolder = QString());

// The first enumeration of the filename list that cannot number FileCount files, as a message; empty when
// every schema is large enough.
QString CheckEnumerationSchemas(const QStringList& filenameActions, qsizetype fileCount);

// The file name of a path split at its last ".": .profile has an empty name and the extension profile.
struct TNameParts {
    QString Name;
    QString Ext; // without the dot
};
TNameParts SplitFileName(const QString& path);

// The file name part of a path.
QString FileNameOfPath(const QString& path);

// One applied action as a test run shows it.
struct TActionStep {
    QString ActionText;
    QString ShownName; // the name after this action, "???" when it failed
    QString ErrorText;
};

struct TNewName {
    QString FileName;  // the new file name (no folder); empty when an action failed
    QString ErrorText; // the message of the last failed action
    bool Failed = false;
    QList<TActionStep> Steps; // filled only when asked for
};

// Runs the filename actions, then the extension actions, over the file at SourcePath.
struct TNameOptions {
    bool BreakOnError = true; // a failed action ends its list
    bool RecordSteps = false; // fill Steps, as a test run shows them
};

// Relative table files of custom rules count from projectFolder (empty: the current folder).
TNewName ComputeNewName(const QString& sourcePath, int fileIndex, const QStringList& filenameActions,
                        const QStringList& extensionActions, const TNameOptions& options,
                        const TLocaleInfo& locale, const QString& projectFolder = QString());

// The actions of both lists that name no known kind and are therefore skipped; blank lines are not listed.
QStringList UnknownActions(const QStringList& filenameActions, const QStringList& extensionActions);

// Cyrillic letters written in Latin ones, with the capitals rule for upper-case runs.
QString TransliterateCyrillic(const QString& text);

// Every occurrence of `what` replaced, left to right, without overlaps; an empty `what` changes nothing.
QString ReplaceAll(const QString& text, const QString& what, const QString& with, bool caseSensitive);
