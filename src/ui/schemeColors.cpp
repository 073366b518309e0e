// Contrast as WCAG 2 measures it, and the smallest change of a named colour that reaches it.
#include "ui/schemeColors.h"

#include <cmath>

namespace SchemeColors {
namespace {
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto channel = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}
} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool IsDark(const QColor& background) {
    // Dark where white text reads better on it than black text.
    return ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
}

QColor Readable(const QColor& wanted, const QColor& background) {
    if (ContrastRatio(wanted, background) >= MinimumContrast)
        return wanted;
    const QColor end = IsDark(background) ? QColor(Qt::white) : QColor(Qt::black);
    // The contrast grows with the share of the end colour: the smallest share that is enough, by halving.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 16; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Mixed(wanted, end, middle), background) >= MinimumContrast ? high : low) = middle;
    }
    return Mixed(wanted, end, high);
}

QColor Tint(const QColor& light, const QColor& base) {
    if (!IsDark(base))
        return light;
    constexpr double Share = 0.25;
    return Mixed(base, light, Share);
}
} // namespace SchemeColors
