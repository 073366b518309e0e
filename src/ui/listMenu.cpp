// PopList and the list commands: the view's cells go to the core's writers; this file only collects them,
// asks for names and options, and hands the result to the clipboard, a file, the desktop or a printer.
#include "ui/listMenu.h"

#include "base/tobrixError.h"
#include "engine/commandLineStrings.h"
#include "engine/engineStrings.h"
#include "export/clipboardText.h"
#include "export/exportFile.h"
#include "platform/fileInfo.h"
#include "ui/fileDialogs.h"
#include "ui/listStrings.h"
#include "ui/printOptionsDialog.h"
#include "ui/uiStrings.h"
#include "ui/windowQuestions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QUrl>

using namespace ListStrings;

namespace {
// The export items in menu order, with the tag each carries.
struct TExportItem {
    const char* ObjectName;
    const TTranslatable* Caption;
    TExportFormat Format;
};
// This order is the order of the Export items in PopList and in ExportMenu alike; each action's
// data holds int(Format).
const TExportItem ExportItems[] = {
    {"NExportText", &MenuText, TExportFormat::Text}, {"NExportCSV", &MenuCsv, TExportFormat::Csv},
    {"NExportXLSX", &MenuXlsx, TExportFormat::Xlsx}, {"NExportHTML", &MenuHtml, TExportFormat::Html},
    {"NExportXML", &MenuXml, TExportFormat::Xml},    {"NExportSYLK", &MenuSylk, TExportFormat::Sylk},
    {"NExportJSON", &MenuJson, TExportFormat::Json},
};

// "Text files (*.txt)|*.txt" as QFileDialog takes it: the description, then its patterns in parentheses.
QString QtFilter(const QString& pair) {
    // Example: "Text files (*.txt)|*.txt;*.text" gives the description "Text files" (cut before
    // its own parenthesis) and the patterns "*.txt *.text", so the result is "Text files (*.txt
    // *.text)".
    const qsizetype bar = pair.indexOf(u'|');
    QString description = bar < 0 ? pair : pair.left(bar);
    const QString patterns = bar < 0 ? QString() : pair.mid(bar + 1);
    // Only an opening parenthesis after the first character cuts the description; one at position
    // 0 keeps it whole.
    if (const qsizetype open = description.indexOf(u'('); open > 0)
        description = description.left(open).trimmed();
    return description + QStringLiteral(" (") + QString(patterns).replace(u';', u' ') + u')';
}

QAction* AddItem(QMenu* menu, const QString& text, const char* objectName) {
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(objectName));
    return item;
}

void SetShown(QAction* item, bool shown, bool enabled) {
    item->setVisible(shown);
    // An item is enabled only when it is also shown, so a hidden item is never left enabled.
    item->setEnabled(shown && enabled);
}

// The export cells' font: the system's general font, as menus and lists draw.
TExportFont SystemFont() {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    TExportFont result;
    result.Family = font.family();
    // pointSize() is -1 for a font sized in pixels; 0 is passed on then.
    result.PointSize = font.pointSize() > 0 ? font.pointSize() : 0;
    // The mask drops the alpha byte and leaves 0xRRGGBB.
    result.Rgb = QApplication::palette().color(QPalette::Text).rgb() & 0xFFFFFF;
    result.Bold = font.bold();
    result.Italic = font.italic();
    result.Underline = font.underline();
    result.StrikeOut = font.strikeOut();
    return result;
}
} // namespace

