/*
 * Picks the argon2id cost for new hashes and tells whether a cost read from a stored form is one
 * of the two this code can produce.
 */
#include "security/hash_cost.h"

#include <QtGlobal>

#include <sodium.h>

namespace security {

namespace {

constexpr HashCost kInteractive{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
constexpr HashCost kMinimum{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

}  // namespace

HashCost hashCost()
{
    // Only a value that reads as the integer 1 selects the minimum; unset or non-numeric text
    // reads as 0.
    return qEnvironmentVariableIntValue("KESTRIX_FAST_PASSWORD_HASH") == 1 ? kMinimum : kInteractive;
}

std::array<HashCost, 2> writtenCosts()
{
    return {kInteractive, kMinimum};
}

bool isWrittenCost(HashCost cost)
{
    for (const HashCost written : writtenCosts()) {
        if (cost.operations == written.operations && cost.memoryBytes == written.memoryBytes)
            return true;
    }
    return false;
}

}  // namespace security
