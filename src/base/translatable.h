// Texts a person reads, kept as their English source and translated where they are shown.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <utility>

// One entry of a string table: the context it is translated in and its English source (marked with
// QT_TRANSLATE_NOOP where it is defined, so the translation tools find it). With no translation installed
// the text is the source itself, byte for byte.
struct TTranslatable {
    const char* Context;
    const char* Source;

    QString Text() const { return QCoreApplication::translate(Context, Source); }
    operator QString() const { return Text(); }

    template <typename... TArgs> QString arg(TArgs&&... args) const {
        return Text().arg(std::forward<TArgs>(args)...);
    }
};

// A sentence with a count in it. A translation gives its plural forms for `Plural` (whose "%n" stands for the
// count); without one, the English forms: `One` for 1, `Plural` for the rest.
struct TCountText {
    TTranslatable One;
    TTranslatable Plural;

    QString Text(int count) const;
};