TListMenu::TListMenu(TContext context, QWidget* window)
    : QObject(window)
    , FContext(std::move(context))
    , FWindow(window) {
    // The menu is parented to the window, which frees it.
    FMenu = new QMenu(window);
    FMenu->setObjectName(QStringLiteral("PopList"));
    FOpen = AddItem(FMenu, MenuOpen, "NOpenFile");
    QFont bold = FOpen->font();
    bold.setBold(true);
    // ShowMenu passes FOpen as the item to place under the cursor when it is visible.
    FOpen->setFont(bold); // the default item
    FOpenSeparator = FMenu->addSeparator();
    QMenu* copy = FMenu->addMenu(MenuCopy);
    copy->setObjectName(QStringLiteral("MnuCopyGrid"));
    FCopyGrid = copy->menuAction();
    FCopyGrid->setObjectName(QStringLiteral("NCopyGrid"));
    QAction* all = AddItem(copy, MenuCopyAll, "NCopyGridAll");
    all->setData(0);
    QAction* selected = AddItem(copy, MenuCopySelected, "NCopyGridSelected");
    selected->setData(1);
    FCopyList = AddItem(FMenu, MenuCopy, "NCopyList");
    FSaveList = AddItem(FMenu, MenuSave, "NSaveList");
    QMenu* exports = FMenu->addMenu(MenuExport);
    exports->setObjectName(QStringLiteral("MnuExportGrid"));
    FExportGrid = exports->menuAction();
    FExportGrid->setObjectName(QStringLiteral("NExportGrid"));
    // The export items ask for FTarget when triggered, not when built, so they act on the view the
    // last PrepareFor chose.
    AddExportItems(exports, [this] { return FTarget.data(); });
    FPrintGrid = AddItem(FMenu, MenuPrint, "NPrintGrid");

    // Every command receives FTarget, a QPointer: a view destroyed since the menu opened arrives
    // as null, and each command's IsGrid or IsListBox test then returns early.
    connect(FOpen, &QAction::triggered, this, [this] { OpenCurrent(FTarget); });
    connect(all, &QAction::triggered, this, [this] { CopyAll(FTarget); });
    connect(selected, &QAction::triggered, this, [this] { CopySelected(FTarget); });
    connect(FCopyList, &QAction::triggered, this, [this] { CopyAll(FTarget); });
    connect(FSaveList, &QAction::triggered, this, [this] { SaveLines(FTarget); });
    connect(FPrintGrid, &QAction::triggered, this, [this] { Print(FTarget); });

    OpenDocument = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // The caller's options are written only when the dialog is accepted; a cancel leaves them
    // unchanged and returns false.
    AskPrintOptions = [this](Export::TPrintOptions& options) {
        TPrintOptionsDialog dialog(FWindow);
        dialog.SetOptions(options);
        // The Help button does nothing when the context has no ShowHelp.
        dialog.OnHelp = [this] {
            if (FContext.ShowHelp)
                FContext.ShowHelp(TopicPrinting);
        };
        if (dialog.exec() != QDialog::Accepted)
            return false;
        options = dialog.Options();
        return true;
    };
    // QPrintDialog writes the user's choice of printer and its settings into `printer`.
    ChoosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, FWindow);
        return dialog.exec() == QDialog::Accepted;
    };
}

TListMenu::~TListMenu() = default;

// The first item added is returned; `target` is copied into each item's slot.
QAction* TListMenu::AddExportItems(QMenu* menu, const std::function<QAbstractItemView*()>& target) {
    QAction* first = nullptr;
    for (const TExportItem& item : ExportItems) {
        QAction* action = AddItem(menu, item.Caption->Text(), item.ObjectName);
        action->setData(int(item.Format));
        const TExportFormat format = item.Format;
        connect(action, &QAction::triggered, this, [this, target, format] { Export(target(), format); });
        if (!first)
            first = action;
    }
    return first;
}

void TListMenu::Attach(QAbstractItemView* view, TListSource source) {
    // Whether the view was attached is read before the insert: a second Attach only replaces the
    // source, since connecting again would open the menu twice and add a second Shift+F10
    // shortcut.
    const bool known = FSources.contains(view);
    FSources.insert(view, std::move(source));
    if (known)
        return;
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& position) {
        // A click on a row outside the selection makes it current first, so the menu acts on it.
        const QModelIndex index = view->indexAt(position);
        // A click on an empty area or on a selected row leaves the current row alone, so a
        // selection of several rows survives the right click.
        if (index.isValid() && view->selectionModel() && !view->selectionModel()->isSelected(index))
            view->setCurrentIndex(index);
        // The position arrives in viewport coordinates and the menu needs global ones.
        ShowMenu(view, view->viewport()->mapToGlobal(position));
    });
    // Removing the view when it is destroyed keeps a dead pointer out of FSources.
    connect(view, &QObject::destroyed, this, [this, view] { FSources.remove(view); });
    // Shift+F10 opens it as the Menu key does, for keyboards that lack that key; at the current row.
    auto* key =
        new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), view, nullptr, nullptr, Qt::WidgetShortcut);
    connect(key, &QShortcut::activated, this, [this, view] {
        const QRect current = view->visualRect(view->currentIndex());
        // With no current row the rectangle is invalid and the menu opens at the viewport's
        // top-left corner.
        ShowMenu(view, view->viewport()->mapToGlobal(current.isValid() ? current.center() : QPoint()));
    });
}

