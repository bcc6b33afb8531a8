#pragma once

#include "platform/prompts/prompts.h"

#include <memory>
#include <utility>

namespace platform {

// Installs prompts of type P for the life of a scope (a test) and puts the
// previous ones back at its end:
//   ScopedPrompts<ScriptedPrompts> prompts;
//   prompts->answer(MessageAnswer::Yes);
template <class P>
class ScopedPrompts {
public:
    template <class... Args>
    explicit ScopedPrompts(Args&&... args)
    {
        auto prompts = std::make_unique<P>(std::forward<Args>(args)...);
        prompts_ = prompts.get();
        previous_ = Prompts::install(std::move(prompts));
    }
    ~ScopedPrompts() { Prompts::install(std::move(previous_)); }
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

    P& operator*() const { return *prompts_; }
    P* operator->() const { return prompts_; }

private:
    P* prompts_ = nullptr;
    std::unique_ptr<Prompts> previous_;
};

}  // namespace platform
