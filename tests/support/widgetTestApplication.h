// A QApplication for widget tests (on the offscreen platform under ctest), one per test, and a window
// whose questions and file dialogs a test answers itself.
#pragma once

#include "platform/userSettings.h"
#include "testApplication.h"
#include "ui/fileDialogs.h"
#include "ui/mainWindow.h"
#include "ui/windowQuestions.h"

#include <QApplication>
#include <QStringList>
#include <deque>
#include <memory>

using TWidgetTestApplication = TTestApplicationOf<QApplication>;

// Answers questions from a queue (No when it is empty) and keeps what was asked.
class TScriptedQuestions : public IWindowQuestions {
public:
    struct TAsked {
        QMessageBox::Icon Icon;
        QString Text;
        QMessageBox::StandardButtons Buttons;
    };

    QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        Asked.push_back({icon, text, buttons});
        if (Answers.empty())
            return (buttons & QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
        const QMessageBox::StandardButton answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    QStringList Texts() const {
        QStringList texts;
        for (const TAsked& asked : Asked)
            texts.append(asked.Text);
        return texts;
    }

    std::deque<QMessageBox::StandardButton> Answers;
    std::vector<TAsked> Asked;
};

// File dialogs that answer with the names set here (empty: cancelled) and count how often they were shown.
class TScriptedDialogs : public IFileDialogs {
public:
    QString OpenProjectFileName() override { return ++Opened, OpenName; }
    QString SaveProjectFileName(const QString& proposed) override {
        ++Saved;
        Proposed = proposed;
        return SaveName;
    }
    QString FolderName(const QString&) override { return Folder; }
    QString LogFileName(const QString&) override { return LogFile; }
    QString ListFileName(const QString& filters, const QString& suffix, const QString& proposed) override {
        ++Listed;
        ListFilters = filters;
        ListSuffix = suffix;
        ListProposed = proposed;
        return ListName;
    }

    QString OpenName;
    QString SaveName;
    QString Proposed;
    QString Folder;
    QString LogFile;
    QString ListName;
    QString ListFilters;
    QString ListSuffix;
    QString ListProposed;
    int Listed = 0;
    int Opened = 0;
    int Saved = 0;
};

// The application and a main window with its settings in one file, whose questions and file dialogs the test
// answers. Members go in this order so that the window ends (writing its settings) before the application.
struct TScriptedWindow {
    // (Re)creates the window; the one before writes its settings as it ends.
    void CreateWindow(const QString& settingsFile) {
        Window.reset();
        Store.reset();
        Store = std::make_unique<Platform::TUserSettings>(settingsFile);
        Window = std::make_unique<TMainWindow>(*Store);
        auto questions = std::make_unique<TScriptedQuestions>();
        Questions = questions.get();
        Window->SetQuestions(std::move(questions));
        auto dialogs = std::make_unique<TScriptedDialogs>();
        Dialogs = dialogs.get();
        Window->SetFileDialogs(std::move(dialogs));
    }

    TWidgetTestApplication App;
    std::unique_ptr<Platform::TUserSettings> Store;
    std::unique_ptr<TMainWindow> Window;
    TScriptedQuestions* Questions = nullptr;
    TScriptedDialogs* Dialogs = nullptr;
};
