// Benchmarks of the switching view (offscreen). Run:
//   build/bench/bench_matrix [--runs N] [--filter TEXT] [--paints 1]   a state record drawn, table of
//       medians; with --paints, also the widgets painted in the last run of each case, by class
//   build/bench/bench_matrix build [Google Benchmark options]   building the switching widgets
//   bench/instructions.py bench_matrix [--filter TEXT] [--runs N]   instructions per record (callgrind)
//
// Each case applies one state record the way the link delivers it (the switching widget's slot)
// and then runs the event loop until layout and paint are done (bench/settle.h): what an operator
// waits for. Cases: the five models; the whole main window with the model entered (the records
// also reach the status page, the preset frame and the control-card dialog) or the switching
// widget alone; information mode, switching mode with an input selected, and (whole window) the
// status page shown; the same record again (the heartbeat's steady case) or records that change
// every card, signal, resolution, route, fan and power supply; on the status page also records
// that change only the signal of every port (no picture changes its size) or of one port. The
// figure is the median of many runs, after a few unmeasured ones. The fans of a shown status page
// are held still after each record (bench::MovieHold), so a case times and counts the record's own
// work, not the frames the fan movies paint meanwhile.
#include "app/localtimezone.h"
#include "app/resourceinit.h"
#include "app/widget.h"
#include "bench/settle.h"
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "matrix/matrixmainwidget.h"
#include "matrix/matrixwidget.h"
#include "setting/matrixsettingpage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int kModels[] = { MATRIX_MODEL_ZMX800, MATRIX_MODEL_ZMX2000, MATRIX_MODEL_ZMX3600, MATRIX_MODEL_ZMX7200,
                        MATRIX_MODEL_VAR14400 };
const int kNoHeartBeat = 1000000000; // the bench's own records are the only ones

// What the records of a case change from one to the next.
enum Change {
    Everything, // every card, signal, resolution, route, fan and power supply
    Signals,    // the signal of every port, with the same cards: no port changes its size
    OnePort,    // the signal of input 1 alone
    Nothing,    // the same record again
};
const char* const kChangeNames[] = { "changing", "signals", "one port", "same" };

// Two records of a model that differ in every card, signal, resolution, route, fan and power supply.
_BAN_CARD_PARAM_T record(int model, int variant)
{
    static const BAN_CARD_TYPE types[] = { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_DVI, BAN_CARD_TYPE_VGA,
                                           BAN_CARD_TYPE_SDI, BAN_CARD_TYPE_IP, BAN_CARD_TYPE_DP,
                                           BAN_CARD_TYPE_FIBER, BAN_CARD_TYPE_CVBSM, BAN_CARD_TYPE_NONE };
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0, sizeof rec);
    rec.model = model;
    const int ports = matrixPortCount(model);
    for (int i = 0; i < MATRIX_FAN_COUNT; ++i)
        rec.fan[i].state = quint8(variant ? (i % 2 ? 4 : 2) : 0);
    for (quint8& power : rec.power)
        power = variant ? 1 : 6;
    rec.fan[0].speed = quint8(variant ? 80 : 60);
    rec.temperature = variant ? 412 : 365;
    rec.ctrlMain = variant ? 0 : 5;
    rec.ctrl1Error = quint8(variant);
    rec.ctrl2Error = quint8(!variant);
    for (int k = 0; k < ports; ++k) {
        rec.route[k] = quint8((k + variant) % ports + 1);
        rec.in[k].cardType = types[(k / 4 + variant) % 9];
        rec.out[k].cardType = types[(k / 4 + variant + 4) % 9];
        for (_BAN_CHN_PARAM_T* chn : { &rec.in[k], &rec.out[k] }) {
            chn->resolution = BAN_CARD_RESOLUTION(variant ? 31 : 9);
            chn->state = BAN_CARD_STATE(1 + (k + variant) % 3);
        }
    }
    return rec;
}