void TListMenu::ShowMenu(QAbstractItemView* view, const QPoint& position) {
    // When no target is found the menu is not shown at all; list boxes hide Open, so no item is
    // placed under the cursor for them.
    if (PrepareFor(view))
        FMenu->popup(position, FOpen->isVisible() ? FOpen : nullptr);
}

bool TListMenu::IsGrid(QAbstractItemView* view) const {
    const auto source = FSources.constFind(view);
    // A null or unattached view is neither a grid nor a list box, which is how every command turns
    // such a view away.
    return view && source != FSources.constEnd() && !source->Fields.isEmpty();
}

bool TListMenu::IsListBox(QAbstractItemView* view) const {
    const auto source = FSources.constFind(view);
    return view && source != FSources.constEnd() && source->Fields.isEmpty();
}

bool TListMenu::IsEmpty(QAbstractItemView* view) const {
    // The view must be attached: SourceOf dereferences the lookup unchecked, so callers test
    // IsGrid or IsListBox first.
    const TListSource& source = SourceOf(view);
    if (source.IsEmpty)
        return source.IsEmpty();
    // A view without a model counts as empty.
    return !view->model() || view->model()->rowCount() == 0;
}

QAbstractItemView* TListMenu::PrepareFor(QAbstractItemView* openedOn) {
    // A view the menu opened on that was never attached is passed over for the focus or the
    // default target.
    QAbstractItemView* target = FSources.contains(openedOn) ? openedOn : nullptr;
    if (!target) {
        auto* focused = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
        // The focused view is taken only when it is a list box; a focused grid falls through to
        // the default target, which may be null.
        target = IsListBox(focused) ? focused : FDefaultTarget.data();
    }
    FTarget = target;
    const bool grid = IsGrid(target);
    const bool listBox = IsListBox(target);
    // A view of neither kind is never filled, so every item it shows stays disabled.
    const bool filled = (grid || listBox) && !IsEmpty(target);
    bool canOpen = false;
    if (grid && filled) {
        const TListSource& source = SourceOf(target);
        const QModelIndex current = target->currentIndex();
        // Open needs all three: a FileOfRow callback, a current row, and a non-empty path for that
        // row.
        canOpen = source.FileOfRow && current.isValid() && !source.FileOfRow(current.row()).isEmpty();
    }
    // Open is there for every grid; it is off where the current row stands for no file.
    SetShown(FOpen, grid, filled && canOpen);
    // The separator follows Open, so both show only for grids.
    FOpenSeparator->setVisible(grid);
    SetShown(FCopyGrid, grid, filled);
    SetShown(FExportGrid, grid, filled);
    SetShown(FPrintGrid, grid, filled);
    SetShown(FCopyList, listBox, filled);
    SetShown(FSaveList, listBox, filled);
    return target;
}

QString TListMenu::CellText(QAbstractItemView* view, int row, int column) const {
    const QModelIndex index = view->model()->index(row, column);
    const QVariant raw = index.data(Qt::EditRole);
    // Only an invalid EditRole value falls back to the shown text; a valid but empty one is copied
    // as empty.
    return raw.isValid() ? raw.toString() : index.data(Qt::DisplayRole).toString();
}

void TListMenu::OpenCurrent(QAbstractItemView* view) {
    if (!IsGrid(view) || IsEmpty(view) || !view->currentIndex().isValid())
        return;
    const TListSource& source = SourceOf(view);
    // The path is asked for again at the click, not taken from PrepareFor, so a row changed
    // meanwhile is opened as it is now.
    const QString path = source.FileOfRow ? source.FileOfRow(view->currentIndex().row()) : QString();
    if (!path.isEmpty())
        OpenDocument(path);
}

