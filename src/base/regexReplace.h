// Regular expressions as names use them: a pattern compiled once, its error as a person reads it, and every
// match replaced by a replacement text with group references.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace Base {
// A Perl-compatible pattern; Unicode classes, so \w and \d take Cyrillic letters and other scripts' digits.
QRegularExpression CompileRegex(const QString& pattern, bool caseSensitive);

// Empty for a valid pattern; otherwise PCRE's reason with the position it was found at (0-based, as the
// editor's cursor counts): "Missing closing parenthesis at position 7".
QString RegexError(const QRegularExpression& regex);

// A replacement text read once: $0 the whole match, $1 to $99 a group (two digits taken where they
// follow), ${name} or ${12} a group by name or number, $$ a dollar sign; anything else is literal, and a
// group the match did not take gives empty text.
class TRegexReplacement {
public:
    explicit TRegexReplacement(const QString& replacement);

    QString Of(const QRegularExpressionMatch& match) const;

private:
    struct TPiece {
        QString Literal;
        int Group = -1; // a group by number, or -1
        QString GroupName;
    };
    QList<TPiece> FPieces;
};

// Every match of a valid `regex` in `text` replaced, left to right; an empty match replaces at its position
// and the search goes on after it.
QString ReplaceEveryMatch(const QRegularExpression& regex, const QString& text,
                          const TRegexReplacement& replacement);
// How many times `regex` matches in `text`, counted as ReplaceEveryMatch replaces.
int CountMatches(const QRegularExpression& regex, const QString& text);
} // namespace Base
