// Fixed work that needs nothing of the suite: one loop in registers, one
// walk through memory larger than the caches. Their runs, interleaved with
// all the others, show how far the machine's own speed moves during a run
// (a virtual machine's host takes processors away or shares their cores),
// which is the floor under every ratio of the summary.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

void MachineSpeedRegisters(benchmark::State& state)
{
    for (auto _ : state) {
        std::uint64_t x = 88172645463325252ULL;
        for (int i = 0; i < 20'000'000; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
        }
        benchmark::DoNotOptimize(x);
    }
}

// A random cycle through 64 MiB (twice the last-level cache): every step a
// load the caches cannot hold.
void MachineSpeedMemory(benchmark::State& state)
{
    static const std::vector<std::uint32_t> next = [] {
        std::vector<std::uint32_t> order(std::size_t(16) << 20);
        std::iota(order.begin(), order.end(), 0U);
        std::shuffle(order.begin() + 1, order.end(), std::mt19937(7));
        std::vector<std::uint32_t> cycle(order.size());
        for (std::size_t i = 0; i + 1 < order.size(); ++i)
            cycle[order[i]] = order[i + 1];
        cycle[order.back()] = order.front();
        return cycle;
    }();
    for (auto _ : state) {
        std::uint32_t at = 0;
        for (int i = 0; i < 500'000; ++i)
            at = next[at];
        benchmark::DoNotOptimize(at);
    }
}

}  // namespace

BENCHMARK(MachineSpeedRegisters)->Unit(benchmark::kMillisecond);
BENCHMARK(MachineSpeedMemory)->Unit(benchmark::kMillisecond);
