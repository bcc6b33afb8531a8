#pragma once

#include <array>
#include <cstddef>

namespace security {

// The argon2id cost of password hashes and of the profile key: libsodium's
// INTERACTIVE limits. Test runs may set the environment variable
// KESTRIX_FAST_PASSWORD_HASH=1 to use the library's minimum instead; every
// stored form records its own cost, so entries of either kind still check.
struct HashCost {
    unsigned long long operations;
    std::size_t memoryBytes;
};

HashCost hashCost();

// The two costs above, whichever is in force: the only ones a stored form
// may ask for. Stored forms come from a shared store that others can
// write, and a cost of 2^32 operations would take hours.
std::array<HashCost, 2> writtenCosts();
bool isWrittenCost(HashCost cost);

}  // namespace security
