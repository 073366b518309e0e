// The lexical rules of expressions, read on the Unicode text itself so that no character is ever replaced.
#include "calc/tokenizer.h"

#include "base/tobrixError.h"
#include "calc/calcStrings.h"

namespace {
// Only ASCII digits count; other Unicode digits become single-character tokens.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Identifiers start with an ASCII letter or underscore only.
bool IsIdentStart(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsIdentPart(QChar c) {
    return IsIdentStart(c) || IsDigit(c);
}

bool IsHexDigit(QChar c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
} // namespace

namespace Calc {
// Reads tokens forward through a view of the text, which must stay alive while it reads. Run reads
// them all; ReadNext reads one at a time. FRead, FRaise and TStop decide whether an unreadable
// token throws or quietly ends the reading.
class TTokenizer {
public:
    TTokenizer(QStringView text, bool firstTokenErrorsRaise, qsizetype posOffset)
        : FText(text)
        , FRaise(firstTokenErrorsRaise)
        , FOffset(posOffset) {
        // A NUL ends the text as far as the tokenizer sees.
        qsizetype end = FText.indexOf(QChar(0));
        if (end < 0)
            end = FText.size();
        FLimit = end;
        // The first line too long to read: the text ends for the tokenizer where that line starts.
        int line = 1;
        qsizetype lineStart = 0;
        // A line's length excludes its '\n'. With MaxLineLength 4096, a line of exactly 4096 units
        // is too long. FLimit then stops at that line's start, so the lines before it are still
        // read.
        for (qsizetype i = 0; i <= end; ++i) {
            if (i == end || FText[i] == u'\n') {
                if (i - lineStart >= Calc::MaxLineLength) {
                    FLimit = lineStart;
                    FLongLine = line;
                    FLongLineStart = lineStart;
                    break;
                }
                ++line;
                lineStart = i + 1;
            }
        }
    }

    // TStop ends the loop quietly and keeps the tokens read so far. An ECalcError passes on to the
    // caller.
    TCalcTokens Run() {
        TCalcTokens tokens;
        tokens.reserve(16);
        try {
            while (ReadToken(tokens))
                ++FRead;
        } catch (const TStop&) {
        }
        return tokens;
    }

    // Appends the next token to tokens; false at the end, also after an unreadable token that is not the
    // first one read.
    bool ReadNext(TCalcTokens& tokens) {
        // Once stopped, later calls return false without reading again.
        if (FStopped)
            return false;
        try {
            const qsizetype had = tokens.size();
            while (ReadToken(tokens)) {
                ++FRead;
                // A comment uses a ReadToken call without adding a token. The loop goes on until a
                // token is appended or the text ends.
                if (tokens.size() > had)
                    return true;
            }
        } catch (const TStop&) {
        }
        FStopped = true;
        return false;
    }

private:
    struct TStop {};

    // A token cannot be read: raised for the first token, otherwise the reading ends quietly. pos is where
    // the unreadable part starts, counted in the text read here (Tokenize adds the offset).
    [[noreturn]] void Fail(const QString& message, int line, qsizetype pos) {
        // The error throws only while nothing has been read and raising is allowed. pos + 1 makes
        // the position 1-based.
        if (FRead == 0 && FRaise)
            throw ECalcError(CalcStrings::MsgOnLine.arg(message).arg(line), int(pos + 1));
        throw TStop();
    }

    // Reaching the limit is the end of the text, unless a line too long lies beyond it.
    bool AtLimit(qsizetype pos) {
        // FLimit may be the start of a line that is too long. Reaching it then fails with that
        // line's number and start. For example, a too-long first line gives FLimit 0, so the first
        // read fails at once.
        if (pos < FLimit)
            return false;
        if (FLongLine > 0)
            Fail(CalcStrings::MsgLineTooLong, FLongLine, FLongLineStart);
        return true;
    }

    bool ReadToken(TCalcTokens& tokens) {
        const qsizetype blanksStart = FPos;
        // Every code up to 32 counts as a blank, control characters included. A '\n' among them
        // advances the line count used in messages.
        while (!AtLimit(FPos) && FText[FPos].unicode() <= 32) {
            if (FText[FPos] == u'\n')
                ++FLine;
            ++FPos;
        }
        if (FPos >= FLimit)
            return false;
        const qsizetype start = FPos;
        const QChar c = FText[FPos];
        const QChar next = FPos + 1 < FLimit ? FText[FPos + 1] : QChar(0);
        // By default the kind is the character code itself; this covers single punctuation
        // characters.
        TCalcKind kind = c.unicode();

        // A brace comment runs to '}' or to the limit. It yields no token but still counts as
        // read.
        if (c == u'{') {
            ++FPos;
            while (!AtLimit(FPos) && FText[FPos] != u'}') {
                if (FText[FPos] == u'\n')
                    ++FLine;
                ++FPos;
            }
            if (FPos < FLimit)
                ++FPos;
            return true;
        }
        // The '\n' is left for the blank loop of the next call, which counts the line.
        if (c == u'/' && next == u'/') {
            while (FPos < FLimit && FText[FPos] != u'\n')
                ++FPos;
            return true;
        }
        if (IsIdentStart(c)) {
            while (FPos < FLimit && IsIdentPart(FText[FPos]))
                ++FPos;
            kind = ttSymbol;
        } else if (IsDigit(c) || c == u'+' || c == u'-') {
            ++FPos;
            while (FPos < FLimit && IsDigit(FText[FPos]))
                ++FPos;
            kind = ttInteger;
            while (FPos < FLimit) {
                const QChar d = FText[FPos];
                const QChar before = FText[FPos - 1];
                const bool exponentSign = (d == u'+' || d == u'-') && (before == u'e' || before == u'E');
                if (!(IsDigit(d) || d == u'.' || d == u'e' || d == u'E' || exponentSign))
                    break;
                ++FPos;
                kind = ttFloat;
            }
        } else if (c == u'\'' || (c == u'#' && IsDigit(next))) {
            kind = ReadString();
        } else if (c == u'$' && IsHexDigit(next)) {
            ++FPos;
            while (FPos < FLimit && IsHexDigit(FText[FPos]))
                ++FPos;
            kind = ttInteger;
        } else if (c == u'<' && (next == u'=' || next == u'>')) {
            FPos += 2;
            kind = ttSymbol;
        } else if (c == u'>' && next == u'=') {
            FPos += 2;
            kind = ttSymbol;
        } else if (c == u'<' || c == u'>') {
            ++FPos;
            kind = ttSymbol;
        } else {
            ++FPos;
        }
        TCalcToken token;
        token.TokenString = FText.sliced(start, FPos - start).toString();
        // Only the blanks skipped in this call are kept. Blanks before a comment do not pass to
        // the token after it.
        if (start > blanksStart)
            token.BlanksBeforeToken = FText.sliced(blanksStart, start - blanksStart).toString();
        token.TokenType = kind;
        // The position is counted in the text read here plus the caller's offset.
        token.TokenPos = qint32(start + FOffset);
        tokens.append(std::move(token));
        return true;
    }

    // Quoted pieces and #nnn pieces in any order form one string token; the codes are not interpreted.
    TCalcKind ReadString() {
        const qsizetype start = FPos;
        TCalcKind kind = ttString;
        while (FPos < FLimit) {
            const QChar c = FText[FPos];
            if (c == u'\'') {
                ++FPos;
                for (;;) {
                    // An end of line or text inside the quotes fails at the start of the whole
                    // string token, not at the open piece.
                    if (FPos >= FLimit || FText[FPos] == u'\n' || FText[FPos] == u'\r')
                        Fail(CalcStrings::MsgInvalidString, FLine, start);
                    if (FText[FPos] == u'\'') {
                        ++FPos;
                        // A doubled quote is a quote inside the string, so the piece goes on.
                        if (FPos < FLimit && FText[FPos] == u'\'') {
                            ++FPos;
                            continue;
                        }
                        break;
                    }
                    ++FPos;
                }
            } else if (c == u'#' && FPos + 1 < FLimit && IsDigit(FText[FPos + 1])) {
                ++FPos;
                int code = 0;
                while (FPos < FLimit && IsDigit(FText[FPos])) {
                    // The code is capped at 1000000 so that long digit runs cannot overflow int.
                    // Any code above 127 makes the token ttWideString: "'a'#13#10" stays ttString,
                    // while "#200" is wide.
                    code = qMin(code * 10 + (FText[FPos].unicode() - u'0'), 1000000);
                    ++FPos;
                }
                if (code > 127)
                    kind = ttWideString;
            } else {
                break;
            }
        }
        return kind;
    }

    QStringView FText;
    bool FRaise;
    qsizetype FOffset;
    qsizetype FLimit = 0;
    int FLongLine = 0;
    qsizetype FLongLineStart = 0;
    qsizetype FPos = 0;
    int FLine = 1;
    // Items read: tokens and comments, so that a comment makes the next token no longer the first.
    int FRead = 0;
    bool FStopped = false;
};

// Errors thrown while reading carry positions in the text read here, so the offset is added when
// they are thrown on.
TCalcTokens Tokenize(QStringView text, bool firstTokenErrorsRaise, qsizetype posOffset) {
    try {
        return TTokenizer(text, firstTokenErrorsRaise, posOffset).Run();
    } catch (const ECalcError& error) {
        throw ECalcError(error.Message(), int(error.Position() + posOffset));
    }
}

TTokenReader::TTokenReader(QStringView text, bool firstTokenErrorsRaise, qsizetype posOffset)
    : FTokenizer(std::make_unique<TTokenizer>(text, firstTokenErrorsRaise, posOffset))
    , FOffset(posOffset) {}

TTokenReader::~TTokenReader() = default;

// Turns error positions into offsets in the caller's text, as Tokenize does.
bool TTokenReader::ReadNext(TCalcTokens& tokens) {
    try {
        return FTokenizer->ReadNext(tokens);
    } catch (const ECalcError& error) {
        throw ECalcError(error.Message(), int(error.Position() + FOffset));
    }
}
} // namespace Calc
