#pragma once

#include <functional>

namespace testsupport {

// One row of a table of bad inputs: what it is, how it spoils a good input,
// and the refusal expected.
template <class... Inputs>
struct RefusalCase {
    const char* what;
    std::function<void(Inputs&...)> change;
    const char* message;
};

}  // namespace testsupport