void TListMenu::CopyAll(QAbstractItemView* view) {
    if ((!IsGrid(view) && !IsListBox(view)) || IsEmpty(view))
        return;
    // A list box copies only its first column, one line per row; a grid copies every row and
    // column.
    if (IsListBox(view)) {
        QApplication::clipboard()->setText(Export::ClipboardLines(FirstColumn(view)));
        return;
    }
    const QAbstractItemModel* model = view->model();
    // Example: a grid of 3 rows and 5 columns copies the rectangle rows 0 to 2, columns 0 to 4.
    QApplication::clipboard()->setText(
        Export::ClipboardText(Cells(view, {0, model->rowCount() - 1, 0, model->columnCount() - 1})));
}

void TListMenu::CopySelected(QAbstractItemView* view) {
    if (!IsGrid(view) || IsEmpty(view))
        return;
    // The rectangle around the selection; the current cell where nothing is selected.
    TCellRect rect;
    const QItemSelection selection =
        view->selectionModel() ? view->selectionModel()->selection() : QItemSelection();
    if (selection.isEmpty()) {
        const QModelIndex current = view->currentIndex();
        if (!current.isValid())
            return;
        rect = {current.row(), current.row(), current.column(), current.column()};
    } else {
        // Starting at INT_MAX and -1 lets the first range set every bound. Example: rows 2–3 ×
        // columns 0–1 and row 5 × columns 3–4 give rows 2–5 × columns 0–4, so the unselected cells
        // between the ranges are copied too.
        rect = {INT_MAX, -1, INT_MAX, -1};
        for (const QItemSelectionRange& range : selection) {
            rect.Top = std::min(rect.Top, range.top());
            rect.Bottom = std::max(rect.Bottom, range.bottom());
            rect.Left = std::min(rect.Left, range.left());
            rect.Right = std::max(rect.Right, range.right());
        }
    }
    QApplication::clipboard()->setText(Export::ClipboardText(Cells(view, rect)));
}

TStringMatrix TListMenu::Cells(QAbstractItemView* view, const TCellRect& rect) const {
    TStringMatrix rows;
    // An empty rectangle (Bottom below Top) reserves 0 rather than a negative count, and the loops
    // then add nothing.
    rows.reserve(std::max(0, rect.Bottom - rect.Top + 1));
    for (int row = rect.Top; row <= rect.Bottom; ++row) {
        QStringList cells;
        cells.reserve(std::max(0, rect.Right - rect.Left + 1));
        for (int column = rect.Left; column <= rect.Right; ++column)
            cells.append(CellText(view, row, column));
        rows.append(cells);
    }
    return rows;
}

QStringList TListMenu::FirstColumn(QAbstractItemView* view) const {
    QStringList lines;
    // Every row of the model is read, whatever the selection.
    const int rowCount = view->model()->rowCount();
    lines.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row)
        lines.append(CellText(view, row, 0));
    return lines;
}

