// Wildcard matching without backtracking blow-up: the last '*' is the only restart point.
#include "base/wildcardMask.h"

namespace {
bool Glob(const QString& pattern, const QString& name) {
    const qsizetype pn = pattern.size();
    const qsizetype nn = name.size();
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < nn) {
        if (p < pn && (pattern.at(p) == u'?' || pattern.at(p) == name.at(n))) {
            ++p;
            ++n;
        } else if (p < pn && pattern.at(p) == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pn && pattern.at(p) == u'*')
        ++p;
    return p == pn;
}
} // namespace

namespace Base {
QString FoldForMask(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        if (c.isSurrogate())
            continue;
        const char32_t f = QChar::toCaseFolded(char32_t(c.unicode()));
        if (f <= 0xFFFF)
            c = QChar(char16_t(f));
    }
    return folded;
}

TWildcardMask::TWildcardMask(const QString& mask)
    : FPattern(FoldForMask(mask)) {
    if (FPattern.endsWith(QStringLiteral(".*"))) {
        FHasOptionalExt = true;
        FWithoutExt = FPattern.left(FPattern.size() - 2);
    }
    // "*" and "*.*" (however many stars) accept every name, with or without a dot.
    const QString stars = FHasOptionalExt ? FWithoutExt : FPattern;
    FMatchesAll = !stars.isEmpty() && stars.count(u'*') == stars.size();
}

bool TWildcardMask::Matches(const QString& name) const {
    return MatchesFolded(FoldForMask(name));
}

bool TWildcardMask::MatchesFolded(const QString& foldedName) const {
    if (FPattern.isEmpty())
        return false;
    if (Glob(FPattern, foldedName))
        return true;
    // A name without a dot has an empty extension, which ".*" accepts.
    return FHasOptionalExt && !foldedName.contains(u'.') && Glob(FWithoutExt, foldedName);
}
} // namespace Base
