// Evaluations per second of typical custom rules, one calculator per evaluation as the renamer makes them.
#include "calc/calculator.h"

#include <benchmark/benchmark.h>

namespace {
// Each iteration evaluates the whole rule text from scratch, so the time includes building a
// calculator for it. A rule that fails marks the benchmark as an error rather than timing a
// failure.
void Evaluate(benchmark::State& state, const QString& rule) {
    // The fixed locale is made once, outside the timed loop.
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    for (auto _ : state) {
        const TCalcOutcome outcome = EvaluateCustomRuleText(rule, locale);
        if (outcome.Failed())
            state.SkipWithError("the rule failed");
        // Using the result's length keeps the optimizer from dropping the evaluation.
        benchmark::DoNotOptimize(outcome.Text.size());
    }
    // One item per iteration makes the reported rate evaluations per second.
    state.SetItemsProcessed(state.iterations());
}

void WholeRule(benchmark::State& state) {
    Evaluate(state, QStringLiteral("max(12, 7) * 3 + 10 / 4 - 2^3 > 5 and 'IMG_' + '0001' = 'IMG_0001'"));
}
BENCHMARK(WholeRule);

void NameWithComputedParts(benchmark::State& state) {
    Evaluate(state, QStringLiteral("IMG-kxe_expr(max(1, 2) * 1000 + 7)-kxe_expr('holiday' + '-' + 'photo')"));
}
BENCHMARK(NameWithComputedParts);
void StringFunctions(benchmark::State& state) {
    Evaluate(state, QStringLiteral("upper(substr('IMG_0001', 5, 4)) + '_' + lpad('7', 4, '0')"));
}
BENCHMARK(StringFunctions);

void NameFromPathAndDate(benchmark::State& state) {
    Evaluate(state,
             QStringLiteral("kxe_expr(capitalize(extract_file_name('/photos/2024/holiday at sea.jpg')))"
                            "-kxe_expr(format_date_time(add_date_time(date, 1), 'yyyy-mm-dd'))"));
}
BENCHMARK(NameFromPathAndDate);

void NameFromPathAndNumber(benchmark::State& state) {
    Evaluate(state,
             QStringLiteral("kxe_expr(capitalize(extract_file_name('/photos/2024/holiday at sea.jpg')))"
                            "-kxe_expr(lpad(to_string(12), 4, '0'))"));
}
BENCHMARK(NameFromPathAndNumber);

// A long text of many embedded parts, to watch how the time grows with their number.
void ManyEmbeddedParts(benchmark::State& state) {
    QString text;
    // For N = 16 the text is sixteen lines, kxe_expr(0 + 1) through kxe_expr(15 + 1), each ending
    // in a newline.
    for (int i = 0; i < state.range(0); ++i)
        text += QStringLiteral("kxe_expr(%1 + 1)\n").arg(i);
    Evaluate(state, text);
    state.SetComplexityN(state.range(0));
}
// A multiplier of 4 over 16..1024 runs N = 16, 64, 256 and 1024, and Complexity() fits the times
// against the N set by SetComplexityN.
BENCHMARK(ManyEmbeddedParts)->RangeMultiplier(4)->Range(16, 1024)->Complexity();
} // namespace

BENCHMARK_MAIN();
