// Under the Ukrainian translation no page or dialog shows a text in English: every caption, hint, accessible
// name, menu, list item and column header differs from the one shown without a translation, but for names
// that are the same in every language.
#include "platform/uiLanguage.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/aboutBox.h"
#include "ui/actionEditor.h"
#include "ui/expressionBuilder.h"
#include "ui/findDialog.h"
#include "ui/optionsDialog.h"
#include "ui/positionDialog.h"
#include "ui/previewWindow.h"
#include "ui/printOptionsDialog.h"
#include "ui/progressWindow.h"
#include "widgetTestApplication.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {
// Names that each language writes alike: the program's, the formats', each language's own name, and "OK" as
// Qt's own Ukrainian buttons spell it.
const QStringList SameInEveryLanguage{
    "Tobrix", "English", QString::fromUtf8("Українська"), "CSV", "XLSX", "HTML", "XML", "SYLK", "f(x)", "OK"};

struct TShownText {
    QString Where;
    QString Text;
};

class TShownTexts {
public:
    void Add(const QObject* owner, const char* what, const QString& text) {
        if (!text.isEmpty())
            Texts.append({QString::fromLatin1(owner->metaObject()->className()) + u'#' + owner->objectName() +
                              u' ' + QString::fromLatin1(what),
                          text});
    }

    void AddAction(const QAction* action) {
        Add(action, "text", action->text());
        if (action->toolTip() != QString(action->text()).remove(u'&'))
            Add(action, "tool tip", action->toolTip());
        Add(action, "status tip", action->statusTip());
    }

    void AddItems(const QAbstractItemView* view) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        for (int column = 0; column < model->columnCount(); ++column) {
            Add(view, "header", model->headerData(column, Qt::Horizontal).toString());
            Add(view, "header tip", model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString());
        }
        for (int row = 0; row < model->rowCount(); ++row)
            Add(view, "item", model->index(row, 0).data().toString());
    }

    // Everything a person may read in `root` and its children, in the order they were made.
    void AddWindow(QWidget* root) {
        QList<QWidget*> widgets{root};
        widgets += root->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            if (widget->isWindow())
                Add(widget, "title", widget->windowTitle());
            Add(widget, "tool tip", widget->toolTip());
            Add(widget, "accessible name", widget->accessibleName());
            Add(widget, "accessible description", widget->accessibleDescription());
            Add(widget, "status tip", widget->statusTip());
            if (auto* label = qobject_cast<QLabel*>(widget))
                Add(label, "text", label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                Add(button, "text", button->text());
            if (auto* group = qobject_cast<QGroupBox*>(widget))
                Add(group, "title", group->title());
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                Add(edit, "placeholder", edit->placeholderText());
            if (auto* menu = qobject_cast<QMenu*>(widget))
                Add(menu, "title", menu->title());
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                for (int i = 0; i < combo->count(); ++i)
                    Add(combo, "item", combo->itemText(i));
            }
            if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    Add(tabs, "tab", tabs->tabText(i));
                    Add(tabs, "tab tip", tabs->tabToolTip(i));
                }
            }
            if (auto* view = qobject_cast<QAbstractItemView*>(widget))
                AddItems(view);
            for (const QAction* action : widget->actions())
                AddAction(action);
        }
    }

    QList<TShownText> Texts;
};

// Installs the program's and Qt's Ukrainian translations as the program does, for as long as it lives.
class TUkrainian {
public:
    TUkrainian() {
        for (const QString& folder : Platform::TranslationFolders()) {
            if (FProgram.load(QStringLiteral("tobrix_uk"), folder))
                break;
        }
        EXPECT_FALSE(FProgram.isEmpty())
            << "no tobrix_uk.qm in " << Platform::TranslationFolders().join(", ").toStdString();
        QCoreApplication::installTranslator(&FProgram);
        if (FQt.load(QStringLiteral("qtbase_uk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&FQt);
    }
    ~TUkrainian() {
        QCoreApplication::removeTranslator(&FProgram);
        QCoreApplication::removeTranslator(&FQt);
    }

private:
    QTranslator FProgram;
    QTranslator FQt;
};

// Lists the texts of every page and dialog: the main window with its pages, menus and tool bar, and each
// dialog it opens.
TShownTexts EveryWindow(bool ukrainian) {
    TShownTexts shown;
    TTempFolder folder;
    TScriptedWindow main;
    std::optional<TUkrainian> translation;
    if (ukrainian)
        translation.emplace();
    main.CreateWindow(folder.Path("settings.ini"));
    shown.AddWindow(main.Window.get());

    TOptionsDialog options;
    shown.AddWindow(&options);
    TFindDialog find;
    shown.AddWindow(&find);
    TPositionDialog position(9);
    shown.AddWindow(&position);
    TPrintOptionsDialog print;
    shown.AddWindow(&print);
    TRunProgressWindow run(nullptr);
    shown.AddWindow(&run);
    TScanProgressWindow scan(nullptr);
    shown.AddWindow(&scan);

    TTobrixProject project;
    TScriptedQuestions questions;
    TActionEditorServices services;
    services.Project = &project;
    services.Locale = TLocaleInfo::Fixed();
    services.Questions = [&questions]() -> IWindowQuestions& { return questions; };
    TActionEditor editor(services, nullptr);
    editor.Prepare(TActionKind::UseNumericSchema, true);
    shown.AddWindow(&editor);
    TPreviewWindow preview(project, TLocaleInfo::Fixed(), nullptr);
    shown.AddWindow(&preview);
    TExpressionBuilderContext context;
    context.Locale = TLocaleInfo::Fixed();
    context.Questions = &questions;
    TExpressionBuilder builder(context, nullptr);
    shown.AddWindow(&builder);

    QTimer::singleShot(0, [&shown] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about)
            return;
        shown.AddWindow(about);
        about->close();
    });
    ShowAboutBox(nullptr);
    return shown;
}

// Texts of a few letters or more, but for the fixed names and the expression language's own words (function
// names with their arguments, operators, placeholders), in which a rule is written whatever the language
// shown.
bool NeedsTranslation(const QString& text) {
    const QString plain = QString(text).remove(u'&').trimmed();
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2}"));
    static const QRegularExpression expressionWord(
        QStringLiteral("^([a-z0-9_]+(\\(.*\\))?|[A-Z]+|<[A-Z0-9_]+>)$"));
    return plain.contains(letters) && !SameInEveryLanguage.contains(plain) &&
           !expressionWord.match(plain).hasMatch();
}
} // namespace

TEST(TranslatedWindow, NoPageOrDialogShowsEnglishUnderUkrainian) {
    const QList<TShownText> english = EveryWindow(false).Texts;
    const QList<TShownText> ukrainian = EveryWindow(true).Texts;
    ASSERT_GT(english.size(), 200);
    ASSERT_EQ(english.size(), ukrainian.size()) << "the translated windows show other widgets";
    QStringList untranslated;
    for (qsizetype i = 0; i < english.size(); ++i) {
        ASSERT_EQ(english[i].Where, ukrainian[i].Where);
        if (english[i].Text == ukrainian[i].Text && NeedsTranslation(english[i].Text))
            untranslated.append(english[i].Where + QStringLiteral(": \"") + english[i].Text + u'"');
    }
    untranslated.removeDuplicates();
    EXPECT_TRUE(untranslated.isEmpty()) << "Shown in English:\n" << untranslated.join(u'\n').toStdString();
}
