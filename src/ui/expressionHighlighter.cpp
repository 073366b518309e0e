// Colouring one line of a custom rule; a brace comment may run over several lines.
#include "ui/expressionHighlighter.h"

#include "ui/schemeColors.h"

#include <QGuiApplication>

namespace {
// This is the state each line hands to the next. InBraceComment means a '{' comment is still open
// at the end of the line, so the next line starts inside it.
enum TBlockState { Plain = 0, InBraceComment = 1 };

bool IsWordStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool IsWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}
} // namespace

TExpressionHighlighter::TExpressionHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {
    // Named for a white editor; a dark one gets the same hues made lighter.
    const QColor base = QGuiApplication::palette().color(QPalette::Base);
    // Each colour is made readable against the palette's base colour, so the same hues stay
    // legible in a dark editor.
    CommentFormat.setForeground(SchemeColors::Readable(QColor(0x00, 0x00, 0xFF), base));
    NumberFormat.setForeground(SchemeColors::Readable(QColor(0x00, 0x80, 0x00), base));
    NumberFormat.setFontWeight(QFont::Bold);
    StringFormat.setForeground(SchemeColors::Readable(QColor(0x80, 0x00, 0x00), base));
    KeywordFormat.setFontWeight(QFont::Bold);
}

// Keywords starting with a letter or underscore go lower-cased into FWords and match whole words
// case-insensitively. Others, such as "<>" or "+", go into FSymbols and match exactly. Empty
// entries are skipped, and rehighlight recolours the whole document.
void TExpressionHighlighter::SetKeywords(const QStringList& keywords) {
    FWords.clear();
    FSymbols.clear();
    for (const QString& keyword : keywords) {
        if (keyword.isEmpty())
            continue;
        if (IsWordStart(keyword.front()))
            FWords.insert(keyword.toLower());
        else
            FSymbols.insert(keyword);
    }
    rehighlight();
}

void TExpressionHighlighter::highlightBlock(const QString& text) {
    setCurrentBlockState(Plain);
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (previousBlockState() == InBraceComment) {
        const qsizetype end = text.indexOf(u'}');
        if (end < 0) {
            setFormat(0, int(n), CommentFormat);
            setCurrentBlockState(InBraceComment);
            return;
        }
        setFormat(0, int(end + 1), CommentFormat);
        i = end + 1;
    }
    // Each branch below colours at most one token and moves i past it.
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'{') {
            const qsizetype end = text.indexOf(u'}', i + 1);
            if (end < 0) {
                setFormat(int(i), int(n - i), CommentFormat);
                setCurrentBlockState(InBraceComment);
                return;
            }
            setFormat(int(i), int(end + 1 - i), CommentFormat);
            i = end + 1;
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'/') {
            setFormat(int(i), int(n - i), CommentFormat);
            return;
        } else if (c == u'\'') {
            // An unclosed string colours the rest of the line only; unlike a brace comment, it is
            // not carried to the next line.
            qsizetype end = text.indexOf(u'\'', i + 1);
            end = end < 0 ? n : end + 1;
            setFormat(int(i), int(end - i), StringFormat);
            i = end;
        } else if (c.isDigit()) {
            qsizetype end = i;
            // Digits and dots form one run, so "3.14.1" is coloured as one number.
            while (end < n && (text.at(end).isDigit() || text.at(end) == u'.'))
                ++end;
            setFormat(int(i), int(end - i), NumberFormat);
            i = end;
        } else if (c == u'<' && i + 1 < n && IsWordStart(text.at(i + 1))) {
            // A placeholder such as <FILE_PATH> is a value, not a comparison.
            qsizetype end = i + 1;
            while (end < n && IsWordPart(text.at(end)))
                ++end;
            // A placeholder such as <FILE_PATH> is skipped uncoloured by jumping past '>'. In
            // "a<b" there is no '>', so only '<' is coloured, when it is a symbol, and "b" is
            // scanned next as a word.
            if (end < n && text.at(end) == u'>') {
                i = end + 1;
                continue;
            }
            if (FSymbols.contains(QStringLiteral("<")))
                setFormat(int(i), 1, KeywordFormat);
            ++i;
        } else if (IsWordStart(c)) {
            qsizetype end = i + 1;
            while (end < n && IsWordPart(text.at(end)))
                ++end;
            if (FWords.contains(text.mid(i, end - i).toLower()))
                setFormat(int(i), int(end - i), KeywordFormat);
            i = end;
        } else {
            const QString two = text.mid(i, 2);
            // Two-character symbols are tried first, so "<=" or "<>" win over a single '<'.
            if (two.size() == 2 && FSymbols.contains(two)) {
                setFormat(int(i), 2, KeywordFormat);
                i += 2;
            } else {
                if (FSymbols.contains(QString(c)))
                    setFormat(int(i), 1, KeywordFormat);
                ++i;
            }
        }
    }
}
