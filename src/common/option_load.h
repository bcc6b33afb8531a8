#pragma once

#include "core/error.h"

#include <exception>
#include <functional>
#include <utility>

namespace common {

// Runs the steps of a settings load one after another: a step that fails is
// handed to the failure handler and the load goes on with the next step.
class OptionLoad {
public:
    using FailureHandler = std::function<void(const core::Error&)>;

    explicit OptionLoad(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

    template <class Body>
    void step(Body&& body)
    {
        try {
            body();
        } catch (const core::Error& error) {
            onFailure_(error);
        } catch (const std::exception& error) {
            onFailure_(core::Error(QString::fromUtf8(error.what())));
        }
    }

private:
    FailureHandler onFailure_;
};

}  // namespace common
