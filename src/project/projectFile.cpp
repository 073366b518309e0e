// The textual object form of a project file.
#include "project/projectFile.h"

#include "base/textCase.h"
#include "base/tobrixError.h"
#include "project/projectStrings.h"

#include <QStringList>
#include <cstring>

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
// A string value written unit by unit straight into a file's bytes: quoted runs of plain units, #codes for
// the others, a break after every 64 units. Room is made ahead for the worst case of the units to come, so
// each unit is a few stores.
class TStringWriter {
public:
    // `size`: how many units the whole string has.
    TStringWriter(QByteArray& out, qsizetype size)
        : FOut(out)
        , FSize(size) {
        Reserve(0);
        if (FSize == 0)
            Put("''");
        else if (FSize > UnitsPerLine)
            Put(ContinuationBreak);
    }
    TStringWriter(const TStringWriter&) = delete;
    TStringWriter& operator=(const TStringWriter&) = delete;

    // Room for `units` more units however they are written: "#65535" each, a quote pair and a break for
    // every line they start.
    void Reserve(qsizetype units) {
        const qsizetype length = Length();
        const qsizetype needed = length + units * 6 + (units / UnitsPerLine + 2) * 16;
        // Beyond its capacity the array grows by a factor, so a long list is copied a few times at most.
        if (needed > FOut.size())
            FOut.resize(needed);
        FAt = FOut.data() + length;
    }

    void Unit(char16_t unit) {
        if (IsPlain(QChar(unit))) {
            if (!FQuoted) {
                *FAt++ = '\'';
                FQuoted = true;
            }
            *FAt++ = char(unit);
        } else {
            CloseQuote();
            Code(unit);
        }
        if (++FDone - FLineStart >= UnitsPerLine && FDone < FSize) {
            CloseQuote();
            Put(" +");
            Put(ContinuationBreak);
            FLineStart = FDone;
        }
    }

    void Units(QStringView units) {
        Reserve(units.size());
        for (const QChar c : units)
            Unit(c.unicode());
    }

    // Ends the value and gives the bytes their final length.
    void Finish() {
        CloseQuote();
        FOut.resize(Length());
    }

    // Between units: hands what is written to `drain`, which empties the bytes.
    void Drain(const TDrain& drain) {
        FOut.resize(Length());
        drain(FOut);
        FAt = nullptr;
    }

    // The bytes the value has so far (with what stood before it, and less what was drained).
    qsizetype Length() const { return FAt ? FAt - FOut.data() : FOut.size(); }

private:
    template <size_t N> void Put(const char (&text)[N]) {
        std::memcpy(FAt, text, N - 1);
        FAt += N - 1;
    }
    void CloseQuote() {
        if (FQuoted)
            *FAt++ = '\'';
        FQuoted = false;
    }
    // "#" and the unit in decimal.
    void Code(char16_t unit) {
        char digits[8];
        char* const end = digits + sizeof digits;
        char* first = end;
        unsigned value = unit;
        do {
            *--first = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        *--first = '#';
        std::memcpy(FAt, first, size_t(end - first));
        FAt += end - first;
    }

    QByteArray& FOut;
    char* FAt = nullptr; // where the next byte goes; null until room is made, and after a drain
    const qsizetype FSize;
    qsizetype FDone = 0;
    qsizetype FLineStart = 0;
    bool FQuoted = false;
};
} // namespace

void AppendString(QByteArray& out, QStringView value) {
    TStringWriter writer(out, value.size());
    writer.Units(value);
    writer.Finish();
}

void AppendLines(QByteArray& out, const QStringList& lines, const TDrain& drain) {
    constexpr qsizetype DrainSize = 64 * 1024;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    TStringWriter writer(out, size);
    for (const QString& line : lines) {
        writer.Units(line);
        writer.Units(u"\r\n");
        if (drain && writer.Length() >= DrainSize)
            writer.Drain(drain);
    }
    writer.Finish();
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
