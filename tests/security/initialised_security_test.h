#pragma once

#include "security_test_environment.h"

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/security.h"

#include <gtest/gtest.h>

namespace security_test {

// A workstation of its own with a fresh store, scripted prompts and a
// Security object initialised on it. What a test needs in the store before
// the initialisation goes in fillStore().
class InitialisedSecurityTest : public testing::Test {
protected:
    void SetUp() override
    {
        environment_.createStore();
        fillStore();
        environment_.initialise(security_);
    }

    virtual void fillStore() {}

    SecurityTestEnvironment environment_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
    security::Security security_;
};

}  // namespace security_test
