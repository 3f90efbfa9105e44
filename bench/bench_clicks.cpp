// Benchmark of the clicks an operator makes inside an entered matrix (offscreen), each timed from
// the click until the event loop has laid out and painted everything it set off (bench/settle.h).
// Run:
//   build/bench/bench_clicks [--runs N]          every model, N fresh processes each; medians
//   build/bench/bench_clicks --model M           one process: every click once, in the order below
//   build/bench/bench_clicks --import MB         a configuration of MB megabytes imported (default 3)
//   bench/instructions.py bench_clicks --model M        instructions of each click (callgrind)
//   bench/instructions.py bench_clicks --import 3
//
// What an operator does: the application starts and shows its first frame and rests (--idle-ms,
// 1000 by default); a simulated matrix of the model on loopback answers discovery, the operator
// selects its row, moves to the enter button (300 ms) and enters it (bench_entry times that), then
// rests (--rest-ms, 1000 by default: the time before the next click; under callgrind, until what
// the application does in idle time is done, as it is natively in that time: bench::idle) and clicks:
//   status first    the status button, the first time: the chassis picture with the matrix's state
//   setting         the setting button: back to the switching page
//   status second   the status button again
//   setting again   back to the switching page again
//   switching mode  the switching button of the switching page
//   input           input 3, which lights the outputs it feeds
//   output          output 5, routed to input 3: the command sent and the view redrawn
// with a rest of 300 ms before each click after the first. The fans of the status page turn while
// it is shown; each case holds them still once its click is handled (bench::MovieHold), so a
// case counts the click's own work and not the frames of the fan movies painted meanwhile.
//
// In the rest before the first click the status page readies the entered model's view in idle
// time, in steps of a few milliseconds, so that a click meanwhile waits no longer than the step
// under way. Two steps cannot be cut, and are cases of their own (restWhileReadying):
//   readying: view built (one step)                     all the view's widgets made, unpolished
//   readying: view shown in the hidden page (one step)  the view's own polish (its widgets are
//                                                       polished before), the view put in its
//                                                       place and the chassis area laid out
// A click while one of them runs waits for the rest of it. Both are printed with their CPU time.
// For 144 ports building the view is one step of 69.8 M instructions (22 ms of CPU on a quiet
// machine, 33-79 ms at load 4-7 on 8 cores), far the longest; the last is one of 23.4 M (4.5 ms
// quiet, 5-10 ms loaded), after what is left of the view's widgets to polish within that step's
// 4 ms (bench/instructions.py bench_clicks --model 0; build/bench/bench_clicks --model 0, or
// --runs N for medians).
//
// A modal box the benchmark did not ask for fails the run, naming its text, and is closed at once;
// every wait fails the run, naming what it waited for, after a bound that is multiplied by the
// run's slowdown under callgrind (bench/settle.h). The device list's refresh is held during the
// run (bench::holdDiscoveryRefresh).
//
// --import MB: the 144-port matrix entered as above, the main window's import of a configuration
// file of MB megabytes that holds that matrix's names and presets among those of other matrices
// (as an operator's backup of a large installation does), until the box that reports it
// ("文件导入成功!") is painted.
#include "app/configfile.h"
#include "app/resourceinit.h"
#include "app/widget.h"
#include "bench/operator.h"
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "matrix/matrixmainwidget.h"
#include "matrix/matrixwidget.h"
#include "setting/matrixsettingpage.h"
#include "status/chassisview.h"
#include "status/matrixstatuspage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

