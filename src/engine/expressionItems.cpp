// The expression builder's items and insertion rules, and reading and writing expression files.
#include "engine/expressionItems.h"

#include "base/tobrixError.h"
#include "calc/calcStrings.h"
#include "engine/engineStrings.h"
#include "platform/fileOpen.h"
#include "platform/textFile.h"

#include <QSaveFile>

// Placeholders come first, then the MP3 tag placeholders, then the functions with their argument
// names in alphabetical order. PrepareExpressionInsertion places the caret after the first '(' of
// an item; items without one, such as "date", get no caret position.
QStringList ExpressionFunctionItems() {
    return {EngineStrings::PhCurrentName,
            EngineStrings::PhFilePath,
            EngineStrings::PhFileNo,
            EngineStrings::PhInitialName,
            QStringLiteral("<MP3TAG_ALBUM>"),
            QStringLiteral("<MP3TAG_ARTIST>"),
            QStringLiteral("<MP3TAG_COMMENT>"),
            QStringLiteral("<MP3TAG_COMPOSER>"),
            QStringLiteral("<MP3TAG_COPYRIGHT>"),
            QStringLiteral("<MP3TAG_ENCODER>"),
            QStringLiteral("<MP3TAG_GENRE>"),
            QStringLiteral("<MP3TAG_TITLE>"),
            QStringLiteral("<MP3TAG_TRACK>"),
            QStringLiteral("<MP3TAG_URL>"),
            QStringLiteral("<MP3TAG_YEAR>"),
            QStringLiteral("abs(x)"),
            QStringLiteral("add_date_time(x, y)"),
            QStringLiteral("atan(x)"),
            QStringLiteral("capitalize(Str)"),
            QStringLiteral("compare_date_time(Date1, Date2)"),
            QStringLiteral("concat(Str1, Str2)"),
            QStringLiteral("cos(x)"),
            QStringLiteral("csv_lookup(CsvFile, Key, Column)"),
            QStringLiteral("date"),
            QStringLiteral("date_taken(FileName)"),
            QStringLiteral("date_time_diff(Date1, Date2)"),
            QStringLiteral("digits_only(Str)"),
            QStringLiteral("dir_exists(DirName)"),
            QStringLiteral("doc_value(FileName, Key)"),
            QStringLiteral("exif_date_time(FileName)"),
            QStringLiteral("exif_value(FileName, Key)"),
            QStringLiteral("exp(x)"),
            QStringLiteral("extract_file_dir(FileName)"),
            QStringLiteral("extract_file_ext(FileName)"),
            QStringLiteral("extract_file_name(FileName)"),
            QStringLiteral("extract_file_path(FileName)"),
            QStringLiteral("extract_file_text(FileName)"),
            QStringLiteral("file_created(FileName)"),
            QStringLiteral("file_exists(FileName)"),
            QStringLiteral("file_hash(FileName, Algorithm)"),
            QStringLiteral("file_last_accessed(FileName)"),
            QStringLiteral("file_last_modified(FileName)"),
            QStringLiteral("file_size(FileName)"),
            QStringLiteral("file_version(FileName)"),
            QStringLiteral("format_date_time(x, Mask)"),
            QStringLiteral("format_float(x, Mask)"),
            QStringLiteral("frac(x)"),
            QStringLiteral("iif(Condition, x, y)"),
            QStringLiteral("int(x)"),
            QStringLiteral("length(Str)"),
            QStringLiteral("ln(x)"),
            QStringLiteral("lower(Str)"),
            QStringLiteral("lpad(Str, Count, Char)"),
            QStringLiteral("media_value(FileName, Key)"),
            QStringLiteral("normalize(Str, Form)"),
            QStringLiteral("number_to_words(x, Language, Options)"),
            QStringLiteral("ordinal_number(x, Language, Case, Gender)"),
            QStringLiteral("pos(SubStr, Str)"),
            QStringLiteral("power(x, y)"),
            QStringLiteral("pretty(Str)"),
            QStringLiteral("quantitative_numeral(x, Language, Case, Gender)"),
            QStringLiteral("regex_extract(Str, Pattern, Group)"),
            QStringLiteral("regex_match(Str, Pattern)"),
            QStringLiteral("regex_replace(Str, Pattern, Replacement)"),
            QStringLiteral("remove_digits(Str)"),
            QStringLiteral("round(x)"),
            QStringLiteral("rpad(Str, Count, Char)"),
            QStringLiteral("safe_name(Str, Target)"),
            QStringLiteral("sin(x)"),
            QStringLiteral("sqrt(x)"),
            QStringLiteral("string_replace(Str, SubStr, NewSubStr)"),
            QStringLiteral("substr(Str, Index, Count)"),
            QStringLiteral("substr_count(Str, SubStr)"),
            QStringLiteral("tan(x)"),
            QStringLiteral("time"),
            QStringLiteral("to_number(x)"),
            QStringLiteral("to_string(x)"),
            QStringLiteral("trim(Str)"),
            QStringLiteral("trim_left(Str)"),
            QStringLiteral("trim_right(Str)"),
            QStringLiteral("upper(Str)")};
}

// The items are split at commas, so no operator may contain one.
QStringList ExpressionOperatorItems() {
    return QStringLiteral("-,(,),*,/,+,<,<=,<>,=,>,>=,AND,DIV,MOD,NOT,OR,XOR").split(u',');
}

