// The ordered string list used for files, actions and settings.
#include "base/stringList.h"

#include "base/tobrixError.h"

namespace {
const QString MsgListIndexOutOfBounds = QStringLiteral("List index out of bounds (%1)");
// Every item is followed by CR LF, including the last one.
const QString LineBreak = QStringLiteral("\r\n");
} // namespace

TStringList::TStringList(const QStringList& items)
    : FItems(items) {}

TStringList::TStringList(std::initializer_list<QString> items)
    : FItems(items) {}

// Only the items are copied; the update count, the pending-change flag and the change handler are
// not taken from `other`.
TStringList::TStringList(const TStringList& other)
    : FItems(other.FItems) {}

TStringList& TStringList::operator=(const TStringList& other) {
    // Assignment goes through Assign, so this list keeps its own handler and reports the change
    // (or defers it during an update). Assigning a list to itself does nothing.
    if (this != &other)
        Assign(other.FItems);
    return *this;
}

const QString& TStringList::At(qsizetype index) const {
    CheckIndex(index, FItems.size());
    return FItems.at(index);
}

void TStringList::Put(qsizetype index, const QString& text) {
    CheckIndex(index, FItems.size());
    FItems[index] = text;
    Changed();
}

void TStringList::Add(const QString& text) {
    FItems.append(text);
    Changed();
}

void TStringList::AddStrings(const QStringList& items) {
    FItems.append(items);
    Changed();
}

void TStringList::Insert(qsizetype index, const QString& text) {
    // The limit is size + 1 so that index == size appends at the end.
    CheckIndex(index, FItems.size() + 1);
    FItems.insert(index, text);
    Changed();
}

void TStringList::Delete(qsizetype index) {
    CheckIndex(index, FItems.size());
    FItems.removeAt(index);
    Changed();
}

void TStringList::Clear() {
    // Clearing a list that is already empty reports no change.
    if (FItems.isEmpty())
        return;
    FItems.clear();
    Changed();
}

void TStringList::Assign(const QStringList& items) {
    FItems = items;
    Changed();
}

void TStringList::Swap(QStringList& items) {
    FItems.swap(items);
    Changed();
}

// The search is linear and the first match wins; it returns -1 when nothing matches.
qsizetype TStringList::IndexOf(const QString& text, Qt::CaseSensitivity cs) const {
    for (qsizetype i = 0; i < FItems.size(); ++i) {
        if (FItems.at(i).compare(text, cs) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Text() const {
    return JoinLines(FItems);
}

void TStringList::SetText(const QString& text) {
    FItems = SplitLines(text);
    Changed();
}

QString TStringList::Name(qsizetype index) const {
    const QString& item = At(index);
    // Splits at the first '=', so "a=b=c" has the name "a" and the value "b=c". An item without
    // '=' has an empty name and an empty value.
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : item.left(eq);
}

QString TStringList::ValueFromIndex(qsizetype index) const {
    const QString& item = At(index);
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : item.mid(eq + 1);
}

qsizetype TStringList::IndexOfName(const QString& name, Qt::CaseSensitivity cs) const {
    for (qsizetype i = 0; i < FItems.size(); ++i) {
        const QString& item = FItems.at(i);
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        // Items without '=' never match. An item such as "=x" matches the empty name.
        if (eq >= 0 && QStringView(item).left(eq).compare(name, cs) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Value(const QString& name, Qt::CaseSensitivity cs) const {
    const qsizetype index = IndexOfName(name, cs);
    return index < 0 ? QString() : ValueFromIndex(index);
}

// Replaces the first item whose name matches under `cs`, keeping its position, or appends a new
// one. The name is stored as the caller spelled it.
void TStringList::SetValue(const QString& name, const QString& value, Qt::CaseSensitivity cs) {
    const qsizetype index = IndexOfName(name, cs);
    const QString item = name + QLatin1Char('=') + value;
    if (index < 0)
        Add(item);
    else
        Put(index, item);
}

void TStringList::BeginUpdate() {
    ++FUpdateCount;
}

void TStringList::EndUpdate() {
    // Calls to EndUpdate beyond the matching BeginUpdate calls are ignored.
    if (FUpdateCount == 0)
        return;
    // Only the outermost EndUpdate reports, and it reports once however many changes were made
    // inside the update.
    if (--FUpdateCount == 0 && FChangedInUpdate) {
        FChangedInUpdate = false;
        Changed();
    }
}

// CR, LF and CR LF each end a line. A final break adds no empty line: "a\r\n" gives ["a"], while
// "a\n\nb" gives ["a", "", "b"].
QStringList TStringList::SplitLines(const QString& text) {
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString TStringList::JoinLines(const QStringList& items) {
    qsizetype length = 0;
    // Reserves the length of each item plus two for its CR LF, so the text is built without
    // reallocating.
    for (const QString& item : items)
        length += item.size() + 2;
    QString text;
    text.reserve(length);
    for (const QString& item : items) {
        text += item;
        text += LineBreak;
    }
    return text;
}

void TStringList::Changed() {
    // While an update is open, the change is only recorded; EndUpdate reports it later.
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (OnChange)
        OnChange(*this);
}

void TStringList::CheckIndex(qsizetype index, qsizetype limit) const {
    // Size is the limit for existing items, and size + 1 for Insert. An index outside it raises
    // ETobrixError naming that index.
    if (index < 0 || index >= limit)
        RaiseIndexError(index);
}

void TStringList::RaiseIndexError(qsizetype index) {
    throw ETobrixError(MsgListIndexOutOfBounds.arg(index));
}