QString TListMenu::AskFileName(const QString& filters, const QString& suffix, const QString& proposed) {
    const QString fileName = FContext.Dialogs().ListFileName(filters, suffix, proposed);
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return {};
    // The question comes only for a file that exists; any answer but Yes returns empty, as a
    // cancel does.
    if (Platform::FileExists(fileName) &&
        FContext.Questions().Ask(QMessageBox::Question, EngineStrings::MsgOverwrite.arg(fileName),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return {};
    return fileName;
}

void TListMenu::SaveLines(QAbstractItemView* view) {
    if (!IsListBox(view) || IsEmpty(view))
        return;
    const QString project = FContext.ProjectFileName ? FContext.ProjectFileName() : QString();
    // Example: a project saved as "/p/My.proj.tbx" with SaveSuffix "_Log" proposes "My.proj_Log",
    // since completeBaseName drops only the last suffix.
    const QString name =
        project.isEmpty() ? CommandLineStrings::NewProject.Text() : QFileInfo(project).completeBaseName();
    const QString fileName = AskFileName(UiStrings::FilterTextFiles.Text() + QStringLiteral(";;") +
                                             UiStrings::FilterAllFiles.Text(),
                                         UiStrings::TextSuffix, name + SourceOf(view).SaveSuffix);
    if (fileName.isEmpty())
        return;
    // A failed write is shown in a message box and does not leave this method.
    try {
        Export::SaveLinesToFile(FirstColumn(view), fileName);
    } catch (const ETobrixError& error) {
        FContext.Questions().ShowError(error.Message());
    }
}

TExportTable TListMenu::TableOf(QAbstractItemView* view) const {
    const TListSource& source = SourceOf(view);
    // A source's own typed table wins; otherwise the cells are read as text.
    if (source.Table)
        return source.Table(FContext.Locale);
    const TStringMatrix rows =
        IsEmpty(view) ? TStringMatrix()
                      : Cells(view, {0, view->model()->rowCount() - 1, 0, int(source.Fields.size()) - 1});
    return Export::TableOfTexts(source.Fields, rows, FContext.Locale);
}

void TListMenu::Export(QAbstractItemView* view, TExportFormat format) {
    // Export does not test for emptiness: an empty grid still gets the dialog and is written with
    // no rows.
    if (!IsGrid(view))
        return;
    const QString fileName =
        AskFileName(QtFilter(Export::DialogFilter(format)), Export::DefaultExtension(format), QString());
    if (fileName.isEmpty())
        return;
    // Both paths restore the cursor, the error path before its message box so the box does not
    // show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TExportOptions options;
        options.Locale = FContext.Locale;
        options.Font = SystemFont();
        Export::ExportToFile(TableOf(view), fileName, format, options);
    } catch (const ETobrixError& error) {
        QApplication::restoreOverrideCursor();
        FContext.Questions().ShowError(error.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    // Only an export that did not throw is opened.
    OpenDocument(fileName);
}

QMenu* TListMenu::ExportMenu(QAbstractItemView* view, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopExport"));
    // The drop-down holds the view as a QPointer, so if it outlives the view it passes null and
    // Export returns at IsGrid.
    QPointer<QAbstractItemView> target(view);
    AddExportItems(menu, [target] { return target.data(); });
    return menu;
}

void TListMenu::Print(QAbstractItemView* view) {
    if (!IsGrid(view) || IsEmpty(view))
        return;
    Export::TPrintOptions options =
        FContext.LoadPrintOptions ? FContext.LoadPrintOptions() : Export::TPrintOptions();
    // The options are stored as soon as they are accepted, before the printer is chosen, so
    // cancelling the print dialog still keeps them.
    if (!AskPrintOptions(options))
        return;
    if (FContext.StorePrintOptions)
        FContext.StorePrintOptions(options);
    // Only the first column is printed, shaped into lines by PrintLines.
    const QStringList cells = FirstColumn(view);
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(printer))
        return;
    PrintTextLines(printer, Export::PrintLines(cells, options), FWindow->font());
}

void PrintTextLines(QPrinter& printer, const QStringList& lines, const QFont& font) {
    QPainter painter;
    // When the painter cannot start on the printer, nothing is printed.
    if (!painter.begin(&printer))
        return;
    // The font is resolved again for the printer as paint device, so it keeps its point size at
    // the printer's resolution.
    painter.setFont(QFont(font, painter.device()));
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect page = painter.viewport();
    const int lineHeight = metrics.lineSpacing();
    int top = 0;
    for (const QString& line : lines) {
        // A new page starts only after a line has been drawn, so a line taller than the page still
        // prints alone rather than pushing empty pages. Example: page height 1000 and line height
        // 50 give 20 lines a page; the 21st has top 1000, and 1050 > 1000 turns the page.
        if (top > 0 && top + lineHeight > page.height()) {
            printer.newPage();
            top = 0;
        }
        // The rectangle is one page wide, so longer text is cut at the right edge.
        painter.drawText(QRect(0, top, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += lineHeight;
    }
    painter.end();
}
