// TagLib's generic properties mapped onto the eleven values, and the name of the container and tag read.
#include "tags/tagLibReader.h"

#include "platform/fileOpen.h"
#include "tags/readOnlyStream.h"
#include "tags/tagReadLimit.h"

#include <QFile>

#include <aifffile.h>
#include <apefile.h>
#include <asffile.h>
#include <fileref.h>
#include <flacfile.h>
#include <mp4file.h>
#include <mpcfile.h>
#include <mpegfile.h>
#include <oggflacfile.h>
#include <opusfile.h>
#include <speexfile.h>
#include <tpropertymap.h>
#include <trueaudiofile.h>
#include <vorbisfile.h>
#include <wavfile.h>
#include <wavpackfile.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {
QString FromTagLib(const TagLib::String& text) {
    return QString::fromStdWString(text.toWString());
}

// The values of the first key that has any, joined by CR LF as the own readers join several strings.
QString Property(const TagLib::PropertyMap& properties, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto found = properties.find(key);
        if (found == properties.end() || found->second.isEmpty())
            continue;
        QStringList values;
        for (const TagLib::String& value : found->second)
            values.append(FromTagLib(value));
        return values.join(QStringLiteral("\r\n"));
    }
    return QString();
}

// "3/12" gives 3.
QString TrackNumber(const QString& track) {
    const qsizetype slash = track.indexOf(u'/');
    return (slash < 0 ? track : track.left(slash)).trimmed();
}

// The first four digits in a row: "2021-05-01" gives 2021; a date without them gives nothing.
QString YearOf(const QString& date) {
    qsizetype run = 0;
    for (qsizetype i = 0; i < date.size(); ++i) {
        run = date.at(i).isDigit() && date.at(i).unicode() < 128 ? run + 1 : 0;
        if (run == 4)
            return date.mid(i - 3, 4);
    }
    return QString();
}

// The first tag present, in the order TagLib takes its properties from them.
QString FirstTag(std::initializer_list<std::pair<bool, const char*>> kinds) {
    for (const auto& [present, name] : kinds) {
        if (present)
            return QLatin1String(name);
    }
    return QString();
}

// The container and the tag the values came from, by the file type TagLib chose.
QString SourceOf(TagLib::File* file) {
    using namespace TagLib;
    if (auto* f = dynamic_cast<FLAC::File*>(file))
        return QStringLiteral("FLAC file, ") + FirstTag({{f->hasXiphComment(), "Vorbis comment"},
                                                         {f->hasID3v2Tag(), "ID3v2 tag"},
                                                         {f->hasID3v1Tag(), "ID3v1 tag"}});
    if (dynamic_cast<Ogg::Vorbis::File*>(file))
        return QStringLiteral("Ogg Vorbis file, Vorbis comment");
    if (dynamic_cast<Ogg::Opus::File*>(file))
        return QStringLiteral("Opus file, Vorbis comment");
    if (dynamic_cast<Ogg::Speex::File*>(file))
        return QStringLiteral("Speex file, Vorbis comment");
    if (dynamic_cast<Ogg::FLAC::File*>(file))
        return QStringLiteral("Ogg FLAC file, Vorbis comment");
    if (dynamic_cast<MP4::File*>(file))
        return QStringLiteral("MP4 file, iTunes metadata");
    if (dynamic_cast<ASF::File*>(file))
        return QStringLiteral("ASF file, content description");
    if (auto* f = dynamic_cast<RIFF::AIFF::File*>(file))
        return QStringLiteral("AIFF file, ") + FirstTag({{f->hasID3v2Tag(), "ID3v2 chunk"}});
    if (auto* f = dynamic_cast<RIFF::WAV::File*>(file))
        return QStringLiteral("WAVE file, ") +
               FirstTag({{f->hasID3v2Tag(), "ID3v2 chunk"}, {f->hasInfoTag(), "INFO chunk"}});
    if (auto* f = dynamic_cast<WavPack::File*>(file))
        return QStringLiteral("WavPack file, ") +
               FirstTag({{f->hasAPETag(), "APE tag"}, {f->hasID3v1Tag(), "ID3v1 tag"}});
    if (auto* f = dynamic_cast<MPC::File*>(file))
        return QStringLiteral("Musepack file, ") +
               FirstTag({{f->hasAPETag(), "APE tag"}, {f->hasID3v1Tag(), "ID3v1 tag"}});
    if (auto* f = dynamic_cast<TrueAudio::File*>(file))
        return QStringLiteral("TrueAudio file, ") +
               FirstTag({{f->hasID3v2Tag(), "ID3v2 tag"}, {f->hasID3v1Tag(), "ID3v1 tag"}});
    if (auto* f = dynamic_cast<APE::File*>(file))
        return QStringLiteral("Monkey's Audio file, ") +
               FirstTag({{f->hasAPETag(), "APE tag"}, {f->hasID3v1Tag(), "ID3v1 tag"}});
    if (auto* f = dynamic_cast<MPEG::File*>(file))
        return QStringLiteral("MPEG file, ") + FirstTag({{f->hasID3v2Tag(), "ID3v2 tag"},
                                                         {f->hasAPETag(), "APE tag"},
                                                         {f->hasID3v1Tag(), "ID3v1 tag"}});
    return QStringLiteral("audio file");
}

