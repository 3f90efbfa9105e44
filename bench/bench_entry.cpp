// Benchmark of entering a matrix (offscreen): the first and the second entry into a matrix of
// each model, from the click on the enter button to the last repaint. Run:
//   build/bench/bench_entry [--runs N] [--choose-ms T]   every model, N fresh processes each; medians
//   build/bench/bench_entry --model M [--choose-ms T]    one process: one first and one second entry
//   bench/instructions.py bench_entry --model M   instructions of both entries (callgrind)
//
// What an operator does and waits for: the application starts and shows its first frame, and
// rests (--idle-ms, 1000 by default: no one clicks sooner); a simulated matrix of the model on
// loopback answers discovery, the operator selects its row and, after moving to the enter button
// (--choose-ms, 300 by default), clicks it; under callgrind each of these rests lasts until what
// the application does in idle time is done, as it is natively in that time (bench::idle). Timed
// from that click until the first state record of the matrix is applied and the event loop has
// laid out and painted everything (bench/settle.h): the page as the operator will work with it.
// Then the return button, the row again and the enter button again: the second entry. The first
// entry is first only once in a process, so each run of a model is a process of its own.
//
// A modal box the benchmark did not ask for (a refusal of the enter button) fails the run, naming
// its text, and is closed at once; every wait fails the run, naming what it waited for, after a
// bound that is multiplied by the run's slowdown under callgrind (bench/settle.h). The device
// list's refresh, which would empty its table, is held during the run (bench::holdDiscoveryRefresh).
#include "app/resourceinit.h"
#include "app/widget.h"
#include "bench/operator.h"
#include "link/matrixcatalogue.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kModels[] = { MATRIX_MODEL_VAR14400, MATRIX_MODEL_ZMX7200, MATRIX_MODEL_ZMX3600, MATRIX_MODEL_ZMX2000,
                        MATRIX_MODEL_ZMX800 };

// Both entries into a matrix of `model` in this process; prints "entry <first> <second>" (ms).
int runModel(int model, int idleMs, int chooseMs)
{
    const std::unique_ptr<SimMatrix> sim = bench::simulatedMatrix(model);
    if (!sim) {
        std::fprintf(stderr, "the simulated matrix did not start\n");
        return 1;
    }

    Widget window;
    // The operator reaches for the mouse, selects the matrix and moves to the enter button.
    if (!bench::showAndSettle(&window) || !bench::rest(idleMs) || !bench::selectMatrix(window, *sim) ||
        !bench::rest(chooseMs))
        return 1;
    const double first = bench::enter(window, model);
    if (first < 0)
        return 1;
    bench::endCase(qPrintable(QStringLiteral("%1 ports first entry").arg(matrixPortCount(model))), 1);

    window.on_returnBtn_clicked();
    if (!bench::settle() || !bench::rest(200) || !bench::selectMatrix(window, *sim) || !bench::rest(chooseMs))
        return 1;
    const double second = bench::enter(window, model);
    if (second < 0)
        return 1;
    bench::endCase(qPrintable(QStringLiteral("%1 ports second entry").arg(matrixPortCount(model))), 1);
    std::printf("entry %.3f %.3f\n", first, second);
    std::fflush(stdout);
    return 0;
}

// Each model `runs` times, each run a process of its own; a table of medians and minima.
int runAll(const QString& self, int runs, int idleMs, int chooseMs)
{
    std::printf("%-6s %16s %16s %16s %16s\n", "ports", "first median ms", "first min ms", "second median ms",
                "second min ms");
    for (int model : kModels) {
        std::vector<double> first;
        std::vector<double> second;
        for (int run = 0; run < runs; ++run) {
            QByteArray out;
            if (!bench::runChild(self,
                                 { QStringLiteral("--model"), QString::number(model), QStringLiteral("--idle-ms"),
                                   QString::number(idleMs), QStringLiteral("--choose-ms"), QString::number(chooseMs) },
                                 60000, &out))
                return 1;
            for (const QByteArray& line : out.split('\n')) {
                const QList<QByteArray> words = line.split(' ');
                if (words.size() == 3 && words[0] == "entry") {
                    first.push_back(words[1].toDouble());
                    second.push_back(words[2].toDouble());
                }
            }
        }
        if (first.empty())
            return 1;
        std::printf("%-6d %16.1f %16.1f %16.1f %16.1f\n", matrixPortCount(model), bench::median(first),
                    *std::min_element(first.begin(), first.end()), bench::median(second),
                    *std::min_element(second.begin(), second.end()));
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int model = bench::intOption(argc, argv, "--model", -1, -1);
    const int runs = bench::intOption(argc, argv, "--runs", 5, 1);
    const int idleMs = bench::intOption(argc, argv, "--idle-ms", 1000, 0);
    const int chooseMs = bench::intOption(argc, argv, "--choose-ms", 300, 0);
    QTemporaryDir home; // the configuration the window reads and writes
    bench::privateRun(home);
    QApplication app(argc, argv);
    initKorvaneResources();
    registerMatrixMetaTypes();
    if (model < 0)
        return runAll(QCoreApplication::applicationFilePath(), runs, idleMs, chooseMs);
    if (model >= MATRIX_MODEL_COUNT)
        return 2;
    return runModel(model, idleMs, chooseMs);
}
