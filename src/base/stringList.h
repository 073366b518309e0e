// The ordered string list used for files, actions and settings, with a change notification and name=value
// access.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

// Not sorted, duplicates allowed. OnChange fires after every change made through the list's own operations
// (never for a Clear of an empty list); BeginUpdate/EndUpdate fold a batch of changes into one notification.
// Copies take the items only: a notification belongs to the list it was installed on.
class TStringList {
public:
    using TChangeEvent = std::function<void(TStringList& sender)>;

    TStringList() = default;
    TStringList(const QStringList& items);
    TStringList(std::initializer_list<QString> items);
    TStringList(const TStringList& other);
    TStringList& operator=(const TStringList& other);

    TChangeEvent OnChange;

    qsizetype Count() const { return FItems.size(); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    const QStringList& Items() const { return FItems; }

    // Checked access: an index outside the list raises ETobrixError ("List index out of bounds (%d)").
    const QString& At(qsizetype index) const;
    void Put(qsizetype index, const QString& text);

    void Add(const QString& text);
    void AddStrings(const QStringList& items);
    // Index may be Count() (append); anything else outside the list raises.
    void Insert(qsizetype index, const QString& text);
    void Delete(qsizetype index);
    void Clear();
    // Replaces all items; always notifies.
    void Assign(const QStringList& items);
    // Exchanges the items with an outside list; always notifies.
    void Swap(QStringList& items);
    qsizetype IndexOf(const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    // Every item followed by CR LF; an empty list gives an empty text.
    QString Text() const;
    // Lines end at CR LF, a lone CR or a lone LF; a break at the very end adds no empty item.
    void SetText(const QString& text);

    // name=value access: the name is the text before the first "=" (empty when there is none).
    QString Name(qsizetype index) const;
    QString ValueFromIndex(qsizetype index) const;
    qsizetype IndexOfName(const QString& name, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    QString Value(const QString& name, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // Sets the value of the first item with that name, appends "name=value" when there is none.
    void SetValue(const QString& name, const QString& value, Qt::CaseSensitivity cs = Qt::CaseInsensitive);

    void BeginUpdate();
    void EndUpdate();

    // Splits a text into lines by the SetText rules.
    static QStringList SplitLines(const QString& text);
    // Joins items, each followed by CR LF.
    static QString JoinLines(const QStringList& items);
    // Raises the list's error for an index outside it, for code that works on the items in bulk.
    [[noreturn]] static void RaiseIndexError(qsizetype index);

private:
    void Changed();
    void CheckIndex(qsizetype index, qsizetype limit) const;

    QStringList FItems;
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
};
