// Text colours under light and dark colour schemes: every colour a grid, header, list or note draws its
// text in reaches WCAG's 4.5:1 on the background it is drawn on, and the named colours stay where they
// already do.
#include "ui/schemeColors.h"
#include "engine/actionStrings.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/actionEditor.h"
#include "ui/actionListPanel.h"
#include "ui/expressionHighlighter.h"
#include "ui/listModels.h"
#include "ui/previewGrid.h"
#include "widgetTestApplication.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {
using SchemeColors::ContrastRatio;
using SchemeColors::MinimumContrast;
using SchemeColors::Readable;

TEST(SchemeColors, NamedColoursChangeOnlyWhereTheyAreHardToRead) {
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    const QColor navy(0, 0, 0x80);
    const QColor red(0xFF, 0, 0);
    const QColor white(Qt::white);
    const QColor darkBase(0x2A, 0x2A, 0x2A);
    // Navy reads well on white and stays as it is.
    EXPECT_EQ(Readable(navy, white), navy);
    // Pure red on white falls short of 4.5 (about 4.0): a little darker, still red, and only just enough.
    const QColor redOnWhite = Readable(red, white);
    EXPECT_GE(ContrastRatio(redOnWhite, white), MinimumContrast);
    EXPECT_LT(ContrastRatio(redOnWhite, white), MinimumContrast + 0.2);
    EXPECT_GT(redOnWhite.red(), 200);
    EXPECT_EQ(redOnWhite.green(), 0);
    // On a dark base navy turns into a light blue, not into white.
    const QColor navyOnDark = Readable(navy, darkBase);
    EXPECT_GE(ContrastRatio(navyOnDark, darkBase), MinimumContrast);
    EXPECT_GT(navyOnDark.blue(), navyOnDark.red());
    // A light tint stays on a light base and gives way to a dark one on a dark base.
    EXPECT_EQ(SchemeColors::Tint(QColor(196, 232, 255), white), QColor(196, 232, 255));
    EXPECT_TRUE(SchemeColors::IsDark(SchemeColors::Tint(QColor(196, 232, 255), darkBase)));
}

// A dark scheme as Fusion's users set it up, and Qt's own light one.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2A, 0x2A, 0x2A);
    const QColor text(0xEE, 0xEE, 0xEE);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, QColor(0x5D, 0xAD, 0xF0));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return p;
}

struct TScheme {
    const char* Name;
    bool Dark;
};

class SchemeViews : public ::testing::TestWithParam<TScheme>,
                    protected TTempFolder,
                    protected TScriptedWindow {
protected:
    void SetUp() override {
        QApplication::setPalette(GetParam().Dark ? DarkPalette() : QApplication::style()->standardPalette());
        CreateWindow(Path("settings.ini"));
    }

    // Each cell's text colour against its background, and each header caption against the header.
    void ExpectReadable(const QAbstractItemModel& model, const QString& view) {
        const QPalette palette = QApplication::palette();
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                const QVariant fore = index.data(Qt::ForegroundRole);
                const QVariant back = index.data(Qt::BackgroundRole);
                const QColor text =
                    fore.isValid() ? fore.value<QBrush>().color() : palette.color(QPalette::Text);
                const QColor ground =
                    back.isValid() ? back.value<QBrush>().color() : palette.color(QPalette::Base);
                ExpectReadable(text, ground,
                               QStringLiteral("%1 row %2 column %3").arg(view).arg(row).arg(column));
            }
        }
        for (int column = 0; column < model.columnCount(); ++column) {
            const QVariant fore = model.headerData(column, Qt::Horizontal, Qt::ForegroundRole);
            const QColor text =
                fore.isValid() ? fore.value<QBrush>().color() : palette.color(QPalette::ButtonText);
            ExpectReadable(text, palette.color(QPalette::Button),
                           QStringLiteral("%1 header %2").arg(view).arg(column));
        }
    }

    void ExpectReadable(const QColor& text, const QColor& ground, const QString& what) {
        ++Checked;
        EXPECT_GE(ContrastRatio(text, ground), MinimumContrast)
            << GetParam().Name << ": " << what.toStdString() << " " << text.name().toStdString() << " on "
            << ground.name().toStdString();
    }

    // Keeps a picture of what was checked where a person wants to look at it.
    void Keep(QWidget& widget, const QString& name) {
        const QString folder = qEnvironmentVariable("TOBRIX_TEST_PICTURES");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            widget.grab().save(folder + u'/' + name + u'-' + QString::fromLatin1(GetParam().Name) + ".png");
    }

    int Checked = 0;
};

TEST_P(SchemeViews, EveryTextColourReadsOnItsBackground) {
    // The preview table with a file row, an action and an error.
    TPreviewTableModel preview;
    preview.Append({{"1", "/photos/IMG_0001.jpg", "", "", "File already exists."},
                    {"", "", "ADD_PREFIX:n_;", "n_IMG_0001.jpg", ""},
                    {"", "", "CUT_SUFFIX:x;", "???", "'x' is not a valid integer value"}});
    QTableView grid;
    grid.setModel(&preview);
    SetUpPreviewGrid(&grid);
    grid.resize(700, 160);
    ExpectReadable(preview, "preview grid");
    Keep(grid, "preview-grid");

    // The action lists with a preview that works and one that fails, and the file grids' headers.
    Window->Project().SetActions({"ADD_PREFIX:x_;", "CUT_SUFFIX:oops;"});
    Window->FilenameActions().ReloadActionGrid();
    Window->Project().SetFiles({Write("a.txt")});
    for (const char* name : {"LstAction", "LstExtAction", "ProjectFileList", "FileListBox"}) {
        auto* view = Window->findChild<QTableView*>(QString::fromLatin1(name));
        ASSERT_NE(view, nullptr) << name;
        ExpectReadable(*view->model(), QString::fromLatin1(name));
    }
    Window->resize(960, 700);
    Window->ShowPage(TPage::Actions);
    Keep(*Window, "actions-page");

    // Every label of the window and of the action editor (the grey hints and the silent mode note among them)
    // on its background.
    TActionEditorServices services;
    services.Project = &Window->Project();
    services.Locale = TLocaleInfo::Fixed();
    services.Questions = [this]() -> IWindowQuestions& { return *Questions; };
    TActionEditor editor(services, nullptr);
    editor.Prepare(TActionKind::UseNumericSchema, true);
    QList<QLabel*> labels = Window->findChildren<QLabel*>();
    labels += editor.findChildren<QLabel*>();
    ASSERT_NE(Window->findChild<QLabel*>("LblSilentNote"), nullptr);
    // A disabled label may be faint, as WCAG allows for what cannot be used.
    for (const QLabel* label : labels) {
        if (label->isEnabled())
            ExpectReadable(label->palette().color(QPalette::WindowText),
                           label->palette().color(QPalette::Window), "label " + label->text());
    }

    // A custom rule's strings, numbers and comments on the editor's base.
    QTextDocument rule("'a' + 12 {c}");
    TExpressionHighlighter highlighter(&rule);
    for (const QTextLayout::FormatRange& range : rule.firstBlock().layout()->formats()) {
        if (range.format.hasProperty(QTextFormat::ForegroundBrush))
            ExpectReadable(range.format.foreground().color(), QApplication::palette().color(QPalette::Base),
                           QStringLiteral("rule text at %1").arg(range.start));
    }
    // Each view above gave colours to check.
    EXPECT_GT(Checked, 40);
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, SchemeViews,
                         ::testing::Values(TScheme{"light", false}, TScheme{"dark", true}),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace
