// A cell of a grid: a text, or a value (a size, a date-time) that becomes text only when it is shown.
#pragma once

#include "files/dateTimeText.h"
#include "platform/dateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

// A file grid holds five cells for each of up to 100,000 rows, so a cell is kept to 32 bytes: its text and
// its value share their storage.
class TGridCell {
public:
    enum class TKind : quint8 {
        Text,
        Integer,
        DateTime,
    };

    TGridCell() noexcept
        : FText() {}
    // Implicit, so that rows of texts read as they always did.
    TGridCell(QString text) noexcept
        : FText(std::move(text)) {}
    static TGridCell Integer(qint64 value);
    static TGridCell DateTime(Platform::TDateTimeValue value);

    // Inline: a grid copies and drops its cells by the hundred thousand.
    TGridCell(const TGridCell& other)
        : FKind(other.FKind) {
        if (FKind == TKind::Text)
            new (&FText) QString(other.FText);
        else
            CopyValue(other);
    }
    TGridCell(TGridCell&& other) noexcept
        : FKind(other.FKind) {
        if (FKind == TKind::Text)
            new (&FText) QString(std::move(other.FText));
        else
            CopyValue(other);
    }
    TGridCell& operator=(const TGridCell& other) {
        if (this != &other)
            *this = TGridCell(other);
        return *this;
    }
    TGridCell& operator=(TGridCell&& other) noexcept {
        if (this == &other)
            return *this;
        if (FKind == TKind::Text && other.FKind == TKind::Text) {
            FText = std::move(other.FText);
            return *this;
        }
        Destroy();
        FKind = other.FKind;
        if (FKind == TKind::Text)
            new (&FText) QString(std::move(other.FText));
        else
            CopyValue(other);
        return *this;
    }
    ~TGridCell() { Destroy(); }

    TKind Kind() const { return FKind; }
    // The text of a text cell; empty for values.
    const QString& Text() const { return FKind == TKind::Text ? FText : NoText(); }
    qint64 IntegerValue() const { return FKind == TKind::Integer ? FInteger : 0; }
    Platform::TDateTimeValue DateTimeValue() const { return FKind == TKind::DateTime ? FDateTime : 0; }
    bool IsBlank() const { return FKind == TKind::Text && FText.isEmpty(); }
    // The text a grid shows: the text itself, an integer in decimal, a date-time in the locale's cell form.
    QString ShownText(const FilesDateText::TDateFormatter& formatter) const;

    bool operator==(const TGridCell& other) const;

private:
    // Ends the text's life; the storage then holds a value until a text is made in it again.
    void Destroy() {
        if (FKind == TKind::Text)
            FText.~QString();
        FKind = TKind::Integer;
        FInteger = 0;
    }
    void CopyValue(const TGridCell& other) {
        if (FKind == TKind::DateTime)
            FDateTime = other.FDateTime;
        else
            FInteger = other.FInteger;
    }
    static const QString& NoText();

    union {
        QString FText;
        qint64 FInteger;
        Platform::TDateTimeValue FDateTime;
    };
    TKind FKind = TKind::Text;
};
Q_DECLARE_TYPEINFO(TGridCell, Q_RELOCATABLE_TYPE);

using TGridRow = QList<TGridCell>;
using TGridRows = QList<TGridRow>;

// A row of text cells.
TGridRow GridRowOfTexts(const QStringList& texts);