// The name TagLib is given for the file. By the extension TagLib takes ".mp3", ".flac" and Ogg files as such
// and searches the whole file for the first MPEG frame, FLAC marker or Ogg page, a search that reads all of
// a file of zeros. Without the extension it decides by the first bytes (after any ID3v2 tag) and takes only
// a file whose stream starts there, where its search then ends.
QByteArray NameForTagLib(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot > slash) {
        const QStringView suffix = QStringView(fileName).sliced(dot + 1);
        for (const char16_t* searched : {u"mp3", u"flac", u"ogg", u"oga", u"opus", u"spx"})
            if (suffix.compare(QStringView(searched), Qt::CaseInsensitive) == 0)
                return QFile::encodeName(fileName.left(dot));
    }
    return QFile::encodeName(fileName);
}
} // namespace

bool ReadTagLibValues(const QString& fileName, TTagValues& values, QString& source,
                      Platform::TReadOnlyFile* open) {
    std::unique_ptr<Platform::TReadOnlyFile> opened;
    if (!open) {
        opened = Platform::TReadOnlyFile::Open(fileName);
        if (!opened)
            return false;
        opened->SetReadLimit(Platform::MetadataReadLimit);
        open = opened.get();
    }
    // Declared first, so the file object that reads it goes first.
    TReadOnlyStream stream(*open, NameForTagLib(fileName));
    const TagLib::FileRef ref(&stream, false);
    // The tags are read when the file object is made; what a reader that used up the limit left is no tag.
    CheckTagReadLimit(*open, fileName);
    if (ref.isNull())
        return false;
    const TagLib::PropertyMap properties = ref.file()->properties();
    const auto value = [&](TTagValue v) -> QString& { return values[size_t(v)]; };
    value(TTagValue::Artist) = Property(properties, {"ARTIST"});
    value(TTagValue::Title) = Property(properties, {"TITLE"});
    value(TTagValue::Album) = Property(properties, {"ALBUM"});
    value(TTagValue::Track) = TrackNumber(Property(properties, {"TRACKNUMBER"}));
    value(TTagValue::Genre) = Property(properties, {"GENRE"});
    value(TTagValue::Comment) = Property(properties, {"COMMENT", "DESCRIPTION"});
    value(TTagValue::Year) = YearOf(Property(properties, {"DATE", "YEAR"}));
    value(TTagValue::Composer) = Property(properties, {"COMPOSER"});
    value(TTagValue::Encoder) = Property(properties, {"ENCODEDBY", "ENCODER"});
    value(TTagValue::Copyright) = Property(properties, {"COPYRIGHT"});
    value(TTagValue::WebURL) = Property(properties, {"URL"});
    if (std::all_of(values.cbegin(), values.cend(), [](const QString& v) { return v.isEmpty(); }))
        return false;
    source = SourceOf(ref.file());
    return true;
}