// Two records of a model that differ as a case asks.
_BAN_CARD_PARAM_T record(int model, int variant, Change change)
{
    if (change == Everything || change == Nothing)
        return record(model, change == Everything ? variant : 0);
    _BAN_CARD_PARAM_T rec = record(model, 0);
    const int ports = change == OnePort ? 1 : matrixPortCount(model);
    for (int k = 0; k < ports; ++k)
        for (_BAN_CHN_PARAM_T* chn : { &rec.in[k], &rec.out[k] })
            if (change == Signals || chn == &rec.in[k])
                chn->state = BAN_CARD_STATE(variant ? (chn->state == 1 ? 2 : 1) : chn->state);
    return rec;
}

enum View { Information, Switching, Status };
const char* const kViewNames[] = { "information", "switching", "status page" };

// A listener on loopback that takes the widget's connection and stays silent.
QTcpServer& listener()
{
    static QTcpServer* server = [] {
        auto* s = new QTcpServer;
        s->listen(QHostAddress::LocalHost, 0);
        return s;
    }();
    return *server;
}

// Links a switching widget to the listener, with no heartbeat of its own during the run.
bool link(CMatrixWidget* widget)
{
    widget->setHeartBeatTiming(kNoHeartBeat, kNoHeartBeat);
    widget->setConnection(QStringLiteral("127.0.0.1"), listener().serverPort(), QString());
    return bench::waitUntil(QStringLiteral("the switching widget's link to the listener on loopback"),
                            [widget] { return widget->cmdMaker() && widget->cmdMaker()->isLinkUp(); }, 5000);
}

// What one case measures on: a switching widget and the top-level window it draws in.
struct Target
{
    QWidget* window = nullptr;
    CMatrixWidget* widget = nullptr;
};

// The whole main window, one for every case, with the model entered as an operator enters it.
std::unique_ptr<Widget> window;
int entered = -1;
std::unique_ptr<CMatrixWidget> alone;

Target wholeWindow(int model, View view)
{
    if (!window) {
        window.reset(new Widget);
        bench::showAndSettle(window.get());
    }
    CMatrixSettingPage* page = window->ensureMatrixPage()->settingPage();
    if (entered != model) {
        window->sl_currClickedIp(QStringLiteral("127.0.0.1"), listener().serverPort(), model);
        window->sl_enterMatrixPage();
        link(page->ensureMatrixWidget(model));
        entered = model;
    }
    if (view == Status) {
        window->ensureMatrixPage()->sl_showStatusPage();
    } else {
        window->ensureMatrixPage()->sl_showSettingPage();
        if (view == Switching)
            page->sl_switchClicked();
        else
            page->sl_settingClicked();
    }
    return { window.get(), page->ensureMatrixWidget(model) };
}

// The switching widget alone, as a top-level window of the size the screenshots use.
Target widgetAlone(int model)
{
    if (!alone || alone->model() != model) {
        alone.reset(new CMatrixWidget(model));
        alone->resize(model == MATRIX_MODEL_ZMX800 ? 700 : 1100, model == MATRIX_MODEL_ZMX800 ? 420 : 760);
        link(alone.get());
        bench::showAndSettle(alone.get());
    }
    return { alone.get(), alone.get() };
}

struct Timing
{
    double median = 0;
    double min = 0;
    double paints = 0; // paint events per run, median
};

bool showPaints = false;
const int kWarmUp = 4; // runs before the measured ones, neither timed nor counted

