#pragma once

#include <QString>

#include <functional>

namespace platform {

// Runs a change of the database. A core::Error it throws is shown with the
// stop icon, Retry and Cancel, under `title`; Retry runs the change again.
// False when the user cancels, so the screen does not go on as after a
// success.
bool runWithRetry(const QString& title, const std::function<void()>& change);

}  // namespace platform
