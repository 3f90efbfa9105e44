// Benchmarks of the chassis views of the status page (Google Benchmark, offscreen). Run:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_status
// - building each view (144, 72, 36, 20 and 8 ports) and the whole status page, as the matrix page
//   does at start-up;
// - one state record drawn on a shown view, then layout and a paint of the whole view
//   (BM_Record), or the event loop run until its own layout and paint of what changed are done
//   (BM_RecordEventLoop, bench/settle.h; the status page inside the whole window: bench_matrix):
//   the heartbeat's steady case (the same record again) and a record that changes every fan,
//   port, power supply and control card; and the drawing alone, without layout and paint.
//
// Figures on the development machine (8 cores, heavily loaded; Release build), per call:
//   building the view            36 ports 2.9 ms, 20 ports 5.4 ms, 8 ports 2.4 ms
//   record, layout and paint     same record 4.1 / 2.5 / 2.0 ms, all changed 9.9 / 7.5 / 3.9 ms
//   record alone                 same record 9 / 5 / 4 us, all changed 5.2 / 4.8 / 1.9 ms
// The 72-port view (same machine): building 6.4 ms; record, layout and paint 4.1 ms for the same
// record, 22.6 ms all changed; record alone 17 us the same, 13 to 20 ms all changed (144 port
// labels restyled, each matched against the view's card and row style sheets).
// The 144-port view (same machine, load average 13 to 16): building 13 ms; the same record 0.016 ms
// with the event loop's paint (8.3 ms when the whole view is painted again); a record that changes
// every port, fan, power supply and control card 23 ms with the event loop's paint (45 ms with the
// whole view painted), of which 14.6 ms are the drawing: 288 port labels restyled, each costing Qt's
// style sheet engine about 50 us; with TZ unset each restyle took about twice as long.
// A record that changes nothing sets nothing: its cost is the repaint, not the drawing.
#include "app/localtimezone.h"
#include "app/resourceinit.h"
#include "bench/settle.h"
#include "status/chassisview.h"
#include "status/matrixstatuspage.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// Two records of a model that differ in every fan and every port.
_BAN_CARD_PARAM_T record(int model, int variant)
{
    static const BAN_CARD_TYPE types[] = { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_DVI, BAN_CARD_TYPE_VGA,
                                           BAN_CARD_TYPE_SDI, BAN_CARD_TYPE_IP, BAN_CARD_TYPE_DP,
                                           BAN_CARD_TYPE_CVBSM, BAN_CARD_TYPE_PREVIEW, BAN_CARD_TYPE_NONE };
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0, sizeof rec);
    rec.model = model;
    for (int i = 0; i < MATRIX_FAN_COUNT; ++i)
        rec.fan[i].state = quint8(variant ? (i % 2 ? 4 : 2) : 0);
    for (quint8& power : rec.power)
        power = variant ? 1 : 6;
    rec.ctrlMain = variant ? 0 : 5;
    rec.ctrl1Error = quint8(variant);
    rec.ctrl2Error = quint8(!variant);
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
        rec.in[k].cardType = types[(k / 4 + variant) % 9];
        rec.out[k].cardType = types[(k / 4 + variant + 4) % 9];
        rec.in[k].state = rec.out[k].state = BAN_CARD_STATE((k + variant) % 2 ? 1 : 2);
    }
    return rec;
}

// The view of a model, as the status page makes it.
std::unique_ptr<CChassisView> makeView(int model)
{
    return std::unique_ptr<CChassisView>(CChassisView::create(model));
}

// The size each view is shown at.
QSize viewSize(int model)
{
    switch (model) {
    case MATRIX_MODEL_VAR14400: return QSize(980, 766);
    case MATRIX_MODEL_ZMX7200: return QSize(878, 600);
    case MATRIX_MODEL_ZMX3600: return QSize(905, 540);
    default: return QSize(780, 540);
    }
}

// Layout and paint as the event loop does them after a change: only what changed is repainted.
void settleInEventLoop()
{
    bench::settle();
}

// Layout, then the whole view painted again.
void settle(QWidget* widget)
{
    bench::settle();
    const QPixmap frame = widget->grab();
    benchmark::DoNotOptimize(frame.cacheKey());
}

void BM_BuildView(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<CChassisView> v = makeView(int(state.range(0)));
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildView)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_BuildStatusPage(benchmark::State& state)
{
    for (auto _ : state) {
        auto page = std::make_unique<CMatrixStatusPage>();
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildStatusPage)->Unit(benchmark::kMillisecond);

// range(0): the model; range(1): 0 the same record each time, 1 records that change everything.
void BM_Record(benchmark::State& state)
{
    const int model = int(state.range(0));
    std::unique_ptr<CChassisView> v = makeView(model);
    v->resize(viewSize(model));
    bench::showAndSettle(v.get());
    const _BAN_CARD_PARAM_T records[2] = { record(model, 0), record(model, 1) };
    v->updateBanCard(&records[0]);
    settle(v.get());
    int n = 0;
    for (auto _ : state) {
        v->updateBanCard(&records[state.range(1) ? (++n % 2) : 0]);
        settle(v.get());
    }
}
BENCHMARK(BM_Record)->ArgsProduct({ { 0, 1, 2, 3, 4 }, { 0, 1 } })->Unit(benchmark::kMillisecond);

// As BM_Record, with the event loop's own repaint of what changed instead of the whole view.
void BM_RecordEventLoop(benchmark::State& state)
{
    const int model = int(state.range(0));
    std::unique_ptr<CChassisView> v = makeView(model);
    v->resize(viewSize(model));
    bench::showAndSettle(v.get());
    const _BAN_CARD_PARAM_T records[2] = { record(model, 0), record(model, 1) };
    v->updateBanCard(&records[0]);
    settle(v.get());
    int n = 0;
    for (auto _ : state) {
        v->updateBanCard(&records[state.range(1) ? (++n % 2) : 0]);
        settleInEventLoop();
    }
}
BENCHMARK(BM_RecordEventLoop)->ArgsProduct({ { 0, 1, 2, 3, 4 }, { 0, 1 } })->Unit(benchmark::kMillisecond);

// The drawing alone.
void BM_RecordNoPaint(benchmark::State& state)
{
    const int model = int(state.range(0));
    std::unique_ptr<CChassisView> v = makeView(model);
    v->show();
    const _BAN_CARD_PARAM_T records[2] = { record(model, 0), record(model, 1) };
    v->updateBanCard(&records[0]);
    int n = 0;
    for (auto _ : state)
        v->updateBanCard(&records[state.range(1) ? (++n % 2) : 0]);
}
BENCHMARK(BM_RecordNoPaint)->ArgsProduct({ { 0, 1, 2, 3, 4 }, { 0, 1 } })->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    pinLocalTimeZone(); // as the application does
    QApplication app(argc, argv);
    initKorvaneResources();
    registerMatrixMetaTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
