// The edit commands of a project: each change of a list or of a recorded property as an undoable command.
#pragma once

#include "project/tobrixProject.h"
#include "project/undoRedoManager.h"

#include <QString>
#include <QStringList>

#include <vector>

// A command works on one project, which it does not own; without a project it does nothing. The project
// outlives its history and with it every command.
class TProjectCommand : public IUndoRedoCommand {
protected:
    explicit TProjectCommand(TTobrixProject* project)
        : FProject(project) {}

    TTobrixProject* FProject;
};

// Exchanges the item at an index with the command's text; its own inverse.
class TReplaceListItemCommand : public TProjectCommand {
public:
    int Execute() override;
    void Redo() override { Execute(); }
    void Undo() override { Execute(); }
    QString GetData() const override;

protected:
    TReplaceListItemCommand(TTobrixProject* project, TProjectListKind list, const QString& type,
                            const QString& action, int actionIndex);

private:
    TProjectListKind FListKind;
    QString FType;
    QString FAction;
    int FActionIndex;
};

// Exchanges the whole list with the command's copy; its own inverse. An empty copy changes nothing.
class TSetListCommand : public TProjectCommand {
public:
    int Execute() override;
    void Redo() override { Execute(); }
    void Undo() override { Execute(); }
    QString GetData() const override;

protected:
    TSetListCommand(TTobrixProject* project, TProjectListKind list, const QString& type,
                    const QStringList& items);

private:
    TProjectListKind FListKind;
    QString FType;
    QStringList FItems;
    // Created with an empty list, which is never asked for: the step leaves the list alone for good.
    bool FIgnored;
};

// Appends items; the undo deletes, for each added item in order, the first equal item of the list (paths
// compared as the file system does, actions without regard to letter case).
class TAddListCommand : public TProjectCommand {
public:
    int Execute() override;
    void Redo() override { Execute(); }
    void Undo() override;
    QString GetData() const override;

protected:
    TAddListCommand(TTobrixProject* project, TProjectListKind list, const QString& type,
                    const QStringList& items);

private:
    TProjectListKind FListKind;
    QString FType;
    QStringList FItems;
};

// Deletes the items named by index entries ("index=text"); the undo inserts the texts at their indices.
// The entries are ordered by index at creation; a malformed entry raises ETobrixError there.
class TRemoveListCommand : public TProjectCommand {
public:
    int Execute() override;
    void Redo() override { Execute(); }
    void Undo() override;
    QString GetData() const override;

protected:
    TRemoveListCommand(TTobrixProject* project, TProjectListKind list, const QString& type,
                       const QStringList& indexEntries);

private:
    struct TEntry {
        qsizetype Index;
        QString Text;
    };

    TProjectListKind FListKind;
    QString FType;
    std::vector<TEntry> FEntries;
    bool FDistinct = true;
};

// Empties the list, keeping its items for the undo.
class TRemoveAllListCommand : public TProjectCommand {
public:
    int Execute() override;
    void Redo() override { Execute(); }
    void Undo() override;
    QString GetData() const override;

protected:
    TRemoveAllListCommand(TTobrixProject* project, TProjectListKind list, const QString& type);

private:
    TProjectListKind FListKind;
    QString FType;
    QStringList FItems;
};

class TReplaceActionCommand final : public TReplaceListItemCommand {
public:
    TReplaceActionCommand(TTobrixProject* project, const QString& action, int actionIndex);
};

class TSetActionsCommand final : public TSetListCommand {
public:
    TSetActionsCommand(TTobrixProject* project, const QStringList& actions);
};

class TAddActionsCommand final : public TAddListCommand {
public:
    TAddActionsCommand(TTobrixProject* project, const QStringList& actions);
};

class TRemoveActionsCommand final : public TRemoveListCommand {
public:
    TRemoveActionsCommand(TTobrixProject* project, const QStringList& indexEntries);
};

class TRemoveAllActionsCommand final : public TRemoveAllListCommand {
public:
    explicit TRemoveAllActionsCommand(TTobrixProject* project);
};

class TReplaceExtActionCommand final : public TReplaceListItemCommand {
public:
    TReplaceExtActionCommand(TTobrixProject* project, const QString& action, int actionIndex);
};

class TSetExtActionsCommand final : public TSetListCommand {
public:
    TSetExtActionsCommand(TTobrixProject* project, const QStringList& actions);
};

class TAddExtActionsCommand final : public TAddListCommand {
public:
    TAddExtActionsCommand(TTobrixProject* project, const QStringList& actions);
};

class TRemoveExtActionsCommand final : public TRemoveListCommand {
public:
    TRemoveExtActionsCommand(TTobrixProject* project, const QStringList& indexEntries);
};

class TRemoveAllExtActionsCommand final : public TRemoveAllListCommand {
public:
    explicit TRemoveAllExtActionsCommand(TTobrixProject* project);
};

class TSetFilesCommand final : public TSetListCommand {
public:
    TSetFilesCommand(TTobrixProject* project, const QStringList& fileNames);
};

class TAddFilesCommand final : public TAddListCommand {
public:
    TAddFilesCommand(TTobrixProject* project, const QStringList& fileNames);
};

class TRemoveFilesCommand final : public TRemoveListCommand {
public:
    TRemoveFilesCommand(TTobrixProject* project, const QStringList& indexEntries);
};

class TRemoveAllFilesCommand final : public TRemoveAllListCommand {
public:
    explicit TRemoveAllFilesCommand(TTobrixProject* project);
};

// Inverts a Boolean property; each Execute, Undo or Redo inverts it again.
class TInvertBooleanPropertyCommand final : public TProjectCommand {
public:
    TInvertBooleanPropertyCommand(TTobrixProject* project, const QString& propertyName);
    int Execute() override;
    void Redo() override { Execute(); }
    void Undo() override { Execute(); }
    QString GetData() const override;

private:
    QString FPropertyName;
};

// Exchanges the property's value with the command's value; its own inverse.
class TChangeIntegerPropertyCommand final : public TProjectCommand {
public:
    TChangeIntegerPropertyCommand(TTobrixProject* project, const QString& propertyName, int value);
    int Execute() override;
    void Redo() override { Execute(); }
    void Undo() override { Execute(); }
    QString GetData() const override;

private:
    QString FPropertyName;
    int FValue;
};

class TChangeStringPropertyCommand final : public TProjectCommand {
public:
    TChangeStringPropertyCommand(TTobrixProject* project, const QString& propertyName, const QString& value);
    int Execute() override;
    void Redo() override { Execute(); }
    void Undo() override { Execute(); }
    QString GetData() const override;

private:
    QString FPropertyName;
    QString FValue;
};
