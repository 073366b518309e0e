// A temporary folder of real files and a project over them, for tests of runs and their undo.
#pragma once

#include "engine/executeProject.h"
#include "platform/dateTime.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QBuffer>
#include <gtest/gtest.h>

// A log that accepts so many writes and then fails, as a full disk would.
class TFailingLog : public QBuffer {
public:
    explicit TFailingLog(int writes)
        : FWrites(writes) {}

protected:
    qint64 writeData(const char* data, qint64 size) override {
        if (FWrites-- <= 0)
            return -1;
        return QBuffer::writeData(data, size);
    }

private:
    int FWrites;
};

class RunFixture : public ::testing::Test, protected TTempFolder {
protected:
    static double FixedNow() {
        return Platform::ToDateTimeValue(QDateTime(QDate(2024, 3, 12), QTime(10, 15, 2)));
    }

    static TRunOptions Options(TRunKind kind = TRunKind::Real) {
        TRunOptions options;
        options.Kind = kind;
        options.Locale = TLocaleInfo::Fixed();
        options.Now = &FixedNow;
        return options;
    }

    // Runs the project for real and returns the count; `connect` may hook the job's signals first.
    int Run(QStringList* screen = nullptr, QString* error = nullptr,
            const std::function<void(TRunJob&)>& connect = {}, const TRunOptions& options = Options()) {
        TRunJob job(TRunInput::FromProject(Project, options.ScreenLogXml), options);
        if (connect)
            connect(job);
        job.Start();
        ApplyRunResult(Project, job.Result());
        if (screen)
            *screen = job.Result().ScreenLog;
        if (error)
            *error = job.Result().ErrorText;
        return job.Result().Count;
    }

    // A test run's preview table.
    TPreviewRows Preview(QString* error = nullptr) {
        const TRunResult result = RunProject(Project, Options(TRunKind::Test));
        if (error)
            *error = result.ErrorText;
        return result.PreviewRows;
    }

    TTobrixProject Project;
};
