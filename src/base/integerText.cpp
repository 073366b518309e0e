// Strict integer text.
#include "base/integerText.h"

#include <limits>

namespace Base {
bool ParseStrictInt(const QString& text, qint64& value) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // An empty text, or a sign with no digits after it, is rejected.
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        // Checking after each digit stops long digit runs before qint64 can overflow. The limit is
        // 2147483648, so "-2147483648" passes.
        if (magnitude > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    // Positive values stop at 2147483647, so "+2147483648" fails while "-2147483648" is accepted.
    // `value` is written only on success.
    if (!negative && magnitude > std::numeric_limits<qint32>::max())
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}
} // namespace Base
