// File and folder dialogs with the project and text filters.
#include "ui/fileDialogs.h"

#include "platform/fileInfo.h"
#include "ui/uiStrings.h"

#include <QFileDialog>

namespace {
// Joins the given filter to the all-files entry with ";;", the separator QFileDialog uses between
// filters; the given filter comes first, so it is the one selected when the dialog opens.
QString Filter(const QString& first) {
    return first + QStringLiteral(";;") + UiStrings::FilterAllFiles.Text();
}

// QFileDialog adds the default suffix to a typed name that has none. The result is empty when the
// dialog is cancelled or returns no file; otherwise it is the first selected path.
QString RunFileDialog(QFileDialog& dialog, const QString& suffix) {
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
} // namespace

QString TFileDialogs::OpenProjectFileName() {
    QFileDialog dialog(FParent, QString(), QString(), Filter(UiStrings::FilterProjects));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile mode accepts only a file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, UiStrings::ProjectSuffix);
}

QString TFileDialogs::SaveProjectFileName(const QString& proposed) {
    QFileDialog dialog(FParent, QString(), QString(), Filter(UiStrings::FilterProjects));
    // DontConfirmOverwrite is not set, so QFileDialog asks before overwriting an existing file.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposed);
    return RunFileDialog(dialog, UiStrings::ProjectSuffix);
}

QString TFileDialogs::FolderName(const QString& startFolder) {
    // A start folder that does not exist is passed as empty, so the platform dialog picks where to
    // start.
    const QString start = Platform::DirExists(startFolder) ? startFolder : QString();
    return QFileDialog::getExistingDirectory(FParent, UiStrings::SelectFolder, start);
}

QString TFileDialogs::LogFileName(const QString& startFile) {
    QFileDialog dialog(FParent, QString(), QString(), Filter(UiStrings::FilterTextFiles));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets the user name a log file that does not exist yet; the start file is preselected
    // only when it exists.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (Platform::FileExists(startFile))
        dialog.selectFile(startFile);
    return RunFileDialog(dialog, UiStrings::TextSuffix);
}

QString TFileDialogs::ListFileName(const QString& filters, const QString& suffix, const QString& proposed) {
    QFileDialog dialog(FParent, QString(), QString(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An empty proposal leaves the name field as the dialog sets it.
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    return RunFileDialog(dialog, suffix);
}
