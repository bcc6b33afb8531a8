#pragma once

#include <QByteArray>

#include <cstdint>

namespace testsupport {

// A seeded fuzz run over mutated valid files. Every case is rebuilt from the
// seed and its number alone: KESTRIX_FUZZ_SEED sets another seed,
// KESTRIX_FUZZ_CASES more or fewer cases, KESTRIX_FUZZ_CASE replays one.
struct FuzzRun {
    std::uint64_t seed = 0;
    int first = 0;
    int last = 0;  // one past the last case

    static FuzzRun fromEnvironment(int defaultCases);
};

// The base file with one to four damages of case `number`: bytes flipped or
// set, a 32-bit field set to an extreme, a run repeated, inserted or cut
// out, the file cut short.
QByteArray mutatedBytes(const QByteArray& base, std::uint64_t seed, int number);

}  // namespace testsupport
