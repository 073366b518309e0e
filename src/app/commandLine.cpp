// Parsing of the command line into a request.
#include "app/commandLine.h"

#include "app/commandLineSwitches.h"
#include "base/textCase.h"
#include "platform/pathNames.h"

namespace {
// The switch as compared: lower case up to and including its first "=" when that "=" is at position 3 or
// later, else lower case as a whole, so values keep their case.
QString ConvertSwitch(const QString& argument) {
    const qsizetype equals = argument.indexOf(u'=');
    // indexOf gives -1 when there is no '=', so the test becomes 0 >= 3 and the whole argument is
    // lowered. For "/T=Dir" the '=' is at 2, so "/t=" is lowered and "Dir" is kept; "a=B", with
    // '=' at 1, is lowered as a whole to "a=b".
    if (equals + 1 >= 3)
        return argument.left(equals + 1).toLower() + argument.mid(equals + 1);
    return argument.toLower();
}

// Empty when argument `index` is valid text; else the printable form of its bytes, of a switch's value
// only (after the first "=", trimmed as values are).
QString UnreadablePart(const QList<QByteArray>& native, qsizetype index, bool isValue) {
    // An index past the end of the native list counts as readable, so a shorter native list never
    // marks anything unreadable.
    if (index >= native.size() || Platform::IsFaithfulName(native.at(index)))
        return {};
    QByteArray bytes = native.at(index);
    if (isValue) {
        // With no '=', indexOf gives -1 and mid(0) keeps every byte.
        bytes = bytes.mid(bytes.indexOf('=') + 1);
        // The cast to unsigned char keeps bytes of 0x80 and above; as signed chars they would be
        // negative, pass the <= 32 test and be stripped.
        while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.front()) <= 32)
            bytes.remove(0, 1);
        while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) <= 32)
            bytes.chop(1);
    }
    return Base::PrintableName(bytes);
}

} // namespace

// Every argument that starts with '-' counts as a switch, even an unknown one, so it ends up in
// UnknownOptions. A '/' argument counts only when it matches a switch, so an absolute path such as
// "/home/x" stays a file name.
bool IsCommandLineSwitch(const QString& argument) {
    if (argument.startsWith(u'-'))
        return true;
    return argument.startsWith(u'/') && MatchSwitch(ConvertSwitch(argument), false);
}

