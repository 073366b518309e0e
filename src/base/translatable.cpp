// Counted sentences: the translator's plural form where one is installed, the English forms otherwise.
#include "base/translatable.h"

QString TCountText::Text(int count) const {
    const QString number = QString::number(count);
    const QString translated = QCoreApplication::translate(Plural.Context, Plural.Source, nullptr, count);
    // translate() fills in %n also when it finds no translation; that is the sign to use the English forms.
    if (translated != QString::fromUtf8(Plural.Source).replace(QStringLiteral("%n"), number))
        return translated;
    return count == 1 ? One.Text() : QString::fromUtf8(Plural.Source).replace(QStringLiteral("%n"), number);
}
