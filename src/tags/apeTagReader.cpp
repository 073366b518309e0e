// The APE tag reader: footer, items and their values, bounded by what the file holds.
#include "tags/apeTagReader.h"
#include "base/textCase.h"
#include "base/tobrixError.h"
#include "tags/tagReadLimit.h"
#include "tags/tagStream.h"
#include "tags/tagStrings.h"

namespace {
constexpr qint64 FooterLength = 32;
// Longer values are cut: rules only need short texts, and this bounds memory per item.
constexpr qint64 MaxValueLength = 250;
// The longest key the format allows.
constexpr qsizetype MaxKeyLength = 255;
// Real tags hold a few dozen items; this bounds the memory a forged item count can cost.
constexpr quint32 MaxItems = 65536;

// A text item may hold several values separated by zero bytes; they are joined by line breaks, as ID3v2
// values are, so that no zero character ever reaches a file name.
QString DecodeValue(const QByteArray& value) {
    qsizetype used = value.size();
    while (used > 0 && value.at(used - 1) == '\0')
        --used;
    QString text = QString::fromUtf8(value.left(used));
    text.replace(QChar(0), QLatin1String("\r\n"));
    return Base::TrimControl(text);
}
} // namespace

TApeTagReader::TApeTagReader() {
    ResetData();
}

void TApeTagReader::ResetData() {
    FTagFields.clear();
    FExists = false;
    FVersion = 0;
    FSize = 0;
}

bool TApeTagReader::LoadFromFile(const QString& fileName) {
    ResetData();
    const std::unique_ptr<Platform::TReadOnlyDevice> file = OpenTagFile(fileName);
    if (!file)
        throw ETobrixError(TagStrings::MsgCannotOpen.arg(fileName));
    try {
        const bool found = LoadFromStream(*file);
        CheckTagReadLimit(file->File(), fileName);
        return found;
    } catch (const ETobrixError&) {
        CheckTagReadLimit(file->File(), fileName);
        throw;
    }
}

bool TApeTagReader::LoadFromStream(QIODevice& tagStream) {
    ResetData();
    TTagStream in(tagStream);
    if (in.Size() <= FooterLength || !in.Seek(in.Size() - FooterLength))
        return false;
    try {
        if (!in.ReadMark("APETAGEX"))
            return false;
        FExists = true;
        FVersion = in.ReadLE(4);
        FSize = in.ReadLE(4);
        const quint32 itemCount = qMin(in.ReadLE(4), MaxItems);
        if (!in.Seek(in.Size() - FSize))
            throw TTagReadError{};
        // Every item takes at least 9 bytes, so a false count ends at the end of the file.
        for (quint32 i = 0; i < itemCount; ++i) {
            const qint64 valueSize = in.ReadLE(4);
            in.Skip(4); // item flags
            QByteArray key;
            for (char c = char(in.ReadByte()); c != '\0'; c = char(in.ReadByte())) {
                // Keys are short names; a key without end is a damaged tag, not one to read to the file's
                // end.
                if (key.size() == MaxKeyLength)
                    throw TTagReadError{};
                key.append(c);
            }
            const qint64 valueStart = in.Pos();
            const QByteArray value = in.ReadUpTo(qMin(valueSize, MaxValueLength));
            FTagFields.append({Base::TrimControl(QString::fromUtf8(key)), DecodeValue(value)});
            if (!in.Seek(valueStart + valueSize) && i + 1 < itemCount)
                throw TTagReadError{};
        }
    } catch (const TTagReadError&) {
        throw ETobrixError(TagStrings::MsgApeTruncated);
    }
    return true;
}

QString TApeTagReader::FieldValue(const QString& fieldName) const {
    const QString wanted = fieldName.toUpper();
    for (const TTagField& field : FTagFields)
        if (field.Name.toUpper() == wanted)
            return field.Value;
    return QString();
}
