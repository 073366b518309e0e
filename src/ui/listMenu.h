// The context menu `PopList` that the main window's grids and list boxes share (open, copy, save, export,
// print), and the same commands for the project list's tool bar (BtnCopy, BtnExport, BtnPrint).
//
// Attaching a view is one call:
//
//     FListMenu->Attach(FPreviewGrid, {.Fields = Export::PreviewFields(), .FileOfRow = ...});  // a grid
//     FListMenu->Attach(FLogList, {.SaveSuffix = ListStrings::SuffixLog});                     // a list box
//
// A source with export fields is a grid (Open, Copy All/Selected, Export, Print); one without is a list box
// (Copy, Save...). The menu reads a grid's cells from its model: the raw text under Qt::EditRole (sizes in
// bytes, not as drawn), else the shown text. A grid whose model keeps typed cells gives `Table` instead.
// The tool bar's buttons call CopyAll(view), Export(view, format) (or take ExportMenu(view) as drop-down)
// and Print(view).
#pragma once

#include "export/clipboardText.h"
#include "export/exportFormat.h"
#include "export/exportTable.h"
#include "export/listLines.h"
#include "platform/localeInfo.h"

#include <QAbstractItemView>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class IFileDialogs;
class IWindowQuestions;
class QAction;
class QMenu;
class QPrinter;
class QWidget;

// What the menu needs to know of a view besides the view itself.
struct TListSource {
    // A grid's export fields, column i feeding field i; none for a list box.
    TExportFields Fields{};
    // A list box: what Save appends to the project's name for the proposed file name ("_Log").
    QString SaveSuffix{};
    // The file a row stands for, which Open opens; unset or empty: the row has none.
    std::function<QString(int row)> FileOfRow{};
    // The table an export writes; unset: the model's cells read as `Fields` (throws ETobrixError).
    std::function<TExportTable(const TLocaleInfo& locale)> Table{};
    // Whether the grid holds no data; unset: when its model has no rows.
    std::function<bool()> IsEmpty{};
};

class TListMenu : public QObject {
    Q_OBJECT
public:
    // What the menu needs of the window. Questions and Dialogs are asked for each time: tests replace them.
    struct TContext {
        std::function<IWindowQuestions&()> Questions;
        std::function<IFileDialogs&()> Dialogs;
        // The project's file name, empty for a new project: the proposed names of Save.
        std::function<QString()> ProjectFileName;
        // The print options as the user settings keep them between runs.
        std::function<Export::TPrintOptions()> LoadPrintOptions;
        std::function<void(const Export::TPrintOptions&)> StorePrintOptions;
        TLocaleInfo Locale = TLocaleInfo::FromSystem();
        std::function<void(const QString& topic)> ShowHelp;
    };

    TListMenu(TContext context, QWidget* window);
    ~TListMenu() override;

    // The view's context menu becomes PopList, acting on the view; the Menu key and Shift+F10 open it from
    // the keyboard. A view attached again takes the new source.
    void Attach(QAbstractItemView* view, TListSource source);
    // The menu's target when it opens on no attached view and the focus is not on a list box (the project's
    // file list).
    void SetDefaultTarget(QAbstractItemView* view) { FDefaultTarget = view; }

    QMenu* Menu() const { return FMenu; }
    // PopListPopup: chooses the target (the view the menu opened on; else the focused list box; else the
    // default target) and shows and enables the items for it. The target, or null.
    QAbstractItemView* PrepareFor(QAbstractItemView* openedOn);
    QAbstractItemView* Target() const { return FTarget; }

    // The commands. Each does nothing when the view is not attached or is of the other kind.
    void OpenCurrent(QAbstractItemView* view);
    void CopyAll(QAbstractItemView* view);
    void CopySelected(QAbstractItemView* view);
    void SaveLines(QAbstractItemView* view);
    void Export(QAbstractItemView* view, TExportFormat format);
    void Print(QAbstractItemView* view);
    // A menu of the six formats in the order of the context menu's items, exporting `view`: the drop-down of
    // BtnExport. Owned by `parent`.
    QMenu* ExportMenu(QAbstractItemView* view, QWidget* parent);

    // The desktop's default application for a file; tests keep files from being opened.
    std::function<void(const QString& path)> OpenDocument;
    // The print options dialog; false when cancelled. Tests answer it themselves.
    std::function<bool(Export::TPrintOptions& options)> AskPrintOptions;
    // The platform's print dialog; false when cancelled. Tests set up a PDF file instead.
    std::function<bool(QPrinter& printer)> ChoosePrinter;

private:
    bool IsGrid(QAbstractItemView* view) const;
    bool IsListBox(QAbstractItemView* view) const;
    bool IsEmpty(QAbstractItemView* view) const;
    const TListSource& SourceOf(QAbstractItemView* view) const { return *FSources.constFind(view); }
    QString CellText(QAbstractItemView* view, int row, int column) const;
    // The cells of a rectangle of the view's rows and columns, and the first column's texts.
    TStringMatrix Cells(QAbstractItemView* view, const TCellRect& rect) const;
    QStringList FirstColumn(QAbstractItemView* view) const;
    TExportTable TableOf(QAbstractItemView* view) const;
    // The save dialog, then the question about an existing file; empty when the user went back.
    QString AskFileName(const QString& filters, const QString& suffix, const QString& proposed);
    void ShowMenu(QAbstractItemView* view, const QPoint& position);
    QAction* AddExportItems(QMenu* menu, const std::function<QAbstractItemView*()>& target);

    TContext FContext;
    QWidget* FWindow;
    QMenu* FMenu = nullptr;
    QHash<QAbstractItemView*, TListSource> FSources;
    QPointer<QAbstractItemView> FTarget;
    QPointer<QAbstractItemView> FDefaultTarget;
    QAction* FOpen = nullptr;
    QAction* FOpenSeparator = nullptr;
    QAction* FCopyGrid = nullptr;
    QAction* FCopyList = nullptr;
    QAction* FSaveList = nullptr;
    QAction* FExportGrid = nullptr;
    QAction* FPrintGrid = nullptr;
};

// Prints lines in `font`, as many to a page as fit, each cut at the page's right edge.
void PrintTextLines(QPrinter& printer, const QStringList& lines, const QFont& font);