namespace {

const int kModels[] = { MATRIX_MODEL_VAR14400, MATRIX_MODEL_ZMX7200, MATRIX_MODEL_ZMX3600, MATRIX_MODEL_ZMX2000,
                        MATRIX_MODEL_ZMX800 };

using bench::rest;

// The window shown and rested, a simulated matrix of the model listed, its row chosen and entered,
// its first record drawn: the matrix, or null, with the run failed, where that fails.
std::unique_ptr<SimMatrix> enterMatrix(Widget& window, int model, int idleMs)
{
    std::unique_ptr<SimMatrix> sim = bench::simulatedMatrix(model);
    if (!sim) {
        bench::fail(QStringLiteral("the simulated matrix did not start"));
        return nullptr;
    }
    // The operator reaches for the mouse, selects the matrix, moves to the enter button and enters.
    if (!bench::showAndSettle(&window) || !rest(idleMs) || !bench::selectMatrix(window, *sim) || !rest(300) ||
        bench::enter(window, model, false) < 0)
        return nullptr;
    return sim;
}

// The time this thread has run, in milliseconds.
double threadCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Notes when the view it watches receives its own polish: the last step of the readying polishes
// what is left of the view's widgets within the step's few milliseconds, children before parents
// and the view itself last, and then shows the view. How many widgets are left for that step
// depends on the timing; the work from the view's own polish on does not, and is what that case
// counts (what came before it in the turn is thrown away: bench::discardCase) and times.
class ViewPolishMark : public QObject
{
public:
    explicit ViewPolishMark(QElapsedTimer* turn) : m_turn(turn) {}
    // Forgets a mark of an earlier turn: the next turn may be the last step.
    void reset() { m_marked = false; }
    bool marked() const { return m_marked; }
    qint64 ns() const { return m_ns; }
    double cpuMs() const { return m_cpuMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && !m_marked) {
            m_marked = true;
            m_ns = m_turn->nsecsElapsed();
            m_cpuMs = threadCpuMs();
            bench::discardCase();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer* m_turn;
    bool m_marked = false;
    qint64 m_ns = 0;
    double m_cpuMs = 0;
};

// The operator's rest after the entry (as bench::rest: `ms`, then until the application is idle),
// in which the status page readies the view of the entered model in idle time. The readying goes
// in steps of a few milliseconds, but two of its steps are one piece each, however long they take:
// building the view (hundreds of widgets, for 144 ports), and its last, the readied view shown in
// the hidden page, which lays the chassis area out around it. A click in the meantime waits for
// the step under way. The rest runs the event loop turn by turn, and each of those two steps is a
// case of its own ("<ports> ports readying: view built (one step)", "... view shown in the hidden
// page (one step)": from the view's own polish on, ViewPolishMark), printed as
// "step <name>|<ms>|<cpu ms>": its wall-clock time and the time this thread ran in it. The other
// turns are neither counted (bench::discardCase) nor printed.
bool restWhileReadying(Widget& window, int model, int ms)
{
    CMatrixStatusPage* status = window.ensureMatrixPage()->statusPage();
    const QWidget* content = status->chassisArea()->widget();
    const auto builtView = [content] {
        return content->findChild<CChassisView*>(QString(), Qt::FindDirectChildrenOnly);
    };
    if (builtView())
        std::fprintf(stderr, "the view was built before the rest: its steps are not measured\n");
    const QString ports = QString::number(matrixPortCount(model));
    const auto step = [&ports](const char* what, qint64 ns, double cpuMs) {
        const QString name = QStringLiteral("%1 ports readying: %2 (one step)").arg(ports, QLatin1String(what));
        bench::endCase(qPrintable(name), 1);
        std::printf("step %s|%.3f|%.3f\n", qPrintable(name), ns / 1e6, cpuMs);
        std::fflush(stdout);
    };
    QElapsedTimer turn;
    std::unique_ptr<ViewPolishMark> polishMark;
    QElapsedTimer rested;
    rested.start();
    int quiet = 0;
    while (rested.elapsed() < ms || quiet < 3) {
        if (rested.elapsed() > ms + bench::bound(30000)) {
            bench::fail(QStringLiteral("the application did not come to rest after the entry: it went on working in "
                                       "idle time for %1")
                            .arg(bench::seconds(bench::bound(30000))));
            return false;
        }
        const bool built = builtView() != nullptr;
        const bool readying = status->readyingModel() == model;
        const quint64 before = bench::counter().all();
        const double cpu = threadCpuMs();
        if (polishMark)
            polishMark->reset();
        turn.start();
        bench::timed([] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        });
        const qint64 ns = turn.nsecsElapsed();
        const double cpuMs = threadCpuMs() - cpu;
        quiet = bench::counter().all() == before ? quiet + 1 : 0;
        if (!built && builtView()) {
            step("view built", ns, cpuMs);
            polishMark = std::make_unique<ViewPolishMark>(&turn);
            builtView()->installEventFilter(polishMark.get());
        } else if (readying && status->readyingModel() != model && polishMark) {
            if (polishMark->marked()) {
                step("view shown in the hidden page", ns - polishMark->ns(), cpuMs + cpu - polishMark->cpuMs());
            } else {
                std::fprintf(stderr, "the view was polished before the last step of its readying: the step is not "
                                     "measured\n");
                bench::discardCase();
            }
        } else {
            bench::discardCase();
        }
    }
    return !bench::failed();
}

// One click, timed until everything it set off is laid out and painted. The fans are held still
// once the click is handled (bench::MovieHold), outside what is timed and counted. Prints
// "click <name>|<ms>|<paints>" and ends the case for bench/instructions.py. False when the run
// failed in it (a modal box, a screen that did not come to rest).
bool click(QWidget& window, const QString& name, const std::function<void()>& handle)
{
    const quint64 paintsBefore = bench::counter().paints();
    QElapsedTimer timer;
    timer.start();
    bench::timed(handle);
    qint64 ns = timer.nsecsElapsed();
    bench::MovieHold(&window).hold();
    timer.start();
    bench::timed([] { bench::settle(); });
    ns += timer.nsecsElapsed();
    if (bench::failed())
        return false;
    bench::endCase(qPrintable(name), 1);
    std::printf("click %s|%.3f|%llu\n", qPrintable(name), ns / 1e6,
                static_cast<unsigned long long>(bench::counter().paints() - paintsBefore));
    std::fflush(stdout);
    return true;
}

int runModel(int model, int idleMs, int restMs)
{
    Widget window;
    const std::unique_ptr<SimMatrix> sim = enterMatrix(window, model, idleMs);
    if (!sim)
        return 1;
    CMatrixMainWidget* page = window.ensureMatrixPage();
    CMatrixSettingPage* setting = page->settingPage();
    CMatrixWidget* widget = setting->ensureMatrixWidget(model);
    auto button = [&](QWidget* in, const char* objectName) {
        auto* b = in->findChild<QPushButton*>(QLatin1String(objectName));
        if (!b)
            std::fprintf(stderr, "no button %s\n", objectName);
        return b;
    };
    QPushButton* statusBtn = button(page, "statusBtn");
    QPushButton* settingBtn = button(page, "settingBtn");
    QPushButton* switchBtn = button(setting, "switch_btn");
    if (!statusBtn || !settingBtn || !switchBtn)
        return 1;

    // The operator looks at the page before the first click, and rests 300 ms before each other.
    if (!restWhileReadying(window, model, restMs))
        return 1;
    const struct
    {
        const char* name;
        std::function<void()> handle;
    } clicks[] = {
        { "status first", [&] { statusBtn->click(); } },
        { "setting", [&] { settingBtn->click(); } },
        { "status second", [&] { statusBtn->click(); } },
        { "setting again", [&] { settingBtn->click(); } },
        { "switching mode", [&] { switchBtn->click(); } },
        { "input", [&] { widget->sl_cardFrame_clicked(2, MATRIX_INPUT); } },
        { "output", [&] { widget->sl_cardFrame_clicked(4, MATRIX_OUTPUT); } },
    };
    const QString ports = QString::number(matrixPortCount(model));
    bool first = true;
    for (const auto& c : clicks) {
        if (!first && !rest(300))
            return 1;
        first = false;
        if (!click(window, QStringLiteral("%1 ports %2").arg(ports, QLatin1String(c.name)), c.handle))
            return 1;
    }
    const bool routed = widget->route(4) == 3;
    if (!routed)
        std::fprintf(stderr, "output 5 was not routed to input 3\n");
    return routed ? 0 : 1;
}

// A configuration of about `bytes` bytes: the entered matrix's group and as many others as it
// takes, each with 144 input and output names and 100 presets of 144 routes, as a large
// installation's backup holds them.
bool writeConfiguration(const QString& path, qint64 bytes)
{
    QStringList inNames;
    QStringList outNames;
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
        inNames << QStringLiteral("会议室输入%1").arg(k + 1);
        outNames << QStringLiteral("大屏输出%1").arg(k + 1);
    }
    int routes[MATRIX_MAX_PORTS];
    {
        const auto settings = openConfig(path);
        settings->beginGroup(QStringLiteral("Normal"));
        settings->setValue(QStringLiteral("confPath"), QString());
        settings->endGroup();
    }
    for (int g = 0; QFileInfo(path).size() < bytes;) {
        const auto settings = openConfig(path);
        // Ten groups between size checks; the first is the entered matrix's, by its MAC.
        for (int n = 0; n < 10; ++n, ++g) {
            settings->beginGroup(g == 0 ? QString::fromLatin1(bench::kSimulatedMac) : QStringLiteral("matrix-%1").arg(g));
            settings->setValue(QStringLiteral("matrixIp"), QStringLiteral("192.168.%1.%2").arg(g / 200).arg(g % 200 + 2));
            settings->setValue(QStringLiteral("matrixPort"), 5000);
            settings->setValue(QStringLiteral("matrixAlias"), QStringLiteral("VAR14400"));
            settings->setValue(QStringLiteral("matrixType"), MATRIX_MODEL_VAR14400);
            settings->setValue(QStringLiteral("inChannelName"), CConfigFile::channelNamesText(inNames));
            settings->setValue(QStringLiteral("outChannelName"), CConfigFile::channelNamesText(outNames));
            for (int p = 1; p <= 100; ++p) {
                for (int k = 0; k < MATRIX_MAX_PORTS; ++k)
                    routes[k] = (k + p + g) % MATRIX_MAX_PORTS + 1;
                settings->setValue(QStringLiteral("name_%1").arg(p), QStringLiteral("预设%1").arg(p));
                settings->setValue(QStringLiteral("data_%1").arg(p), CConfigFile::routingText(routes, MATRIX_MAX_PORTS));
            }
            settings->endGroup();
        }
        settings->sync();
        if (settings->status() != QSettings::NoError)
            return false;
    }
    return true;
}

