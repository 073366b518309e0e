// Parsing of the command line into a request.
#include "app/commandLine.h"

#include "base/textCase.h"
#include "platform/pathNames.h"

namespace {
// The switch as compared: lower case up to and including its first "=" when that "=" is at position 3 or
// later, else lower case as a whole, so values keep their case.
QString ConvertSwitch(const QString& argument) {
    const qsizetype equals = argument.indexOf(u'=');
    if (equals + 1 >= 3)
        return argument.left(equals + 1).toLower() + argument.mid(equals + 1);
    return argument.toLower();
}

// The POSIX spelling of a switch in its "/" form; nothing for an unknown option.
QString FromPosix(const QString& converted) {
    static const struct {
        const char* posix;
        const char* slash;
    } names[] = {
        {"--clearfiles", "/clearfiles"},
        {"--save", "/save"},
        {"-e", "/e"},
        {"--execute", "/execute"},
        {"-s", "/s"},
        {"--silent", "/silent"},
        {"-q", "/quiet"},
        {"--quiet", "/quiet"},
        {"-t", "/test"},
        {"--test", "/test"},
        {"--undo", "/undo"},
        {"--journal", "/journal"},
        {"--clear-actions", "/clear-actions"},
        {"--clear-ext-actions", "/clear-ext-actions"},
        {"--copy", "/copy"},
        {"--move", "/move"},
        {"--overwrite", "/overwrite"},
        {"--no-overwrite", "/no-overwrite"},
        {"--break-on-error", "/break-on-error"},
        {"--no-break-on-error", "/no-break-on-error"},
        {"--append-log", "/append-log"},
        {"--no-append-log", "/no-append-log"},
    };
    for (const auto& n : names) {
        if (converted == QLatin1String(n.posix))
            return QLatin1String(n.slash);
    }
    static const struct {
        const char* posix;
        const char* slash;
    } prefixes[] = {
        {"--saveas=", "/saveas="},
        {"--addfile=", "/addfile="},
        {"--addfilesfromfolder=", "/addfilesfromfolder="},
        {"--add-action=", "/add-action="},
        {"--add-ext-action=", "/add-ext-action="},
        {"--target=", "/target="},
        {"--log=", "/log="},
        {"--log-type=", "/log-type="},
        {"--sort=", "/sort="},
        {"--export=", "/export="},
        {"--undo=", "/undo="},
    };
    for (const auto& p : prefixes) {
        if (converted.startsWith(QLatin1String(p.posix)))
            return QLatin1String(p.slash) + converted.mid(qsizetype(qstrlen(p.posix)));
    }
    return {};
}

// Empty when argument `index` is valid text; else the printable form of its bytes, of a switch's value
// only (after the first "=", trimmed as values are).
QString UnreadablePart(const QList<QByteArray>& native, qsizetype index, bool isValue) {
    if (index >= native.size() || Platform::IsFaithfulName(native.at(index)))
        return {};
    QByteArray bytes = native.at(index);
    if (isValue) {
        bytes = bytes.mid(bytes.indexOf('=') + 1);
        while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.front()) <= 32)
            bytes.remove(0, 1);
        while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) <= 32)
            bytes.chop(1);
    }
    return Base::PrintableName(bytes);
}

