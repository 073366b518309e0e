// What the expression builder offers and how it inserts: the items of its lists, the ready-made
// expressions, the rule for the blank and the caret of an insertion, and expression files.
#pragma once

#include "platform/codePage.h"

#include <QString>
#include <QStringList>

// Placeholders and functions offered for insertion, in list order.
QStringList ExpressionFunctionItems();
// Operators offered for insertion, in list order.
QStringList ExpressionOperatorItems();
// The words and operators the editor shows in bold (compared without regard to letter case).
QStringList ExpressionKeywords();

enum class TPredefinedExpression {
    FileCreatedDate,
    FileFolder,
    FileLastModifiedDate,
    FileNumber,
    FileSizeKb,
    PhotoDateTaken,
    PhotoCameraModel,
    MediaDateTaken,
    PdfTitle,
};
inline constexpr int PredefinedExpressionCount = 9;

// The ready-made expression, with "%DATE_FORMAT%" replaced by `shortDatePattern`.
QString PredefinedExpressionText(TPredefinedExpression item, const QString& shortDatePattern);
// The short date pattern with its '/' written as the date separator itself; later insertions use this form.
QString DatePatternWithSeparator(const QString& shortDatePattern, QChar dateSeparator);

// An item inserted into the editor: the text that replaces the selection (a blank in front where it would
// otherwise run into the word before it), and where the caret goes in it (-1: after it).
struct TExpressionInsertion {
    QString Text;
    int CaretInText = -1;

    bool operator==(const TExpressionInsertion&) const = default;
};
// `at` is where the insertion starts (the caret, or the start of the selection it replaces).
TExpressionInsertion PrepareExpressionInsertion(const QString& editorText, int at, const QString& item);

// The text with trailing characters of code 32 or less removed, and leading ones too when asked.
QString TrimExpressionResult(const QString& text, bool trimStart);

// Reads an expression file: a byte-order mark decides, else UTF-8 when the bytes are valid UTF-8, else the
// legacy code page; line breaks come back as LF. Throws ETobrixError when the file cannot be read.
QString LoadExpressionFile(const QString& path, TLegacyCodePage codePage);
// Writes UTF-8 with a byte-order mark, each line ended by LF; the file is replaced only once fully written.
// Throws ETobrixError naming the file when it cannot be written.
void SaveExpressionFile(const QString& path, const QString& text);
