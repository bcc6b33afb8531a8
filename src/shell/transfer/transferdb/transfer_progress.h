#pragma once

#include "core/error.h"

#include <QString>

#include <functional>

namespace shell::transfer {

// What a transfer run shows while it lasts, and how it is stopped.
struct TransferProgress {
    std::function<void(const QString& status)> status;
    std::function<void(qint64 position, qint64 count)> row;
    std::function<void(int inserted, int updated)> counts;
    // Asked before every row: a run told to stop ends at once, keeping nothing.
    std::function<bool()> stopped;
};

// A run that was told to stop.
class TransferStopped : public core::Error {
public:
    using core::Error::Error;
};

}  // namespace shell::transfer
