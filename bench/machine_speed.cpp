// Fixed work that needs nothing of the suite: one loop in registers, one
// walk that lives in the last-level cache, one through memory larger than
// the caches. Their runs, interleaved with all the others, show how far the
// machine's own speed moves during a run (a virtual machine's host takes
// processors away, shares their cores and their last-level cache), which is
// the floor under every ratio of the summary.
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

// A random cycle through `bytes` of memory, each element the index of the
// next, so every step is a load that waits for the one before.
std::vector<std::uint32_t> randomCycle(std::size_t bytes)
{
    std::vector<std::uint32_t> order(bytes / sizeof(std::uint32_t));
    std::iota(order.begin(), order.end(), 0U);
    std::shuffle(order.begin() + 1, order.end(), std::mt19937(7));
    std::vector<std::uint32_t> cycle(order.size());
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        cycle[order[i]] = order[i + 1];
    cycle[order.back()] = order.front();
    return cycle;
}

void walk(benchmark::State& state, const std::vector<std::uint32_t>& next)
{
    for (auto _ : state) {
        std::uint32_t at = 0;
        for (int i = 0; i < 500'000; ++i)
            at = next[at];
        benchmark::DoNotOptimize(at);
    }
}

// 4 MiB: past the core's own caches, an eighth of the last-level cache the
// host's other guests share. The suite's B-tree pages and objects live at
// this size, so their speed moves with this walk's, not the registers'.
void MachineSpeedCache(benchmark::State& state)
{
    static const std::vector<std::uint32_t> next = randomCycle(std::size_t(4) << 20);
    walk(state, next);
}

// 64 MiB (twice the last-level cache): every step a load the caches cannot
// hold.
void MachineSpeedMemory(benchmark::State& state)
{
    static const std::vector<std::uint32_t> next = randomCycle(std::size_t(64) << 20);
    walk(state, next);
}

}  // namespace

BENCHMARK(MachineSpeedRegisters)->Unit(benchmark::kMillisecond);
BENCHMARK(MachineSpeedCache)->Unit(benchmark::kMillisecond);
BENCHMARK(MachineSpeedMemory)->Unit(benchmark::kMillisecond);
