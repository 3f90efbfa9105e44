// How long the import takes to decide on the largest configuration files an operator may choose
// (bench/largeconfigs.h: at the size, group and key limits, imported or refused): while it decides
// the window is frozen, so each decision must take at most kDecisionMs of wall-clock time on a
// quiet machine. Every file is imported five times over a configuration of the application's own;
// a decision that takes longer, or decides wrong, fails the run (exit status 1), naming the file.
// The configuration lives in a temporary home of the run's own.
// Run: build/bench/bench_config

#include "app/configfile.h"
#include "bench/largeconfigs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// The longest a decision may freeze the window.
constexpr double kDecisionMs = 1000;

const QByteArray kOwnConfig = "[00:11:22:33:44:55]\ninChannelName=a;b;\nname_1=own\ndata_1=1 2 3 4\n";

bool g_failed = false;

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

void decide(benchmark::State& state, const largeconfigs::File& chosen, const QString& path)
{
    if (!writeFile(path, chosen.content)) {
        state.SkipWithError("cannot write the chosen file");
        g_failed = true;
        return;
    }
    double slowestMs = 0;
    for (auto _ : state) {
        if (!writeFile(configFilePath(), kOwnConfig)) {
            state.SkipWithError("cannot write the configuration");
            g_failed = true;
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool taken = importConfigFile(path);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        slowestMs = std::max(slowestMs, took.count() * 1000);
        if (taken != chosen.taken) {
            state.SkipWithError(chosen.taken ? "refused" : "imported");
            g_failed = true;
            break;
        }
    }
    state.counters["slowest_ms"] = slowestMs;
    if (slowestMs > kDecisionMs) {
        std::fprintf(stderr, "%s: decided in %.0f ms, more than %.0f ms\n", chosen.name, slowestMs, kDecisionMs);
        state.SkipWithError("decided too slowly");
        g_failed = true;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A home of the run's own: the configuration the import replaces is never the user's.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);

    const QVector<largeconfigs::File> files = largeconfigs::largest();
    for (int k = 0; k < files.size(); ++k) {
        const QString chosen = home.filePath(QStringLiteral("chosen-%1.ini").arg(k));
        benchmark::RegisterBenchmark(files[k].name, [&files, k, chosen](benchmark::State& state) {
            decide(state, files[k], chosen);
        })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
