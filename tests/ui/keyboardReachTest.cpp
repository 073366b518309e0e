// The main window from the keyboard alone: Tab reaches every control a user operates on each page, Ctrl+Tab
// leaves any of them for the next page, Alt and a letter opens each menu, the tool bar's commands are in the
// menus, and every control without a caption has a name a screen reader can say.
#include "platform/settingsKeys.h"
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/listMenu.h"
#include "ui/mainWindow.h"
#include "ui/runController.h"
#include "ui/selectFilesPage.h"
#include "ui/uiStrings.h"
#include "widgetTestApplication.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// A widget that a composite control holds for itself (a combo box's edit, a view's header or corner button,
// a tab bar's scroll arrows) or that sits in a tool bar, which keyboards reach through the menus instead.
bool InsideControl(const QWidget* widget) {
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
            qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QTabBar*>(parent) ||
            qobject_cast<const QToolBar*>(parent))
            return true;
    }
    return false;
}

bool IsOperable(const QWidget* widget) {
    if (qobject_cast<const QHeaderView*>(widget))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

// Radio buttons of one group are one stop of the Tab chain; the arrow keys choose among them.
bool SameRadioGroup(const QWidget* a, const QWidget* b) {
    const auto* first = qobject_cast<const QRadioButton*>(a);
    const auto* second = qobject_cast<const QRadioButton*>(b);
    return first && second && first->autoExclusive() && second->autoExclusive() &&
           first->parentWidget() == second->parentWidget();
}

// Its own name, or the text of a label that names it. Screen readers take a choice list's name from its
// current item and a grid's only from the grid, so those two need a name of their own.
QString NameOf(const QWidget* widget) {
    if (!widget->accessibleName().isEmpty() || qobject_cast<const QComboBox*>(widget) ||
        qobject_cast<const QAbstractItemView*>(widget))
        return widget->accessibleName();
    for (const QLabel* label : widget->window()->findChildren<QLabel*>()) {
        if (label->buddy() == widget)
            return label->text();
    }
    return {};
}

QString Describe(const QWidget* widget) {
    return QStringLiteral("%1 '%2' (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             widget->accessibleName());
}

class KeyboardReach : public ::testing::Test, protected TTempFolder, protected TScriptedWindow {
protected:
    void SetUp() override {
        // Real files in the folder panel and the project, actions in both lists, a target folder: the
        // controls that need something to work on are enabled.
        QStringList files;
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            files.append(Write(QStringLiteral("files/%1").arg(name)));
        {
            TTobrixProject project;
            project.SetFiles(files);
            project.SetActions({"ADD_PREFIX:x_;", "ADD_SUFFIX:_y;"});
            project.SetExtActions({"CHANGE_EXTENSION:md;"});
            project.SetTargetDir(Path("out"));
            project.SaveToFile(Path("p.tbx"));
        }
        {
            Platform::TUserSettings store(Path("settings.ini"));
            store.SetValue(SettingsKeys::KeySettings, SettingsKeys::ValueLastFolder, Path("files"));
        }
        CreateWindow(Path("settings.ini"));
        Window->OpenProject(Path("p.tbx"));
        Window->show();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Window->SelectFiles().IsScanning(); }, 10000));
        // Rows picked in the grids, as a user would first: the buttons that work on a selection are on.
        for (QAbstractItemView* view : Window->findChildren<QAbstractItemView*>()) {
            if (!qobject_cast<QHeaderView*>(view) && view->model() && view->model()->rowCount() > 0)
                view->setCurrentIndex(view->model()->index(0, 0));
        }
    }

    QWidget* Focused() { return QApplication::focusWidget(); }

    // The widgets the focus visits with `key` from the page's first control until it comes round again.
    QList<QWidget*> Walk(Qt::Key key) {
        QList<QWidget*> visited;
        for (int step = 0; step < 300 && Focused() && !visited.contains(Focused()); ++step) {
            visited.append(Focused());
            QTest::keyClick(Focused(), key);
        }
        return visited;
    }

    // The controls of the page shown that a user operates: visible and enabled.
    QList<QWidget*> OperableControls() {
        QList<QWidget*> controls;
        auto* pages = Window->findChild<QTabWidget*>("Pages");
        for (QWidget* widget : pages->currentWidget()->findChildren<QWidget*>()) {
            if (IsOperable(widget) && !InsideControl(widget) && widget->isVisible() && widget->isEnabled())
                controls.append(widget);
        }
        return controls;
    }
};

TEST_F(KeyboardReach, TabAndShiftTabReachEveryControlOfEveryPage) {
    auto* pages = Window->findChild<QTabWidget*>("Pages");
    for (const TPage page :
         {TPage::SelectFiles, TPage::Actions, TPage::Parameters, TPage::Preview, TPage::Execute}) {
        SCOPED_TRACE(pages->tabText(int(page)).toStdString());
        Window->ShowPage(page);
        const QList<QWidget*> controls = OperableControls();
        ASSERT_GE(controls.size(), 2);
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            controls.first()->setFocus();
            const QList<QWidget*> visited = Walk(key);
            for (QWidget* control : controls) {
                const bool reached = std::any_of(visited.cbegin(), visited.cend(), [control](QWidget* w) {
                    return w == control || control->isAncestorOf(w) || SameRadioGroup(w, control);
                });
                EXPECT_TRUE(reached) << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab") << " misses "
                                     << Describe(control).toStdString();
            }
        }
        // From any control Ctrl+Tab goes on to the next page and Ctrl+Shift+Tab back.
        const TPage next = TPage((int(page) + 1) % pages->count());
        for (QWidget* control : controls) {
            control->setFocus();
            QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(Window->CurrentPage(), next) << "Ctrl+Tab from " << Describe(control).toStdString();
            QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(Window->CurrentPage(), page)
                << "Ctrl+Shift+Tab back to " << Describe(control).toStdString();
            Window->ShowPage(page);
        }
    }
}

