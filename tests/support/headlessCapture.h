// Runs the headless command line in-process and keeps what it printed on each stream.
#pragma once

#include "app/commandLine.h"
#include "app/headlessCommand.h"

#include <QTextStream>

// Out and Err hold only the latest run's text, because each run clears them first.
struct THeadlessCapture {
    QString Out;
    QString Err;

    THeadlessStatus Run(const QStringList& args, THeadlessOptions options = Fixed()) {
        return RunRequest(ParseCommandLine(args), std::move(options));
    }

    THeadlessStatus RunRequest(const TCommandLineRequest& request, THeadlessOptions options = Fixed()) {
        Out.clear();
        Err.clear();
        QTextStream out(&Out);
        QTextStream err(&Err);
        const THeadlessStatus status = RunHeadless(request, out, err, options);
        // Flushing sends the text the streams have buffered into Out and Err before the caller
        // reads them.
        out.flush();
        err.flush();
        return status;
    }

    // Unless a caller passes its own options, every run uses TLocaleInfo::Fixed.
    static THeadlessOptions Fixed() {
        THeadlessOptions options;
        options.Locale = TLocaleInfo::Fixed();
        return options;
    }
};
