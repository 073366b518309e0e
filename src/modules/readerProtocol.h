// What the program and its metadata reader process (tobrix-reader) say to each other: one frame per question
// and per answer, its length in 4 bytes before it, its fields in QDataStream's form. A question is the
// method, then its arguments (the file's name first); an answer is TReaderAnswer::Value and the method's
// result, or TReaderAnswer::Error, the error's kind and its text.
#pragma once

#include "meta/documentInfo.h"
#include "tags/audioTagValues.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <cstring>

inline constexpr char ReaderProgramName[] = "tobrix-reader";

// Each method of IMediaReaders that reads outside files, by the number that stands for it in a question.
enum class TReaderMethod : quint8 {
    ReadDateTaken = 1,
    ReadImageValue,
    ReadTagLibValues,
    FindDateTaken,
    ReadDocumentValue,
};

enum class TReaderAnswer : quint8 { Value, Error };

inline constexpr QDataStream::Version ReaderStreamVersion = QDataStream::Qt_6_0;
// Far more than any answer holds; a length beyond it means the other side is not speaking this protocol.
inline constexpr quint32 MaxReaderFrame = 64u << 20;
inline constexpr qsizetype ReaderFrameHead = sizeof(quint32);

// The frame of the fields in order, its length in front.
template <typename... TFields> QByteArray ReaderFrame(const TFields&... fields) {
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(ReaderStreamVersion);
        (out << ... << fields);
    }
    QByteArray frame;
    frame.reserve(ReaderFrameHead + payload.size());
    const quint32 length = quint32(payload.size());
    frame.append(reinterpret_cast<const char*>(&length), ReaderFrameHead);
    return frame + payload;
}

inline quint32 ReaderFrameLength(const char* head) {
    quint32 length = 0;
    std::memcpy(&length, head, ReaderFrameHead);
    return length;
}

// What ReadTagLibValues gives back, as one result.
struct TTagLibAnswer {
    bool Found = false;
    TTagValues Values;
    QString Source;
};

inline QDataStream& operator<<(QDataStream& out, const TTagLibAnswer& answer) {
    out << answer.Found << answer.Source;
    for (const QString& value : answer.Values)
        out << value;
    return out;
}

inline QDataStream& operator>>(QDataStream& in, TTagLibAnswer& answer) {
    in >> answer.Found >> answer.Source;
    for (QString& value : answer.Values)
        in >> value;
    return in;
}

// What FindDateTaken gives back, as one result.
struct TDateTakenAnswer {
    bool Found = false;
    double Value = 0;
};

inline QDataStream& operator<<(QDataStream& out, const TDateTakenAnswer& answer) {
    return out << answer.Found << answer.Value;
}

inline QDataStream& operator>>(QDataStream& in, TDateTakenAnswer& answer) {
    return in >> answer.Found >> answer.Value;
}

namespace Meta {
inline QDataStream& operator<<(QDataStream& out, const TDocumentValue& value) {
    return out << quint8(value.Kind) << value.Text << value.Number;
}

inline QDataStream& operator>>(QDataStream& in, TDocumentValue& value) {
    quint8 kind = 0;
    in >> kind >> value.Text >> value.Number;
    if (kind > quint8(TDocumentValue::TKind::DateTime))
        in.setStatus(QDataStream::ReadCorruptData);
    value.Kind = TDocumentValue::TKind(kind);
    return in;
}
} // namespace Meta
