// The one error type of Tobrix: a failure that carries a kind, for callers that treat failures apart, and a
// user-visible message, for people.
#pragma once

#include <QString>
#include <stdexcept>

enum class TErrorKind {
    // Anything that went wrong: a file, a value, an arithmetic fault.
    Failure,
    // An expression whose structure the calculator cannot read (operands, parameters, operators, tokens).
    ExpressionSyntax,
};

class ETobrixError : public std::runtime_error {
public:
    explicit ETobrixError(const QString& message, TErrorKind kind = TErrorKind::Failure)
        : std::runtime_error(message.toStdString())
        , FMessage(message)
        , FKind(kind) {}

    const QString& Message() const noexcept { return FMessage; }
    TErrorKind Kind() const noexcept { return FKind; }

private:
    QString FMessage;
    TErrorKind FKind;
};
