// Regular expressions compiled once, their errors with a position, and replacements with group references.
#include "base/regexReplace.h"

#include "base/translatable.h"

namespace {
// %1 is the reason with a capital first letter, and %2 is the 0-based offset at which the pattern
// failed.
constexpr TTranslatable MsgRegexErrorAt{"Base", QT_TRANSLATE_NOOP("Base", "%1 at position %2")};

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

namespace Base {
QRegularExpression CompileRegex(const QString& pattern, bool caseSensitive) {
    // Unicode properties are always on; the case option is the only thing the caller chooses.
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression regex(pattern, options);
    // Compiled now, once, rather than on the first of many matches.
    regex.optimize();
    return regex;
}

QString RegexError(const QRegularExpression& regex) {
    if (regex.isValid())
        return {};
    QString reason = regex.errorString();
    // Only the first character is raised to upper case, so that the reason reads as the start of a
    // sentence.
    if (!reason.isEmpty())
        reason[0] = reason.at(0).toUpper();
    return MsgRegexErrorAt.arg(reason).arg(regex.patternErrorOffset());
}

// Adjacent literal characters are gathered into one piece. flushLiteral runs before each group
// piece is appended, so the pieces keep the order of the text.
TRegexReplacement::TRegexReplacement(const QString& replacement) {
    TPiece literal;
    const auto flushLiteral = [&] {
        if (!literal.Literal.isEmpty()) {
            FPieces.append(literal);
            literal = TPiece();
        }
    };
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        const QChar next = i + 1 < replacement.size() ? replacement.at(i + 1) : QChar();
        // A '$' at the very end has nothing after it and stays literal.
        if (c != u'$' || next.isNull()) {
            literal.Literal += c;
            continue;
        }
        if (next == u'$') {
            literal.Literal += u'$';
            ++i;
            continue;
        }
        if (IsAsciiDigit(next)) {
            int group = next.digitValue();
            qsizetype used = 1;
            // Two digits are taken greedily: "$12" is group 12, and "$123" is group 12 followed by
            // the literal "3".
            if (i + 2 < replacement.size() && IsAsciiDigit(replacement.at(i + 2))) {
                group = group * 10 + replacement.at(i + 2).digitValue();
                used = 2;
            }
            flushLiteral();
            FPieces.append(TPiece{QString(), group, QString()});
            i += used;
            continue;
        }
        if (next == u'{') {
            // With no closing brace, or with an empty name as in "${}", the code falls through and
            // the '$' is kept as a literal. The characters after it are then read as literal text.
            const qsizetype close = replacement.indexOf(u'}', i + 2);
            const QString name = close < 0 ? QString() : replacement.mid(i + 2, close - i - 2);
            if (!name.isEmpty()) {
                bool isNumber = false;
                const int group = name.toInt(&isNumber);
                flushLiteral();
                // A number below zero, such as "${-1}", is kept as a group name rather than a
                // group number.
                if (isNumber && group >= 0)
                    FPieces.append(TPiece{QString(), group, QString()});
                else
                    FPieces.append(TPiece{QString(), -1, name});
                // i is set to the closing brace; the loop's ++i then moves past it.
                i = close;
                continue;
            }
        }
        literal.Literal += c;
    }
    flushLiteral();
}

QString TRegexReplacement::Of(const QRegularExpressionMatch& match) const {
    QString text;
    for (const TPiece& piece : FPieces) {
        // A group number above lastCapturedIndex gives empty text, so a reference to a group the
        // pattern does not have adds nothing.
        if (piece.Group >= 0)
            text += piece.Group <= match.lastCapturedIndex() ? match.captured(piece.Group) : QString();
        else if (!piece.GroupName.isEmpty())
            text += match.captured(piece.GroupName);
        else
            text += piece.Literal;
    }
    return text;
}

QString ReplaceEveryMatch(const QRegularExpression& regex, const QString& text,
                          const TRegexReplacement& replacement) {
    QString result;
    qsizetype done = 0;
    // When nothing matches, the text is returned as it came, without building a copy.
    bool matched = false;
    QRegularExpressionMatchIterator matches = regex.globalMatch(text);
    while (matches.hasNext()) {
        matched = true;
        const QRegularExpressionMatch match = matches.next();
        // The text between the end of the previous match and the start of this one is kept
        // unchanged.
        result += QStringView(text).mid(done, match.capturedStart() - done);
        result += replacement.Of(match);
        done = match.capturedEnd();
    }
    if (!matched)
        return text;
    result += QStringView(text).mid(done);
    return result;
}

int CountMatches(const QRegularExpression& regex, const QString& text) {
    int count = 0;
    // Walks the same globalMatch iteration as ReplaceEveryMatch, so the two agree even on empty
    // matches.
    QRegularExpressionMatchIterator matches = regex.globalMatch(text);
    while (matches.hasNext()) {
        matches.next();
        ++count;
    }
    return count;
}
} // namespace Base