bool IsKnownSlashSwitch(const QString& converted) {
    static const char* const exact[] = {"/clearfiles",
                                        "/save",
                                        "/e",
                                        "/execute",
                                        "/s",
                                        "/silent",
                                        "/quiet",
                                        "/test",
                                        "/t",
                                        "/undo",
                                        "/journal",
                                        "/clear-actions",
                                        "/clear-ext-actions",
                                        "/copy",
                                        "/move",
                                        "/overwrite",
                                        "/no-overwrite",
                                        "/break-on-error",
                                        "/no-break-on-error",
                                        "/append-log",
                                        "/no-append-log"};
    for (const char* name : exact) {
        if (converted == QLatin1String(name))
            return true;
    }
    static const char* const prefixes[] = {
        "/saveas=", "/addfile=", "/addfilesfromfolder=", "/add-action=", "/add-ext-action=",
        "/target=", "/log=",     "/log-type=",           "/export=",     "/undo=",
        "/sort="};
    for (const char* prefix : prefixes) {
        if (converted.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}
} // namespace

bool IsCommandLineSwitch(const QString& argument) {
    if (argument.startsWith(u'-'))
        return true;
    return argument.startsWith(u'/') && IsKnownSlashSwitch(ConvertSwitch(argument));
}

TCommandLineRequest ParseCommandLine(const QStringList& arguments, const QList<QByteArray>& nativeArguments) {
    TCommandLineRequest request;
    if (arguments.isEmpty())
        return request;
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
        if (argument.size() <= 1)
            continue;
        if (!IsCommandLineSwitch(argument)) {
            request.ProjectFileName = argument; // the last one wins
            request.UnreadableProjectFileName = UnreadablePart(nativeArguments, i, false);
            continue;
        }
        QString converted = ConvertSwitch(argument);
        if (converted.startsWith(u'-')) {
            converted = FromPosix(converted);
            if (converted.isEmpty()) {
                request.UnknownOptions.append(argument);
                continue;
            }
        }
        if (converted == QLatin1String("/clearfiles"))
            request.ClearFilesRequested = true;
        else if (converted == QLatin1String("/save"))
            request.SaveRequested = true;
        else if (converted == QLatin1String("/e") || converted == QLatin1String("/execute"))
            request.ExecuteRequested = true;
        else if (converted == QLatin1String("/s") || converted == QLatin1String("/silent"))
            request.SilentRequested = true;
        else if (converted == QLatin1String("/quiet"))
            request.QuietRequested = true;
        else if (converted == QLatin1String("/test") || converted == QLatin1String("/t"))
            request.TestRequested = true;
        else if (converted == QLatin1String("/undo"))
            request.UndoRequested = true;
        else if (converted.startsWith(QLatin1String("/undo="))) {
            request.UndoRequested = true;
            request.UndoRunId = Base::TrimControl(converted.mid(6));
        } else if (converted == QLatin1String("/journal"))
            request.JournalRequested = true;
        else if (converted == QLatin1String("/clear-actions"))
            request.ClearActionsRequested = true;
        else if (converted == QLatin1String("/clear-ext-actions"))
            request.ClearExtActionsRequested = true;
        else if (converted == QLatin1String("/copy") || converted == QLatin1String("/move"))
            request.Renaming = converted == QLatin1String("/move");
        else if (converted == QLatin1String("/overwrite") || converted == QLatin1String("/no-overwrite"))
            request.OverwriteExisting = converted == QLatin1String("/overwrite");
        else if (converted == QLatin1String("/break-on-error") ||
                 converted == QLatin1String("/no-break-on-error"))
            request.BreakOnError = converted == QLatin1String("/break-on-error");
        else if (converted == QLatin1String("/append-log") || converted == QLatin1String("/no-append-log"))
            request.AppendLog = converted == QLatin1String("/append-log");
        else if (converted.startsWith(QLatin1String("/add-action=")))
            request.AddActions.append(converted.mid(12)); // an action keeps its blanks
        else if (converted.startsWith(QLatin1String("/add-ext-action=")))
            request.AddExtActions.append(converted.mid(16));
        else if (converted.startsWith(QLatin1String("/target="))) {
            request.TargetDir = Base::TrimControl(converted.mid(8));
            request.UnreadableTargetDir = UnreadablePart(nativeArguments, i, true);
        } else if (converted.startsWith(QLatin1String("/log="))) {
            request.LogFile = Base::TrimControl(converted.mid(5));
            request.UnreadableLogFile = UnreadablePart(nativeArguments, i, true);
        } else if (converted.startsWith(QLatin1String("/export="))) {
            request.ExportFileName = Base::TrimControl(converted.mid(8));
            request.UnreadableExportFileName = UnreadablePart(nativeArguments, i, true);
        } else if (converted.startsWith(QLatin1String("/log-type="))) {
            const QString type = Base::TrimControl(converted.mid(10)).toLower();
            if (type == QLatin1String("text") || type == QLatin1String("xml"))
                request.LogType = type == QLatin1String("xml") ? 1 : 0;
            else
                request.BadValues.append(argument);
        } else if (converted.startsWith(QLatin1String("/sort="))) {
            request.Sort = TFileListSort::FromText(converted.mid(6));
            if (!request.Sort)
                request.BadValues.append(argument);
        } else if (converted.startsWith(QLatin1String("/saveas="))) {
            request.SaveAsFileName = Base::TrimControl(converted.mid(8));
            request.UnreadableSaveAsFileName = UnreadablePart(nativeArguments, i, true);
        } else if (converted.startsWith(QLatin1String("/addfile="))) {
            request.AddFileName = Base::TrimControl(converted.mid(9));
            request.UnreadableAddFileName = UnreadablePart(nativeArguments, i, true);
        } else if (converted.startsWith(QLatin1String("/addfilesfromfolder="))) {
            request.AddFolderName = Base::TrimControl(converted.mid(20));
            request.UnreadableAddFolderName = UnreadablePart(nativeArguments, i, true);
        }
    }
    return request;
}
