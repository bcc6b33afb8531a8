/*
 * Turns a seed and a case number into a damaged copy of a valid file, and reads from the
 * environment which cases to run.
 */
#include "support/fuzz_cases.h"

#include <QString>

#include <algorithm>
#include <random>

namespace testsupport {

FuzzRun FuzzRun::fromEnvironment(int defaultCases)
{
    bool ok = false;
    FuzzRun run;
    const qulonglong seed = qEnvironmentVariable("KESTRIX_FUZZ_SEED").toULongLong(&ok);
    run.seed = ok ? seed : 20261228;
    const int cases = qEnvironmentVariableIntValue("KESTRIX_FUZZ_CASES", &ok);
    run.last = ok ? cases : defaultCases;
    const int only = qEnvironmentVariableIntValue("KESTRIX_FUZZ_CASE", &ok);
    // A replayed case replaces the range but keeps the seed: case 17 gives first 17 and last 18.
    if (ok) {
        run.first = only;
        run.last = only + 1;
    }
    return run;
}

QByteArray mutatedBytes(const QByteArray& base, std::uint64_t seed, int number)
{
    // The multiplier keeps the cases of neighbouring seeds apart while case numbers stay below
    // 1000003; overflow wraps, being unsigned.
    std::mt19937_64 random(seed * 1000003u + std::uint64_t(number));
    auto below = [&](qsizetype bound) { return bound <= 0 ? qsizetype(0) : qsizetype(random() % std::uint64_t(bound)); };
    QByteArray bytes = base;
    const int damages = 1 + int(random() % 4);
    for (int damage = 0; damage < damages && !bytes.isEmpty(); ++damage) {
        const qsizetype at = below(bytes.size());
        switch (random() % 7) {
        case 0:
            bytes[at] = char(bytes[at] ^ char(1 << (random() % 8)));
            break;
        case 1:
            bytes[at] = char(random());
            break;
        case 2: {
            static const quint32 kExtremes[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu, 0x10000u, 0xFD000000u};
            const quint32 value = kExtremes[random() % std::size(kExtremes)];
            // Written low byte first and cut at the end of the file: 0x80000000 becomes 00 00 00
            // 80, or just 00 00 two bytes before the end.
            for (int byte = 0; byte < 4 && at + byte < bytes.size(); ++byte)
                bytes[at + byte] = char((value >> (8 * byte)) & 0xFF);
            break;
        }
        case 3: {
            // A copy of 1 to 512 bytes, fewer near the end, goes in up to 8 times, so one damage
            // adds at most 4096 bytes.
            const QByteArray run = bytes.mid(at, 1 + below(512));
            bytes.insert(below(bytes.size()), run.repeated(1 + int(below(8))));
            break;
        }
        case 4: {
            QByteArray inserted(1 + below(64), Qt::Uninitialized);
            for (char& byte : inserted)
                byte = char(random());
            bytes.insert(at, inserted);
            break;
        }
        case 5:
            bytes.remove(at, 1 + below(256));
            break;
        default:
            // Position 0 leaves nothing, which also ends the loop.
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

}  // namespace testsupport
