// File-name masks by the Windows rules: '*' any run, '?' one character, letter case ignored.
#pragma once

#include <QString>

namespace Base {
// A mask prepared once for matching many names.
class TWildcardMask {
public:
    explicit TWildcardMask(const QString& mask);

    // Whether `name` matches; "*.*" and every mask ending in ".*" also match a name without a dot there.
    bool Matches(const QString& name) const;
    // The same for a name already folded with FoldForMask, when one name is tested against several masks.
    bool MatchesFolded(const QString& foldedName) const;
    // Whether every name matches ("*", "*.*"), so that names need not be folded at all.
    bool MatchesAll() const { return FMatchesAll; }

private:
    QString FPattern;    // folded
    QString FWithoutExt; // the pattern without its trailing ".*", or empty
    bool FHasOptionalExt = false;
    bool FMatchesAll = false;
};

// Case folding that the matcher applies to names and masks (one unit for one unit).
QString FoldForMask(const QString& text);
} // namespace Base
