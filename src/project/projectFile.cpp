// The textual object form of a project file.
#include "project/projectFile.h"

#include "base/tbxError.h"
#include "base/textCase.h"
#include "project/projectStrings.h"

namespace ProjectFile {
namespace {
constexpr qsizetype UnitsPerLine = 64;
constexpr char ContinuationBreak[] = "\r\n    ";

bool IsPlain(QChar c) {
    const char16_t u = c.unicode();
    return u >= 32 && u <= 127 && u != u'\'';
}

bool IsIdentStart(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

bool IsIdentChar(QChar c) {
    return IsIdentStart(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

class TObjectReader {
public:
    TObjectReader(const QString& text, const TPropertyHandler& handler)
        : FText(text)
        , FHandler(handler) {}

    void Read() {
        SkipBlanks();
        if (Base::AsciiUpper(ReadIdentifier(ProjectStrings::SynObjectExpected)) != ProjectStrings::KwObject)
            SyntaxError(ProjectStrings::SynObjectExpected);
        SkipBlanks();
        ReadIdentifier(ProjectStrings::SynIdentifierExpected);
        SkipBlanks();
        if (Peek() == u':') {
            ++FPos;
            SkipBlanks();
            ReadIdentifier(ProjectStrings::SynIdentifierExpected);
        }
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                SyntaxError(ProjectStrings::SynUnexpectedEnd);
            const int nameLine = FLine;
            const QString name = ReadIdentifier(ProjectStrings::SynIdentifierExpected);
            if (Base::AsciiUpper(name) == ProjectStrings::KwEnd)
                break;
            SkipBlanks();
            if (Peek() != u'=')
                SyntaxError(ProjectStrings::SynEqualsExpected);
            ++FPos;
            SkipBlanks();
            const TValue value = ReadValue();
            FHandler(name, nameLine, value);
        }
        SkipBlanks();
        if (!AtEnd())
            SyntaxError(ProjectStrings::SynEndOfFileExpected);
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    char16_t Peek() const { return AtEnd() ? u'\0' : FText.at(FPos).unicode(); }
    bool PeekIs(char16_t c) const { return !AtEnd() && FText.at(FPos).unicode() == c; }

    [[noreturn]] void SyntaxError(const QString& what) const {
        throw EProjectFileError(ProjectStrings::MsgSyntaxError.arg(FLine).arg(what), FLine);
    }

    void SkipBlanks() {
        while (!AtEnd()) {
            const char16_t c = FText.at(FPos).unicode();
            if (c == u' ' || c == u'\t') {
                ++FPos;
            } else if (c == u'\r') {
                ++FPos;
                if (PeekIs(u'\n'))
                    ++FPos;
                ++FLine;
            } else if (c == u'\n') {
                ++FPos;
                ++FLine;
            } else {
                return;
            }
        }
    }

    // Dots are taken into names so that a qualified name is reported whole as an unknown property.
    QString ReadIdentifier(const QString& expected) {
        if (AtEnd() || !IsIdentStart(FText.at(FPos)))
            SyntaxError(AtEnd() ? ProjectStrings::SynUnexpectedEnd : expected);
        const qsizetype start = FPos;
        while (!AtEnd() &&
               (IsIdentChar(FText.at(FPos)) ||
                (FText.at(FPos) == u'.' && FPos + 1 < FText.size() && IsIdentStart(FText.at(FPos + 1)))))
            ++FPos;
        return FText.mid(start, FPos - start);
    }

    TValue ReadValue() {
        TValue value;
        value.Line = FLine;
        const char16_t c = Peek();
        if (c == u'\'' || c == u'#') {
            value.Kind = TValueKind::String;
            value.Text = ReadString();
        } else if (c == u'-' || c == u'$' || (c >= u'0' && c <= u'9')) {
            value.Kind = TValueKind::Integer;
            value.Integer = ReadInteger();
        } else if (!AtEnd() && IsIdentStart(FText.at(FPos))) {
            value.Kind = TValueKind::Identifier;
            value.Text = ReadIdentifier(ProjectStrings::SynValueExpected);
        } else if (AtEnd()) {
            SyntaxError(ProjectStrings::SynUnexpectedEnd);
        } else {
            SyntaxError(ProjectStrings::SynValueExpected);
        }
        return value;
    }

    qint64 ReadInteger() {
        // Well beyond any 32-bit value, and far from overflowing while digits are added.
        constexpr qint64 Limit = qint64(1) << 40;
        bool negative = false;
        if (PeekIs(u'-')) {
            negative = true;
            ++FPos;
        }
        int base = 10;
        if (PeekIs(u'$')) {
            base = 16;
            ++FPos;
        }
        qint64 number = 0;
        int digits = 0;
        for (; !AtEnd(); ++FPos, ++digits) {
            const int digit = HexDigit(FText.at(FPos));
            if (digit < 0 || digit >= base)
                break;
            number = number * base + digit;
            if (number > Limit)
                SyntaxError(ProjectStrings::SynNumberOutOfRange);
        }
        // "1.5", "12abc" or a lone "-" are no integers.
        if (digits == 0 || (!AtEnd() && (IsIdentChar(FText.at(FPos)) || FText.at(FPos) == u'.')))
            SyntaxError(ProjectStrings::SynInvalidNumber);
        return negative ? -number : number;
    }

    QString ReadString() {
        QString text;
        for (;;) {
            ReadStringPart(text);
            SkipBlanks();
            if (!PeekIs(u'+'))
                return text;
            ++FPos;
            SkipBlanks();
            if (!PeekIs(u'\'') && !PeekIs(u'#'))
                SyntaxError(AtEnd() ? ProjectStrings::SynUnexpectedEnd : ProjectStrings::SynValueExpected);
        }
    }

    // One part: quoted runs and #codes with nothing between them.
    void ReadStringPart(QString& text) {
        for (;;) {
            if (PeekIs(u'\'')) {
                ++FPos;
                for (;;) {
                    const qsizetype start = FPos;
                    while (!AtEnd() && FText.at(FPos) != u'\'' && FText.at(FPos) != u'\r' &&
                           FText.at(FPos) != u'\n')
                        ++FPos;
                    text += QStringView(FText).mid(start, FPos - start);
                    if (!PeekIs(u'\''))
                        SyntaxError(ProjectStrings::SynUnterminatedString);
                    ++FPos;
                    if (!PeekIs(u'\''))
                        break;
                    text += QLatin1Char('\'');
                    ++FPos;
                }
            } else if (PeekIs(u'#')) {
                ++FPos;
                int code = 0;
                int digits = 0;
                for (; !AtEnd() && FText.at(FPos) >= u'0' && FText.at(FPos) <= u'9'; ++FPos, ++digits) {
                    code = code * 10 + (FText.at(FPos).unicode() - u'0');
                    if (code > 0xFFFF)
                        SyntaxError(ProjectStrings::SynInvalidCharCode);
                }
                if (digits == 0)
                    SyntaxError(ProjectStrings::SynInvalidCharCode);
                text += QChar(char16_t(code));
            } else {
                return;
            }
        }
    }

    const QString& FText;
    const TPropertyHandler& FHandler;
    qsizetype FPos = 0;
    int FLine = 1;
};
} // namespace

namespace {
// "#" and the unit in decimal, without a text of its own: a list has two of them on every line.
void AppendCode(QByteArray& out, char16_t unit) {
    char digits[8];
    char* end = digits + sizeof digits;
    char* first = end;
    unsigned value = unit;
    do {
        *--first = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    *--first = '#';
    out.append(first, end - first);
}
} // namespace

void AppendString(QByteArray& out, QStringView value) {
    const qsizetype size = value.size();
    if (size == 0) {
        out += "''";
        return;
    }
    // Every byte written is ASCII: plain units as they are, the others as #codes. A large list is written
    // straight into the file's bytes, with no text of it in between.
    out.reserve(out.size() + size + size / 2 + 16);
    if (size > UnitsPerLine)
        out += ContinuationBreak;
    const QChar* units = value.data();
    qsizetype lineStart = 0;
    qsizetype i = 0;
    while (i < size) {
        if (IsPlain(units[i])) {
            qsizetype end = i;
            while (end < size && end < lineStart + UnitsPerLine && IsPlain(units[end]))
                ++end;
            const qsizetype start = out.size();
            out.resize(start + (end - i) + 2);
            char* bytes = out.data() + start;
            *bytes++ = '\'';
            for (qsizetype k = i; k < end; ++k)
                *bytes++ = char(units[k].unicode());
            *bytes = '\'';
            i = end;
        } else {
            AppendCode(out, units[i].unicode());
            ++i;
        }
        if (i - lineStart >= UnitsPerLine && i < size) {
            out += " +";
            out += ContinuationBreak;
            lineStart = i;
        }
    }
}

QString FormatString(const QString& value) {
    QByteArray out;
    AppendString(out, value);
    return QString::fromLatin1(out);
}

QString FormatBoolean(bool value) {
    return value ? ProjectStrings::WriteTrue : ProjectStrings::WriteFalse;
}

QString FormatInteger(qint64 value) {
    return QString::number(value);
}

void ReadObject(const QString& text, const TPropertyHandler& handler) {
    TObjectReader(text, handler).Read();
}
} // namespace ProjectFile
