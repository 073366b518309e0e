// TExpressionHighlighter, the colouring of custom rules in the expression builder: keywords bold (any letter
// case), brace and // comments blue, numbers green and bold, quoted strings maroon.
#pragma once

#include <QSet>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class TExpressionHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit TExpressionHighlighter(QTextDocument* document);
    // Words and operators shown bold; words compare without regard to letter case.
    void SetKeywords(const QStringList& keywords);

    QTextCharFormat CommentFormat;
    QTextCharFormat NumberFormat;
    QTextCharFormat StringFormat;
    QTextCharFormat KeywordFormat;

protected:
    void highlightBlock(const QString& text) override;

private:
    QSet<QString> FWords;
    QSet<QString> FSymbols;
};
