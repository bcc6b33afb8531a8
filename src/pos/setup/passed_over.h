#pragma once

#include "core/error.h"

#include <utility>

namespace pos {

// Runs a step of a check, lookup or load whose failure the setup screens
// pass over without a word; answers whether it ran through.
template <class Step>
bool passedOver(Step&& step)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

}  // namespace pos
