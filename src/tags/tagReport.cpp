// The report lines: the reader's result, where the values came from, then each value with its control
// characters made visible.
#include "tags/tagReport.h"
#include "base/tobrixError.h"
#include "tags/audioTagValues.h"
#include "tags/id3v2TagReader.h"
#include "tags/tagStrings.h"

namespace {
// Maps the reader's load result to the caption shown after its number. ReadFailed is reported with
// the header caption. Any value the switch does not list falls to the "unknown result" caption.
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

// Makes each value fit on one report line. CR, LF and tab become \r, \n and \t; other codes below
// 32 and DEL become \x and two lower-case hex digits, so U+0001 gives "\x01" and U+007F gives
// "\x7f". Every other character is copied unchanged.
QString Visible(const QString& value) {
    QString shown;
    // The reserve is only a lower bound: each escape adds two or three characters to the copy.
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
    TTagReport report;
    TAudioTags tags;
    try {
        // A thrown ETobrixError ends the report at once. Failed is set, the message is the only
        // line, and Result keeps its default of 0.
        tags = ReadAudioTags(fileName, codePage);
    } catch (const ETobrixError& error) {
        report.Failed = true;
        report.Lines.append(error.Message());
        return report;
    }
    report.Result = tags.Result;
    report.Lines.append(TagStrings::ReportResult.arg(report.Result).arg(ResultText(report.Result)));
    QString source;
    // None stops after the result line, so such a report has no Source line and no value lines.
    switch (tags.Source) {
    case TTagSource::None:
        report.Lines.append(TagStrings::ReportNoValues);
        return report;
    case TTagSource::Ape:
        source = TagStrings::SourceApe;
        break;
    case TTagSource::Id3v1:
        // The ID3v1 caption depends on the ID3v2 result: NoTag selects the "no ID3v2 tag" wording,
        // and any other result selects the wording about missing main values.
        source = report.Result == ID3v2Result::NoTag ? TagStrings::SourceId3v1Alone : TagStrings::SourceId3v1;
        break;
    case TTagSource::Id3v2:
        source = TagStrings::SourceId3v2.arg(tags.Id3v2Version);
        break;
    case TTagSource::TagLib:
        source = TagStrings::SourceTagLib.arg(tags.TagLibSource);
        break;
    }
    report.Lines.append(TagStrings::ReportSource.arg(source));
    // This table fixes the order of the eleven value lines. It is independent of the order of the
    // TagStrings labels and of the TTagValue enum.
    const std::pair<TTranslatable, TTagValue> values[] = {
        {TagStrings::LabelArtist, TTagValue::Artist},   {TagStrings::LabelTitle, TTagValue::Title},
        {TagStrings::LabelAlbum, TTagValue::Album},     {TagStrings::LabelTrack, TTagValue::Track},
        {TagStrings::LabelGenre, TTagValue::Genre},     {TagStrings::LabelComment, TTagValue::Comment},
        {TagStrings::LabelYear, TTagValue::Year},       {TagStrings::LabelComposer, TTagValue::Composer},
        {TagStrings::LabelEncoder, TTagValue::Encoder}, {TagStrings::LabelCopyright, TTagValue::Copyright},
        {TagStrings::LabelWebURL, TTagValue::WebURL},
    };
    // Every label gets a line, even when its value is empty; the line is then "Label: " with
    // nothing after the colon.
    for (const auto& [label, value] : values)
        report.Lines.append(TagStrings::ReportValue.arg(label.Text(), Visible(tags[value])));
    return report;
}
