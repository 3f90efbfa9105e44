// Benchmarks of the switching view (Google Benchmark, offscreen). Run:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_matrix
// - building the five switching widgets, as the setting page does at start-up;
// - one state record of the 144-port model applied and the widget repainted: the heartbeat's
//   steady case (nothing changed) and a record that changes every card and route.
#include "app/resourceinit.h"
#include "matrix/matrixwidget.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

_BAN_CARD_PARAM_T record144(int variant)
{
    static const BAN_CARD_TYPE types[] = { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_DVI, BAN_CARD_TYPE_VGA,
                                           BAN_CARD_TYPE_SDI, BAN_CARD_TYPE_IP, BAN_CARD_TYPE_DP,
                                           BAN_CARD_TYPE_FIBER, BAN_CARD_TYPE_CVBSM, BAN_CARD_TYPE_NONE };
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0, sizeof rec);
    rec.model = MATRIX_MODEL_VAR14400;
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
        const BAN_CARD_TYPE type = types[(k / 4 + variant) % 9];
        rec.route[k] = quint8((k + variant) % MATRIX_MAX_PORTS + 1);
        for (_BAN_CHN_PARAM_T* chn : { &rec.in[k], &rec.out[k] }) {
            chn->cardType = type;
            chn->resolution = BAN_CARD_RESOLUTION((variant % 2) ? 31 : 9);
            chn->state = BAN_CARD_STATE(1 + (k + variant) % 3);
        }
    }
    return rec;
}

void BM_BuildFiveWidgets(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<CMatrixWidget>> widgets;
        for (int model = 0; model < MATRIX_MODEL_COUNT; ++model)
            widgets.emplace_back(new CMatrixWidget(model));
        state.PauseTiming();
        widgets.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildFiveWidgets)->Unit(benchmark::kMillisecond);

void BM_Build144(benchmark::State& state)
{
    for (auto _ : state) {
        auto widget = std::make_unique<CMatrixWidget>(MATRIX_MODEL_VAR14400);
        state.PauseTiming();
        widget.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Build144)->Unit(benchmark::kMillisecond);

// Record and repaint of the 144-port widget; range(0): 0 the same record each time, 1 records
// that alternate; range(1): 0 information mode, 1 switching mode with an input selected.
void BM_Record144(benchmark::State& state)
{
    CMatrixWidget widget(MATRIX_MODEL_VAR14400);
    widget.resize(1100, 800);
    widget.setMode(int(state.range(1)));
    widget.show();
    const QVariant records[2] = { QVariant::fromValue(record144(0)), QVariant::fromValue(record144(1)) };
    widget.sl_updateBanCard(records[0]);
    widget.grab();
    int n = 0;
    for (auto _ : state) {
        const QVariant& rec = records[state.range(0) ? (++n % 2) : 0];
        widget.sl_updateBanCard(rec);
        const QPixmap frame = widget.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}
BENCHMARK(BM_Record144)->Args({ 0, 0 })->Args({ 1, 0 })->Args({ 0, 1 })->Args({ 1, 1 })->Unit(benchmark::kMillisecond);

// The record alone, without the repaint.
void BM_Record144NoPaint(benchmark::State& state)
{
    CMatrixWidget widget(MATRIX_MODEL_VAR14400);
    widget.show();
    const QVariant records[2] = { QVariant::fromValue(record144(0)), QVariant::fromValue(record144(1)) };
    widget.sl_updateBanCard(records[0]);
    int n = 0;
    for (auto _ : state)
        widget.sl_updateBanCard(records[state.range(0) ? (++n % 2) : 0]);
}
BENCHMARK(BM_Record144NoPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    initKorvaneResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
