// The message of the error an action throws, for tests that compare error texts.
#pragma once

#include "base/tobrixError.h"

#include <QString>
#include <functional>

inline QString ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ETobrixError& error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}
