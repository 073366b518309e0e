// Plain moves of consecutive files of a run, made on a thread of their own up to a stretch of files ahead of
// the run, which writes the records of the files before meanwhile: the kernel's renames and the run's own
// work overlap. Only a speed-up: the per-file step asks for each move as usual and gets the outcome of the
// move made ahead.
#pragma once

#include "engine/runMoves.h"

#include <memory>
#include <vector>

class TMoveAhead : public TRunMoves {
public:
    // The view stays valid until Settle was called or the object is gone.
    explicit TMoveAhead(TRunMovesView view);
    ~TMoveAhead() override;

    void Begin(qsizetype step, const std::function<bool()>& cancelRequested) override;
    bool MadeAlready() const override { return FCurrent != nullptr; }
    bool MoveNoReplace(const Platform::TFolder& from, const QString& fromName, const Platform::TFolder& to,
                       const QString& toName, Platform::TFileError* error) override;
    QList<qsizetype> Recorded(qsizetype step, bool mayStartNext) override;
    QList<qsizetype> Settle() override;

    // Fewer plain moves in a row than this are not worth a thread of their own.
    static constexpr int MinMoves = 8;

    struct TOutcome {
        bool Ok = false;
        Platform::TFileError Error;
    };
    class TBatch;

private:
    bool InBatch(qsizetype step) const;
    void StartAt(qsizetype first);

    TRunMovesView FView;
    // The moves of plain steps from FFirstStep on, between the folders open when they began.
    std::unique_ptr<TBatch> FBatch;
    qsizetype FFirstStep = 0;
    // The outcomes handed to the step so far; the one of the step begun, if it was made ahead.
    int FHandedOut = 0;
    const TOutcome* FCurrent = nullptr;
};
