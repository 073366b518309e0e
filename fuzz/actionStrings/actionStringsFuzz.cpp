// Feeds arbitrary action strings to recognition, the editor's decoding and encoding, the row split, and the
// new-name computation over a file name, and checks what must always hold.
#include "base/textCase.h"
#include "engine/actionStrings.h"
#include "engine/applyAction.h"
#include "engine/engineStrings.h"
#include "engine/runJob.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void Require(bool condition) {
    if (!condition)
        std::abort();
}

QString ExpectedSeparator(const TActionEditorValues& values) {
    if (values.Applying == TSchemaApplying::Replace)
        return {};
    switch (values.Separator) {
    case TSeparatorChoice::None:
        return {};
    case TSeparatorChoice::Space:
        return QStringLiteral(" ");
    case TSeparatorChoice::Underscore:
        return QStringLiteral("_");
    case TSeparatorChoice::Period:
        return QStringLiteral(".");
    case TSeparatorChoice::Other:
        break;
    }
    return values.OtherSeparator;
}

// Whatever the editor lets the user confirm, the engine reads back from the string it writes as typed
// (blanks that the format trims aside).
void RequireReadsBackAsTyped(const TActionEditorValues& values) {
    if (!ActionHasParameters(values.Action) || !ActionEditorInputComplete(values) ||
        FindForbiddenCharacters(values) != TEditorField::None ||
        FindMisreadValue(values).Field != TEditorField::None)
        return; // the editor refuses these
    const QString written = EncodeAction(values);
    Require(RecognizeActionKind(written, true) == values.Action);
    switch (values.Action) {
    case TActionKind::ReplaceSubstring:
        Require(ReadReplaceWhat(written) == values.ReplaceWhat);
        Require(ReadReplaceWith(written) == values.ReplaceWith);
        Require(ReadCaseSensitive(written) == values.CaseSensitive);
        break;
    case TActionKind::UseNumericSchema: {
        Require(ReadSchema(written) == Base::TrimControl(values.Schema));
        const QString mode = values.Applying == TSchemaApplying::Prefix   ? EngineStrings::ModePrefix
                             : values.Applying == TSchemaApplying::Suffix ? EngineStrings::ModeSuffix
                                                                          : EngineStrings::ModeReplace;
        Require(ReadApplyingMode(written) == mode);
        Require(ReadSeparator(written) == ExpectedSeparator(values));
        break;
    }
    case TActionKind::ChangeExtension: {
        QString ext = Base::TrimControl(values.Ext);
        if (ext.startsWith(u'.'))
            ext.remove(0, 1);
        Require(ReadExtensionField(written) == ext);
        break;
    }
    case TActionKind::AddPrefix:
    case TActionKind::AddSuffix:
        Require(ReadValueField(written) == values.Ext);
        break;
    case TActionKind::CutPrefix:
    case TActionKind::CutSuffix:
        Require(ReadValueField(written) == Base::TrimControl(values.CutChars));
        break;
    case TActionKind::Expression:
        Require(ReadValueField(written) == values.Expression);
        break;
    case TActionKind::ReplaceRegex: {
        const TRegexAction read = ReadRegexAction(written);
        Require(read.Pattern == values.ReplaceWhat);
        Require(read.Replacement == values.ReplaceWith);
        Require(read.CaseSensitive == values.CaseSensitive);
        break;
    }
    default:
        break;
    }
}

// What a user could type for this kind: every text field holding the whole rest of the line, ";" and
// keywords included; the choices from the flag bits.
TActionEditorValues TypedValues(TActionKind kind, const QString& action, uint8_t flags) {
    const qsizetype colon = action.indexOf(u':');
    const QString text = colon < 0 ? action : action.mid(colon + 1);
    TActionEditorValues values;
    values.Action = kind;
    values.Ext = values.Schema = values.OtherSeparator = values.ReplaceWhat = values.ReplaceWith =
        values.CutChars = values.Expression = text;
    values.Applying = TSchemaApplying((flags >> 2) % 3);
    values.Separator = TSeparatorChoice((flags >> 4) % 5);
    values.CaseSensitive = flags & 0x80;
    return values;
}
} // namespace

// The first byte chooses: bit 0 the actions are extension actions, bit 1 BreakOnError, bits 2 to 7 the
// editor's choices of typed values (schema applying, separator, case sensitivity). The rest is UTF-8
// text: its first line is a file name (placed in a folder that does not exist, so nothing real is read),
// every further line one action string.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const bool isExtension = flags & 1;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)).split(u'\n');
    const QString source = QStringLiteral("/nonexistent-tobrix-fuzz/") + lines.first();
    const QStringList actions = lines.mid(1);

    for (const QString& action : actions) {
        const std::optional<TActionKind> kind = RecognizeActionKind(action, isExtension);
        const TActionRow row = SplitActionRow(action);
        ActionRowKind(row);
        JoinActionRow(row);
        if (!kind)
            continue;
        const TActionEditorValues decoded = DecodeAction(action, *kind);
        RequireReadsBackAsTyped(decoded);
        RequireReadsBackAsTyped(TypedValues(*kind, action, flags));
        ActionStringError(action, isExtension);
        // The editor refuses to confirm a value that reads back as another ("REPLACE_WITH" in the text to
        // replace, say); whatever else it makes of a string, it encodes again the same way.
        if (FindMisreadValue(decoded).Field != TEditorField::None)
            continue;
        const QString encoded = EncodeAction(decoded);
        const std::optional<TActionKind> again = RecognizeActionKind(encoded, isExtension);
        Require(again.has_value());
        Require(EncodeAction(DecodeAction(encoded, *again)) == encoded);
    }

    const TLocaleInfo locale = TLocaleInfo::Fixed();
    const TNewName name =
        ComputeNewName(source, 0, isExtension ? QStringList() : actions,
                       isExtension ? actions : QStringList(), {bool(flags & 2), true}, locale);
    if (!name.Failed) {
        // Whatever the actions made of the name, it never leads out of the folder it was meant for.
        const TTargetPath target = MakeTargetPath(source, QStringLiteral("/target"), name.FileName);
        if (target.IsValid()) {
            Require(target.Path.startsWith(QStringLiteral("/target/")));
            Require(!target.Path.split(u'/').contains(QStringLiteral("..")));
        }
    }
    return 0;
}
