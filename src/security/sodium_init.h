#pragma once

namespace security {

// Initialises libsodium once; throws core::Error when it cannot start.
void ensureSodium();

}  // namespace security