Timing measure(const Target& target, View view, Change change, int runs)
{
    const QVariant records[2] = { QVariant::fromValue(record(target.widget->model(), 0, change)),
                                  QVariant::fromValue(record(target.widget->model(), 1, change)) };
    // The fans of the status page are held after each record, outside what is timed and counted;
    // also after the first, which is not: turning, they would paint a frame in every pass of a
    // run slowed enough (callgrind on a busy machine), and bench::settle() would never end. The
    // first record builds the view of its model where the page is shown, fans and all.
    target.widget->setMode(view == Switching ? 1 : 0);
    target.widget->sl_updateBanCard(records[0]);
    const bench::MovieHold fans(target.window);
    fans.hold();
    bench::settle();
    if (view == Switching) {
        target.widget->sl_cardFrame_clicked(2, MATRIX_INPUT); // input 3 selected: its outputs lit
        bench::settle();
    }
    fans.hold();
    bench::settle();
    std::vector<double> ms;
    std::vector<double> paints;
    for (int n = 0; n < kWarmUp + runs; ++n) {
        const QVariant& rec = records[change != Nothing ? (n + 1) % 2 : 0];
        const quint64 paintsBefore = bench::counter().paints();
        bench::counter().setTally(showPaints && n == kWarmUp + runs - 1);
        const auto draw = [&] { target.widget->sl_updateBanCard(rec); };
        const auto settle = [] { bench::settle(); };
        QElapsedTimer timer;
        timer.start();
        if (n >= kWarmUp)
            bench::timed(draw);
        else
            draw();
        qint64 ns = timer.nsecsElapsed();
        fans.hold();
        timer.start();
        if (n >= kWarmUp)
            bench::timed(settle);
        else
            settle();
        ns += timer.nsecsElapsed();
        const double elapsed = ns / 1e6;
        if (n >= kWarmUp) {
            ms.push_back(elapsed);
            paints.push_back(double(bench::counter().paints() - paintsBefore));
        }
    }
    if (showPaints) {
        for (const auto& entry : bench::counter().tally())
            std::printf("    %6d %s\n", entry.second, entry.first.c_str());
        bench::counter().setTally(false);
    }
    Timing t;
    t.median = bench::median(ms);
    t.min = *std::min_element(ms.begin(), ms.end());
    t.paints = bench::median(paints);
    return t;
}

int runRecordTable(int runs, const QString& filter)
{
    std::printf("%-6s %-13s %-12s %-9s %10s %10s %8s\n", "ports", "where", "view", "record", "median ms",
                "min ms", "paints");
    for (int model : kModels) {
        for (int whole = 1; whole >= 0; --whole) {
            for (View view : { Information, Switching, Status }) {
                if (view == Status && !whole)
                    continue; // the status views alone: bench_status
                for (Change change : { Everything, Signals, OnePort, Nothing }) {
                    // The status page's port pictures cost most: there the records that change
                    // less tell the restyling of the pictures from the layout and paint.
                    if ((change == Signals || change == OnePort) && view != Status)
                        continue;
                    const QString name = QStringLiteral("%1 %2 %3 %4")
                                             .arg(matrixPortCount(model))
                                             .arg(whole ? "window" : "widget")
                                             .arg(kViewNames[view])
                                             .arg(kChangeNames[change]);
                    if (!filter.isEmpty() && !name.contains(filter))
                        continue;
                    const Target target = whole ? wholeWindow(model, view) : widgetAlone(model);
                    const Timing t = measure(target, view, change, runs);
                    if (bench::failed())
                        return 1; // said where it failed
                    bench::endCase(qPrintable(name), runs);
                    std::printf("%-6d %-13s %-12s %-9s %10.3f %10.3f %8.0f\n", matrixPortCount(model),
                                whole ? "whole window" : "widget alone", kViewNames[view],
                                kChangeNames[change], t.median, t.min, t.paints);
                    std::fflush(stdout);
                }
            }
        }
    }
    return 0;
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The configuration the window reads and writes is the bench's own, and the device list's
    // discovery stays on loopback.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("KORVANE_DISCOVERY_REQUEST", "127.0.0.1:3333");
    qputenv("KORVANE_DISCOVERY_LISTEN", "127.0.0.1:0");
    pinLocalTimeZone(); // as the application does
    QApplication app(argc, argv);
    initKorvaneResources();
    registerMatrixMetaTypes();

    if (argc > 1 && qstrcmp(argv[1], "build") == 0) {
        --argc;
        ++argv;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    int runs = 41;
    QString filter;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (qstrcmp(argv[i], "--runs") == 0)
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
        else if (qstrcmp(argv[i], "--filter") == 0)
            filter = QString::fromLocal8Bit(argv[i + 1]);
        else if (qstrcmp(argv[i], "--paints") == 0)
            showPaints = QByteArray(argv[i + 1]).toInt() != 0;
    }
    const int result = runRecordTable(runs, filter);
    alone.reset();
    window.reset();
    return result;
}