// nativeArguments is read at the same indexes as arguments, so the two lists must be in the same
// order.
TCommandLineRequest ParseCommandLine(const QStringList& arguments, const QList<QByteArray>& nativeArguments) {
    TCommandLineRequest request;
    if (arguments.isEmpty())
        return request;
    // The first argument decides the mode: when it is not a switch, every argument is plain,
    // including later ones that start with '-'. Each one lands in exactly one of the two lists.
    if (!IsCommandLineSwitch(arguments.first())) {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString unreadable = UnreadablePart(nativeArguments, i, false);
            if (unreadable.isEmpty())
                request.PlainArguments.append(arguments.at(i));
            else
                request.UnreadablePlainArguments.append(unreadable);
        }
        return request;
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // This skips empty arguments and lone one-character ones, such as "-", "/" or a one-letter
        // file name.
        if (argument.size() <= 1)
            continue;
        if (!IsCommandLineSwitch(argument)) {
            request.ProjectFileName = argument; // the last one wins
            // This is set again for each project name, so it always belongs to the last one, and
            // it is empty when that name is readable.
            request.UnreadableProjectFileName = UnreadablePart(nativeArguments, i, false);
            continue;
        }
        const QString converted = ConvertSwitch(argument);
        // The second argument is true only for the '-' forms; IsCommandLineSwitch passes false for
        // the '/' form.
        const std::optional<TSwitchMatch> match = MatchSwitch(converted, converted.startsWith(u'-'));
        if (!match) {
            request.UnknownOptions.append(argument); // a "/" argument that is no switch is a path (above)
            continue;
        }
        const QString& value = match->Value;
        switch (match->Switch->Id) {
        case TSwitchId::ClearFiles:
            request.ClearFilesRequested = true;
            break;
        case TSwitchId::Save:
            request.SaveRequested = true;
            break;
        case TSwitchId::Execute:
            request.ExecuteRequested = true;
            break;
        case TSwitchId::Silent:
            request.SilentRequested = true;
            break;
        case TSwitchId::Quiet:
            request.QuietRequested = true;
            break;
        case TSwitchId::Test:
            request.TestRequested = true;
            break;
        case TSwitchId::Undo:
            request.UndoRequested = true;
            break;
        case TSwitchId::UndoRun:
            request.UndoRequested = true;
            // "--undo=ID" also sets UndoRequested, so a named run is undone through the same
            // request as a plain undo.
            request.UndoRunId = Base::TrimControl(value);
            break;
        case TSwitchId::Journal:
            request.JournalRequested = true;
            break;
        case TSwitchId::Json:
            request.JsonRequested = true;
            break;
        case TSwitchId::ClearActions:
            request.ClearActionsRequested = true;
            break;
        case TSwitchId::ClearExtActions:
            request.ClearExtActionsRequested = true;
            break;
        case TSwitchId::Copy:
        case TSwitchId::Move:
            // Paired switches write one field, so the last of the pair on the line decides;
            // Renaming is true only for Move.
            request.Renaming = match->Switch->Id == TSwitchId::Move;
            break;
        case TSwitchId::Overwrite:
        case TSwitchId::NoOverwrite:
            request.OverwriteExisting = match->Switch->Id == TSwitchId::Overwrite;
            break;
        case TSwitchId::BreakOnError:
        case TSwitchId::NoBreakOnError:
            request.BreakOnError = match->Switch->Id == TSwitchId::BreakOnError;
            break;
        case TSwitchId::AppendLog:
        case TSwitchId::NoAppendLog:
            request.AppendLog = match->Switch->Id == TSwitchId::AppendLog;
            break;
        case TSwitchId::Nfc:
        case TSwitchId::NoNfc:
            request.NormalizeToNfc = match->Switch->Id == TSwitchId::Nfc;
            break;
        case TSwitchId::AddAction:
            request.AddActions.append(value); // an action keeps its blanks
            break;
        case TSwitchId::AddExtAction:
            request.AddExtActions.append(value);
            break;
        case TSwitchId::Target:
            // Names are read from the trimmed text; the native check looks at the whole argument
            // but reports only its value's bytes.
            request.TargetDir = Base::TrimControl(value);
            request.UnreadableTargetDir = UnreadablePart(nativeArguments, i, true);
            break;
        case TSwitchId::Log:
            request.LogFile = Base::TrimControl(value);
            request.UnreadableLogFile = UnreadablePart(nativeArguments, i, true);
            break;
        case TSwitchId::Export:
            request.ExportFileName = Base::TrimControl(value);
            request.UnreadableExportFileName = UnreadablePart(nativeArguments, i, true);
            break;
        case TSwitchId::LogType: {
            // The value is trimmed and lowered before the lookup, and its index in LogTypeNames
            // becomes the log type. An unknown name leaves an earlier LogType as it was and
            // records the whole argument.
            const qsizetype type = LogTypeNames().indexOf(Base::TrimControl(value).toLower());
            if (type >= 0)
                request.LogType = int(type);
            else
                request.BadValues.append(argument);
            break;
        }
        case TSwitchId::Sort:
            // Sort is assigned before the check, so a bad value also clears a valid Sort given
            // earlier.
            request.Sort = TFileListSort::FromText(value);
            if (!request.Sort)
                request.BadValues.append(argument);
            break;
        case TSwitchId::SaveAs:
            request.SaveAsFileName = Base::TrimControl(value);
            request.UnreadableSaveAsFileName = UnreadablePart(nativeArguments, i, true);
            break;
        case TSwitchId::AddFile:
            request.AddFileName = Base::TrimControl(value);
            request.UnreadableAddFileName = UnreadablePart(nativeArguments, i, true);
            break;
        case TSwitchId::AddFolder:
            request.AddFolderName = Base::TrimControl(value);
            request.UnreadableAddFolderName = UnreadablePart(nativeArguments, i, true);
            break;
        default: // the commands of their own are never matched
            break;
        }
    }
    return request;
}
