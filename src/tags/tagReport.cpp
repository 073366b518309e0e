// A readable account of the tag values that custom rules would insert for one file.
#include "tags/tagReport.h"
#include "tags/kxMp3Id3v2Tag.h"
#include "tags/tagStrings.h"

namespace {
QString ResultText(int result) {
    switch (result) {
    case ID3v2Result::Loaded:
        return TagStrings::ResultLoaded;
    case ID3v2Result::NoTag:
        return TagStrings::ResultNoTag;
    case ID3v2Result::CannotOpen:
        return TagStrings::ResultCannotOpen;
    case ID3v2Result::BadVersion:
        return TagStrings::ResultBadVersion;
    case ID3v2Result::ReadFailed:
        return TagStrings::ResultBadHeader;
    default:
        return TagStrings::ResultUnknown;
    }
}

QString Visible(const QString& value) {
    QString shown;
    shown.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\r'))
            shown += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            shown += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            shown += QLatin1String("\\t");
        else if (c.unicode() < 32 || c.unicode() == 127)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}
} // namespace

TTagReport ReportTags(const QString& fileName, TLegacyCodePage codePage) {
    TkxMp3ID3v2Tag tag;
    tag.SetLegacyCodePage(codePage);
    TTagReport report;
    report.Result = tag.LoadFromFile(fileName);
    report.Lines.append(TagStrings::ReportResult.arg(report.Result).arg(ResultText(report.Result)));
    if (report.Result != ID3v2Result::Loaded) {
        report.Lines.append(TagStrings::ReportNoValues);
        return report;
    }
    QString source;
    if (tag.ApeTag())
        source = TagStrings::SourceApe;
    else if (tag.ID3v1Tag())
        source = TagStrings::SourceId3v1;
    else
        source = TagStrings::SourceId3v2.arg(tag.MajorVersion());
    report.Lines.append(TagStrings::ReportSource.arg(source));
    const std::pair<TTranslatable, QString> values[] = {
        {TagStrings::LabelArtist, tag.Artist()},   {TagStrings::LabelTitle, tag.Title()},
        {TagStrings::LabelAlbum, tag.Album()},     {TagStrings::LabelTrack, tag.Track()},
        {TagStrings::LabelGenre, tag.Genre()},     {TagStrings::LabelComment, tag.Comment()},
        {TagStrings::LabelYear, tag.Year()},       {TagStrings::LabelComposer, tag.Composer()},
        {TagStrings::LabelEncoder, tag.Encoder()}, {TagStrings::LabelCopyright, tag.Copyright()},
        {TagStrings::LabelWebURL, tag.WebURL()},
    };
    for (const auto& [label, value] : values)
        report.Lines.append(TagStrings::ReportValue.arg(label.Text(), Visible(value)));
    return report;
}
