#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>

namespace core {

// FNV-1a, 64 bits: cheap over the short texts that key our own tables, and
// the same from run to run (Qt's hash is seeded for each process), so it
// also serves as a key another program must find again.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Over bytes, one at a time.
inline std::uint64_t fnv1a(QByteArrayView bytes)
{
    std::uint64_t hash = kFnvOffset;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * kFnvPrime;
    return hash;
}

// Over UTF-16 units, each taken whole: half the steps of its bytes.
inline std::uint64_t fnv1a(QStringView text)
{
    std::uint64_t hash = kFnvOffset;
    for (const QChar c : text)
        hash = (hash ^ c.unicode()) * kFnvPrime;
    return hash;
}

}  // namespace core
