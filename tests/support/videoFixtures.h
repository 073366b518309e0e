// Videos and PDF documents for tests, made at test time: one-second clips by ffmpeg (its test picture and
// tone) in MP4, MOV, MKV and WebM, QuickTime keys by exiftool, and a small PDF written here.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace VideoFixtures {
inline QString Ffmpeg() {
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}
inline QString Exiftool() {
    return QStandardPaths::findExecutable(QStringLiteral("exiftool"));
}

// A clip of 160x120 pixels at 25 frames a second, with sound, in the container path's extension names; the
// creation time (UTC, "2021-05-06T07:08:09Z") when one is given. extra goes before the output name
// ("-movflags +faststart" puts an MP4's movie header first). True when ffmpeg made it.
inline bool MakeClip(const QString& path, const QString& creationTimeUtc = QString(),
                     const QStringList& extra = {}) {
    QStringList args{"-loglevel",
                     "error",
                     "-y",
                     "-f",
                     "lavfi",
                     "-i",
                     "testsrc=duration=1:size=160x120:rate=25",
                     "-f",
                     "lavfi",
                     "-i",
                     "sine=duration=1",
                     "-shortest"};
    if (!creationTimeUtc.isEmpty())
        args << "-metadata"
             << "creation_time=" + creationTimeUtc;
    args << extra << path;
    return QProcess::execute(Ffmpeg(), args) == 0;
}

// Runs exiftool on path with the given assignments ("-QuickTime:CreationDate=..."); true when it wrote.
inline bool ExiftoolWrite(const QString& path, const QStringList& assignments) {
    return QProcess::execute(Exiftool(),
                             QStringList{"-q", "-overwrite_original"} + assignments + QStringList{path}) == 0;
}

inline QByteArray Be32(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

// An ISO base media box.
inline QByteArray Box(const char* type, const QByteArray& payload) {
    return Be32(quint32(8 + payload.size())) + QByteArray(type, 4) + payload;
}

// A file of just a 'ftyp' and a movie header whose creation time is `created` (seconds since 1904, UTC),
// whose time scale is 1000 and duration `durationMs`.
inline QByteArray MovieWithHeader(quint32 created, quint32 durationMs = 2500) {
    const QByteArray mvhd = Box("mvhd", Be32(0) + Be32(created) + Be32(created) + Be32(1000) +
                                            Be32(durationMs) + QByteArray(80, '\0'));
    return Box("ftyp", "isom" + Be32(512) + "isommp41") + Box("moov", mvhd);
}

// A PDF document of one page, with an information dictionary of the given entries ("/Title (Letter)").
inline QByteArray Pdf(const QByteArray& info) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< " + info + " >>",
    };
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\n";
    pdf += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
} // namespace VideoFixtures
