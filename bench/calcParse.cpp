// Evaluations per second of typical custom rules, one calculator per evaluation as the renamer makes them.
#include "calc/kxCalculator.h"

#include <benchmark/benchmark.h>

namespace {
void Evaluate(benchmark::State& state, const QString& rule) {
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    for (auto _ : state) {
        const TCalcOutcome outcome = EvaluateCustomRuleText(rule, locale);
        if (outcome.Failed())
            state.SkipWithError("the rule failed");
        benchmark::DoNotOptimize(outcome.Text.size());
    }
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
} // namespace

BENCHMARK_MAIN();
