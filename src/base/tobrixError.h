// The one exception type of Tobrix: a failure that carries a user-visible message.
#pragma once

#include <QString>
#include <stdexcept>

class ETobrixError : public std::runtime_error {
public:
    explicit ETobrixError(const QString& message)
        : std::runtime_error(message.toStdString())
        , FMessage(message) {}

    const QString& Message() const noexcept { return FMessage; }

private:
    QString FMessage;
};
