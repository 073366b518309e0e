// The "Options" dialog of the environment settings.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;

class TOptionsDialog : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsDialog(QWidget* parent = nullptr);

    bool ShowHints() const;
    void SetShowHints(bool value);
    bool FullPathInTitleBar() const;
    void SetFullPathInTitleBar(bool value);
    bool NaturalOrder() const;
    void SetNaturalOrder(bool value);
    // "" for the system's language, else its code ("en", "uk").
    QString Language() const;
    void SetLanguage(const QString& value);

    // Runs for the "&Help" button.
    std::function<void()> OnHelp;

private:
    QCheckBox* FShowHints;
    QCheckBox* FFullPath;
    QCheckBox* FNaturalOrder;
    QComboBox* FLanguage;
};