TEST_F(KeyboardReach, EnterPressesTheFocusedButtonAsSpaceDoes) {
    // A tool button: Remove all asks its question.
    Window->ShowPage(TPage::Actions);
    auto* removeAll = Window->findChild<QToolButton*>("BtnRemoveAllActions");
    removeAll->setFocus();
    QTest::keyClick(removeAll, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Questions->Asked.empty(); }, 2000));
    EXPECT_EQ(Questions->Texts(), QStringList{"Remove all actions from the list?"});
    // A push button: the test run.
    Window->ShowPage(TPage::Preview);
    QSignalSpy finished(&Window->Runs(), &TRunController::RunFinished);
    Window->TestRunButton()->setFocus();
    QTest::keyClick(Window->TestRunButton(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(finished.wait(20000));
    EXPECT_EQ(Window->PreviewGrid()->model()->rowCount(), 12);
}

TEST_F(KeyboardReach, ShiftF10OpensTheListsMenu) {
    auto* files = Window->findChild<QAbstractItemView*>("ProjectFileList");
    files->setFocus();
    QTest::keyClick(files, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Window->ListMenu().Menu()->isVisible(); }, 2000));
    Window->ListMenu().Menu()->close();
}

TEST_F(KeyboardReach, AltAndALetterOpensEachMenuAndTheLettersDoNotRepeat) {
    QList<QMenu*> menus;
    QStringList letters;
    for (QAction* action : Window->menuBar()->actions()) {
        if (QMenu* menu = action->menu()) {
            menus.append(menu);
            letters.append(QKeySequence::mnemonic(action->text()).toString());
        }
    }
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(QSet<QString>(letters.cbegin(), letters.cend()).size(), letters.size())
        << letters.join(' ').toStdString();
    for (int i = 0; i < menus.size(); ++i) {
        SCOPED_TRACE(letters.at(i).toStdString());
        const QKeySequence key = QKeySequence::mnemonic(menus.at(i)->menuAction()->text());
        ASSERT_FALSE(key.isEmpty());
        QTest::keyClick(Focused(), Qt::Key(key[0].key()), key[0].keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return menus.at(i)->isVisible(); }, 2000));
        menus.at(i)->close();
        // Within a menu too, no two items share a letter (Undo and Redo have keys instead).
        QStringList items;
        for (QAction* item : menus.at(i)->actions()) {
            const QString letter = QKeySequence::mnemonic(item->text()).toString();
            if (!letter.isEmpty())
                items.append(letter);
        }
        EXPECT_EQ(QSet<QString>(items.cbegin(), items.cend()).size(), items.size())
            << items.join(' ').toStdString();
    }
}

TEST_F(KeyboardReach, ToolBarStaysOutOfTheTabChainAndItsCommandsAreInTheMenus) {
    QList<QAction*> inMenus;
    for (QMenu* menu : Window->menuBar()->findChildren<QMenu*>())
        inMenus.append(menu->actions());
    const QList<QToolBar*> bars = Window->findChildren<QToolBar*>();
    ASSERT_FALSE(bars.isEmpty());
    for (QToolBar* bar : bars) {
        // None of it takes the focus by Tab: the window starts, and Tab goes round, in the pages.
        for (QWidget* widget : bar->findChildren<QWidget*>())
            EXPECT_FALSE(widget->focusPolicy() & Qt::TabFocus) << Describe(widget).toStdString();
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (button->objectName().startsWith("qt_"))
                continue;
            QAction* action = button->defaultAction();
            ASSERT_NE(action, nullptr) << Describe(button).toStdString();
            EXPECT_TRUE(inMenus.contains(action)) << action->objectName().toStdString();
            // The drop-down of a button is a menu of the menu bar too.
            if (button->menu()) {
                EXPECT_TRUE(inMenus.contains(button->menu()->menuAction())) << Describe(button).toStdString();
            }
        }
    }
}

TEST_F(KeyboardReach, ControlsWithoutACaptionHaveANameOnEveryPage) {
    // Buttons with no caption, or one of signs only ("..."); edits, choice lists and grids.
    const QRegularExpression wordless(QStringLiteral("^[^\\w]*$"));
    int checked = 0;
    for (QWidget* widget : Window->findChildren<QWidget*>()) {
        if (widget->objectName().startsWith("qt_") || !IsOperable(widget) || InsideControl(widget))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && !wordless.match(button->text()).hasMatch())
            continue;
        ++checked;
        EXPECT_FALSE(NameOf(widget).trimmed().isEmpty()) << Describe(widget).toStdString();
    }
    EXPECT_GT(checked, 40);
    // Tool bar buttons are named too, though not in the Tab chain.
    for (QToolBar* bar : Window->findChildren<QToolBar*>()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(button->accessibleName().isEmpty()) << Describe(button).toStdString();
    }
}
} // namespace
