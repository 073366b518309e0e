// The --tags command: reads each file's tags and prints the values custom rules would insert.
#include "app/tagsCommand.h"
#include "tags/id3v2TagReader.h"
#include "tags/tagReport.h"
#include "tags/tagStrings.h"

// Each file is printed in turn: a blank line before every file but the first, then its path, then
// each line of its report indented by two spaces.
int RunTagsCommand(const QStringList& files, QTextStream& out, QTextStream& err, TLegacyCodePage codePage) {
    if (files.isEmpty()) {
        err << TagStrings::MsgTagsNeedFiles << '\n';
        return 2;
    }
    int status = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const TTagReport report = ReportTags(files.at(i), codePage);
        if (i > 0)
            out << '\n';
        out << files.at(i) << '\n';
        for (const QString& line : report.Lines)
            out << "  " << line << '\n';
        // A failed report or a file that cannot be opened sets the status to 1, but the loop goes
        // on so the remaining files are still reported; the status never goes back to 0.
        if (report.Failed || report.Result == ID3v2Result::CannotOpen)
            status = 1;
    }
    out.flush();
    return status;
}
