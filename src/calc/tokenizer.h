// Splits an expression text into the calculator's tokens, comments dropped.
#pragma once

#include "calc/calcTypes.h"

#include <QStringView>

#include <memory>

namespace Calc {
// A line of this many UTF-16 units or more cannot be read.
constexpr qsizetype MaxLineLength = 4096;

// The tokens of text, in order, without comments. A NUL character ends the text. An unterminated string or
// a line that is too long ends the reading: met while the first token is read, it throws ECalcError
// ("Invalid string constant on line 1", at the string's or the line's first character) when
// firstTokenErrorsRaise is set; otherwise the tokens read so far are returned. TokenPos is the offset in
// text plus posOffset, and so is the position of the error (1-based).
TCalcTokens Tokenize(QStringView text, bool firstTokenErrorsRaise = true, qsizetype posOffset = 0);

class TTokenizer;

// The same tokens read one at a time, for a search that can stop as soon as it has found what it seeks.
class TTokenReader {
public:
    TTokenReader(QStringView text, bool firstTokenErrorsRaise, qsizetype posOffset);
    ~TTokenReader();

    // Appends the next token to tokens; false when there is none left. Throws as Tokenize does.
    bool ReadNext(TCalcTokens& tokens);

private:
    std::unique_ptr<TTokenizer> FTokenizer;
    qsizetype FOffset;
};
} // namespace Calc
