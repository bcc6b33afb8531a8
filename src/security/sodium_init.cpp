/*
 * Starts libsodium on the first call and turns a failure into core::Error.
 */
#include "security/sodium_init.h"

#include "core/error.h"

#include <sodium.h>

namespace security {

void ensureSodium()
{
    // sodium_init gives 1 when already started and -1 on failure; the static keeps the outcome, so
    // after a failure later calls throw too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw core::Error(QStringLiteral("The cryptography library could not be started."));
}

}  // namespace security
