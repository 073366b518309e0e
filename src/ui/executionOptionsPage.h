// The page "Choose execution parameters": target location, existing files, error handling and the logs,
// each change one recorded step of the project.
#pragma once

#include <QHash>
#include <QWidget>

class IFileDialogs;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TTobrixProject;

class TExecutionOptionsPage : public QWidget {
    Q_OBJECT

public:
    // `refreshing` is the window's refresh flag: while it is set, most handlers leave the project alone.
    TExecutionOptionsPage(TTobrixProject& project, const bool& refreshing, IFileDialogs*& dialogs,
                          QWidget* parent = nullptr);

    // The project's values into every control; the caller sets the refresh flag.
    void RefreshFromProject();
    // After an undo or redo of a property step: the control of that property.
    void RefreshProperty(const QString& propertyName);

    // The choice "Use the following folder:" under "Target location:".
    bool UsesTargetFolder() const;

    // Ctrl+Down in the edits runs these too.
    void BrowseTargetFolder();
    void BrowseLogFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TargetLocationToggled();
    void RefreshTargetDir();
    void RefreshLogType();
    QToolButton* BrowseButton(const QString& objectName, const QString& hint, QLineEdit* edit);

    TTobrixProject& FProject;
    const bool& FRefreshing;
    IFileDialogs*& FDialogs;
    QRadioButton* FSourceLocation;
    QRadioButton* FTargetFolder;
    QLineEdit* FTargetEdit;
    QToolButton* FTargetBrowse;
    QCheckBox* FOverwriteExisting;
    QCheckBox* FOverwritePrompt;
    QCheckBox* FBreakOnError;
    QCheckBox* FNormalizeToNfc;
    QLineEdit* FLogFileEdit;
    QCheckBox* FAppendLog;
    QRadioButton* FLogText;
    QRadioButton* FLogXml;
    QLineEdit* FExtendedLogFileEdit;
    QCheckBox* FAppendExtendedLog;
    QLineEdit* FExtendedLogScriptEdit;
    QHash<QObject*, QToolButton*> FBrowseButtons; // each edit's browse button
};