// SkipEmptyParts drops the empty pieces that doubled or trailing commas in the joined lists would
// leave.
QStringList ExpressionKeywords() {
    // The calculator's own operators and functions, so that a function added there is coloured here too.
    return QString(CalcStrings::Operators + CalcStrings::BuiltInFunctionNames)
        .split(u',', Qt::SkipEmptyParts);
}

// Each case picks a template. The date pattern is put in for %DATE_FORMAT% after the switch, and
// templates without that placeholder pass through unchanged. An item outside the cases leaves the
// text empty, so the result is empty.
QString PredefinedExpressionText(TPredefinedExpression item, const QString& shortDatePattern) {
    QString text;
    switch (item) {
    case TPredefinedExpression::FileCreatedDate:
        text = QStringLiteral("format_date_time(file_created(<FILE_PATH>), '%DATE_FORMAT%')");
        break;
    case TPredefinedExpression::FileFolder:
        text = QStringLiteral("extract_file_dir(<FILE_PATH>)");
        break;
    case TPredefinedExpression::FileLastModifiedDate:
        text = QStringLiteral("format_date_time(file_last_modified(<FILE_PATH>), '%DATE_FORMAT%')");
        break;
    case TPredefinedExpression::FileNumber:
        text = EngineStrings::PhFileNo;
        break;
    // The byte count is divided by 1024 before rounding: 1536 bytes gives round(1.5).
    case TPredefinedExpression::FileSizeKb:
        text = QStringLiteral("round(file_size(<FILE_PATH>) / 1024)");
        break;
    case TPredefinedExpression::PhotoDateTaken:
        text = QStringLiteral("format_date_time(exif_date_time(<FILE_PATH>), '%DATE_FORMAT%')");
        break;
    case TPredefinedExpression::PhotoCameraModel:
        text = QStringLiteral("exif_value(<FILE_PATH>, 'Exif.Image.Model')");
        break;
    case TPredefinedExpression::MediaDateTaken:
        text = QStringLiteral("format_date_time(date_taken(<FILE_PATH>), '%DATE_FORMAT%')");
        break;
    case TPredefinedExpression::PdfTitle:
        text = QStringLiteral("doc_value(<FILE_PATH>, 'Title')");
        break;
    }
    return text.replace(QStringLiteral("%DATE_FORMAT%"), shortDatePattern);
}

// Every '/' becomes the separator: "dd/MM/yyyy" with '.' gives "dd.MM.yyyy".
QString DatePatternWithSeparator(const QString& shortDatePattern, QChar dateSeparator) {
    QString pattern = shortDatePattern;
    return pattern.replace(u'/', dateSeparator);
}

// The trailing characters up to code 32 are cut from a copy, which is used only to decide on a
// leading space; the editor text itself is not changed.
TExpressionInsertion PrepareExpressionInsertion(const QString& editorText, int at, const QString& item) {
    TExpressionInsertion insertion{item, -1};
    QString trimmed = editorText;
    while (!trimmed.isEmpty() && trimmed.back().unicode() <= 32)
        trimmed.chop(1);
    // A negative position counts as 0.
    const int p = qMax(0, at);
    // A space is put before the item only when the item has no leading space, the caret is past
    // position 1 and within the trimmed text, and the character before it is no line break or
    // blank. For example, inserting "+" at 6 in "abs(x)" follows ')' and gives " +". A caret in
    // the trailing blanks gets no space.
    if (!item.startsWith(u' ') && !trimmed.isEmpty() && p > 1 && p <= trimmed.size()) {
        const QChar before = trimmed.at(p - 1);
        if (before != u'\n' && before != u'\r' && before != u' ')
            insertion.Text.prepend(u' ');
    }
    // The caret index counts any space that was prepended: " round(x)" has '(' at 6, so the caret
    // goes to 7. Without '(' it stays -1.
    const qsizetype brace = insertion.Text.indexOf(u'(');
    if (brace >= 0)
        insertion.CaretInText = int(brace) + 1;
    return insertion;
}

// Characters up to code 32 are always cut from the end, and from the start only when asked.
// All-blank text gives an empty string, since `end` reaches 0.
QString TrimExpressionResult(const QString& text, bool trimStart) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= 32)
        --end;
    qsizetype start = 0;
    if (trimStart) {
        while (start < end && text.at(start).unicode() <= 32)
            ++start;
    }
    return text.mid(start, end - start);
}

// CR LF pairs are replaced before lone CRs; the other order would turn each CR LF into two line
// feeds, an extra empty line.
QString LoadExpressionFile(const QString& path, TLegacyCodePage codePage) {
    QString text = Platform::ReadTextFile(path, codePage);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Nothing on disk is touched before both the target check and the commit succeed. QSaveFile writes
// a temporary file and replaces the target only on commit.
void SaveExpressionFile(const QString& path, const QString& text) {
    // Only a regular file is replaced: through a link, its target.
    Platform::TFileError error;
    const std::optional<QString> target = Platform::RegularFileToWrite(path, &error);
    if (!target)
        throw ETobrixError(EngineStrings::MsgCannotWriteLog.arg(path, error.Reason));
    QSaveFile file(*target);
    QByteArray bytes("\xEF\xBB\xBF");
    // Turning CR LF into LF before the split keeps a stray CR off each line; lone CRs remain.
    const QStringList lines =
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // Every line, the last too, gets an LF after the byte order mark: "a\nb" is written as
    // "a\nb\n".
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    // A failed open, a short write or a failed commit throws with the path, and the target stays
    // as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ETobrixError(EngineStrings::MsgCannotWriteLog.arg(path, file.errorString()));
}
