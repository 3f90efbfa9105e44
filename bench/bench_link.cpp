// Cost of the protocol's hot paths, each next to a plain copy of the same number of bytes:
// decoding one 1424-byte state packet, and building one switching frame.

#include "link/cmdmaker.h"
#include "link/matrixtypes.h"
#include "link/statepacket.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Fills a STATE_PACKET_SIZE buffer with a fixed byte pattern, byte i being (i * 131 + 7) cut to
// uchar; at i = 2 that is 269, stored as 13. Each call gives the same bytes, so the decode and
// copy cases work on identical input.
std::vector<uchar> samplePacket()
{
    std::vector<uchar> p(STATE_PACKET_SIZE);
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = uchar(i * 131u + 7u);
    return p;
}

void BM_DecodeStatePacket(benchmark::State& state)
{
    const std::vector<uchar> packet = samplePacket();
    _BAN_CARD_PARAM_T rec;
    for (auto _ : state) {
        decodeStatePacket(packet.data(), &rec);
        // Marking the record as used and clobbering memory keeps the compiler from dropping a
        // decode whose result is never read.
        benchmark::DoNotOptimize(&rec);
        benchmark::ClobberMemory();
    }
    // Counting packet bytes, not record bytes, puts this throughput on the same scale as
    // BM_MemcpyStatePacket.
    state.SetBytesProcessed(int64_t(state.iterations()) * STATE_PACKET_SIZE);
}
BENCHMARK(BM_DecodeStatePacket);

void BM_MemcpyStatePacket(benchmark::State& state)
{
    const std::vector<uchar> packet = samplePacket();
    std::vector<uchar> copy(STATE_PACKET_SIZE);
    for (auto _ : state) {
        // Hiding the source from the optimizer before each copy stops it from treating the packet
        // as constant and lifting the memcpy out of the loop.
        benchmark::DoNotOptimize(packet.data());
        std::memcpy(copy.data(), packet.data(), STATE_PACKET_SIZE);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * STATE_PACKET_SIZE);
}
BENCHMARK(BM_MemcpyStatePacket);

// The whole decoded record is 7184 bytes; copying it is what every receiver does.
void BM_CopyRecord(benchmark::State& state)
{
    const std::vector<uchar> packet = samplePacket();
    _BAN_CARD_PARAM_T rec;
    // Decoded once, outside the loop, so the loop times only the copy of the full record.
    decodeStatePacket(packet.data(), &rec);
    _BAN_CARD_PARAM_T copy;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&rec);
        std::memcpy(&copy, &rec, sizeof rec);
        benchmark::DoNotOptimize(&copy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeof rec));
}
BENCHMARK(BM_CopyRecord);

void BM_BuildConnectFrame(benchmark::State& state)
{
    int in = 12;
    int out = 34;
    for (auto _ : state) {
        // Passing both ports through DoNotOptimize on every pass stops them from being folded as
        // constants and the frame build from being hoisted.
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(out);
        QByteArray frame = CCmdMaker::connectFrame(in, out);
        benchmark::DoNotOptimize(frame.data());
    }
    // One more build, after the loop and untimed, gives the frame length that each iteration is
    // credited with.
    state.SetBytesProcessed(int64_t(state.iterations()) * CCmdMaker::connectFrame(12, 34).size());
}
BENCHMARK(BM_BuildConnectFrame);

void BM_BuildConnectHexFrame(benchmark::State& state)
{
    int in = 144;
    int out = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(out);
        QByteArray frame = CCmdMaker::connectHexFrame(in, out);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * CCmdMaker::connectHexFrame(144, 2).size());
}
BENCHMARK(BM_BuildConnectHexFrame);

// A copy of the 18 bytes of the switching frame, into a fresh QByteArray as the builder makes.
void BM_MemcpyConnectFrame(benchmark::State& state)
{
    const QByteArray frame = CCmdMaker::connectFrame(12, 34);
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame.constData());
        // Building a fresh QByteArray allocates on each pass, as the builder must, which sets it
        // apart from the raw memcpy case.
        QByteArray copy(frame.constData(), frame.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
}
BENCHMARK(BM_MemcpyConnectFrame);

void BM_MemcpyConnectFrameRaw(benchmark::State& state)
{
    const QByteArray frame = CCmdMaker::connectFrame(12, 34);
    // The 64-byte stack buffer has to be at least as long as the frame, because the memcpy copies
    // frame.size() bytes into it.
    char copy[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame.constData());
        std::memcpy(copy, frame.constData(), size_t(frame.size()));
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
}
BENCHMARK(BM_MemcpyConnectFrameRaw);

} // namespace

// Provides main, which parses Google Benchmark's options and runs each registered case.
BENCHMARK_MAIN();