int runImport(int megabytes, int idleMs, int restMs)
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("backup.ini"));
    if (!writeConfiguration(path, qint64(megabytes) * 1000 * 1000)) {
        std::fprintf(stderr, "the configuration could not be written\n");
        return 1;
    }
    Widget window;
    const std::unique_ptr<SimMatrix> sim = enterMatrix(window, MATRIX_MODEL_VAR14400, idleMs);
    if (!sim || !rest(restMs))
        return 1;

    // The box that reports the import runs its own event loop: it is closed once it is painted.
    const bench::ExpectedBox reported;
    QString told;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        watch.stop();
        bench::settle();
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("文件导入")))
                told = label->text();
        box->close();
    });
    watch.start();
    const QString name = QStringLiteral("import %1 MB, 144 ports entered").arg(megabytes);
    if (!click(window, name, [&] { window.sl_importSelected(path); }))
        return 1;
    if (told != QStringLiteral("文件导入成功!")) {
        std::fprintf(stderr, "the import said \"%s\"\n", qPrintable(told));
        return 1;
    }
    std::printf("file %lld bytes\n", QFileInfo(path).size());
    return 0;
}

// Each model `runs` times, each run a process of its own; a table of medians and minima by click,
// and one of the readying's indivisible steps (their median CPU time besides).
int runAll(const QString& self, int runs, int idleMs, int restMs)
{
    std::printf("%-60s %10s %10s %8s %10s\n", "click or indivisible step", "median ms", "min ms", "paints",
                "CPU ms");
    std::vector<std::string> order;
    std::vector<std::string> stepOrder;
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::vector<double>> paints; // for a step: its CPU time
    auto runChild = [&](const QStringList& args) {
        QByteArray out;
        if (!bench::runChild(self,
                             args + QStringList{ QStringLiteral("--idle-ms"), QString::number(idleMs),
                                                 QStringLiteral("--rest-ms"), QString::number(restMs) },
                             120000, &out))
            return false;
        for (const QByteArray& line : out.split('\n')) {
            const bool isStep = line.startsWith("step ");
            if (!isStep && !line.startsWith("click "))
                continue;
            const QList<QByteArray> parts = line.mid(isStep ? 5 : 6).split('|');
            if (parts.size() != 3)
                continue;
            const std::string name = parts[0].toStdString();
            if (!times.count(name))
                (isStep ? stepOrder : order).push_back(name);
            times[name].push_back(parts[1].toDouble());
            paints[name].push_back(parts[2].toDouble());
        }
        return true;
    };
    auto print = [&] {
        for (const std::string& name : order) {
            const std::vector<double>& t = times[name];
            std::printf("%-60s %10.1f %10.1f %8.0f\n", name.c_str(), bench::median(t),
                        *std::min_element(t.begin(), t.end()), bench::median(paints[name]));
        }
        for (const std::string& name : stepOrder) {
            const std::vector<double>& t = times[name];
            std::printf("%-60s %10.1f %10.1f %8s %10.1f\n", name.c_str(), bench::median(t),
                        *std::min_element(t.begin(), t.end()), "", bench::median(paints[name]));
        }
        std::fflush(stdout);
        order.clear();
        stepOrder.clear();
        times.clear();
        paints.clear();
    };
    for (int model : kModels) {
        for (int run = 0; run < runs; ++run)
            if (!runChild({ QStringLiteral("--model"), QString::number(model) }))
                return 1;
        print();
    }
    for (int run = 0; run < runs; ++run)
        if (!runChild({ QStringLiteral("--import"), QStringLiteral("3") }))
            return 1;
    print();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int model = bench::intOption(argc, argv, "--model", -1, -1);
    const int importMb = bench::intOption(argc, argv, "--import", 0, 1);
    const int runs = bench::intOption(argc, argv, "--runs", 5, 1);
    const int idleMs = bench::intOption(argc, argv, "--idle-ms", 1000, 0);
    const int restMs = bench::intOption(argc, argv, "--rest-ms", 1000, 0);
    QTemporaryDir home; // the configuration the window reads and writes
    bench::privateRun(home);
    QApplication app(argc, argv);
    initKorvaneResources();
    registerMatrixMetaTypes();
    if (importMb > 0)
        return runImport(importMb, idleMs, restMs);
    if (model < 0)
        return runAll(QCoreApplication::applicationFilePath(), runs, idleMs, restMs);
    if (model >= MATRIX_MODEL_COUNT)
        return 2;
    return runModel(model, idleMs, restMs);
}
