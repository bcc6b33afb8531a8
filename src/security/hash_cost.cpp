#include "security/hash_cost.h"

#include <QtGlobal>

#include <sodium.h>

namespace security {

HashCost hashCost()
{
    if (qEnvironmentVariableIntValue("KESTRIX_FAST_PASSWORD_HASH") == 1)
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

}  // namespace security
