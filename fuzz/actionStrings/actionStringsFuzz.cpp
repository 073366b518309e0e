// Feeds arbitrary action strings to recognition, the editor's decoding and encoding, the row split, and the
// new-name computation over a file name, and checks what must always hold.
#include "engine/actionStrings.h"
#include "engine/applyAction.h"
#include "engine/runProject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void Require(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

// The first byte chooses: bit 0 the actions are extension actions, bit 1 BreakOnError. The rest is UTF-8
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
        // What the editor makes of a string it encodes again the same way.
        const QString encoded = EncodeAction(DecodeAction(action, *kind));
        const std::optional<TActionKind> again = RecognizeActionKind(encoded, isExtension);
        Require(again.has_value());
        Require(EncodeAction(DecodeAction(encoded, *again)) == encoded);
        ActionEditorInputComplete(DecodeAction(action, *kind));
        FindForbiddenCharacters(DecodeAction(action, *kind));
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
