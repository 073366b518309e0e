// Colours that follow the desktop's colour scheme: the program's named colours where they are readable on
// the palette's backgrounds, made darker or lighter just enough where they are not.
#pragma once

#include <QColor>
#include <QPalette>

namespace SchemeColors {
// What WCAG asks of normal text.
constexpr double MinimumContrast = 4.5;

// WCAG's contrast ratio of two colours, from 1 (equal) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second);
bool IsDark(const QColor& background);

// `wanted` where it reaches the minimum contrast on `background`; otherwise `wanted` mixed with black (on a
// light background) or white (on a dark one) just until it does, so that it keeps its hue.
QColor Readable(const QColor& wanted, const QColor& background);
// A background tint named for light schemes, as is on a light `base`; on a dark one a little of it mixed
// into `base`, so that a marked row stands out without glaring.
QColor Tint(const QColor& light, const QColor& base);

// The text colours of one view for one palette, computed once per palette.
template <typename TColors> class TPaletteCache {
public:
    const TColors& For(const QPalette& palette) const {
        if (!FValid || palette.cacheKey() != FKey) {
            FColors = TColors(palette);
            FKey = palette.cacheKey();
            FValid = true;
        }
        return FColors;
    }

private:
    mutable TColors FColors;
    mutable qint64 FKey = 0;
    mutable bool FValid = false;
};
} // namespace SchemeColors
