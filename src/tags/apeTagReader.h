// Reader of the APE tag (version 1 or 2) that ends an audio file: its items as key and text value.
#pragma once

#include <QIODevice>
#include <QList>
#include <QString>

struct TTagField {
    QString Name;
    QString Value;
};

class TApeTagReader {
public:
    TApeTagReader();

    void ResetData();
    // True when the file ends with an APE footer and its items were read. Raises ETobrixError when the file
    // cannot be opened or the items run past the end of the file.
    bool LoadFromFile(const QString& fileName);
    // The same on a random-access device; the tag is looked for at the device's end.
    bool LoadFromStream(QIODevice& tagStream);

    bool Exists() const { return FExists; }
    quint32 Version() const { return FVersion; }
    quint32 Size() const { return FSize; }
    const QList<TTagField>& Fields() const { return FTagFields; }
    // The value of the first item whose key equals FieldName without regard to letter case; empty if none.
    QString FieldValue(const QString& fieldName) const;

private:
    QList<TTagField> FTagFields;
    bool FExists = false;
    quint32 FVersion = 0;
    quint32 FSize = 0;
};
