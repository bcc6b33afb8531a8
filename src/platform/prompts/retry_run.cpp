/*
 * Repeats a change until it succeeds or the user answers its error message with anything but
 * Retry.
 */
#include "platform/prompts/retry_run.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"

namespace platform {

bool runWithRetry(const QString& title, const std::function<void()>& change)
{
    for (;;) {
        try {
            // Each retry calls it from the start; exceptions other than core::Error pass through
            // to the caller.
            change();
            return true;
        } catch (const core::Error& error) {
            if (Prompts::message(error.description(), title, MessageIcon::Critical, MessageButtons::RetryCancel)
                != MessageAnswer::Retry)
                return false;
        }
    }
}

}  // namespace platform
