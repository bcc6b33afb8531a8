/*
 * Registers, while static objects are being initialised, a factory that makes a SecurityComponent
 * with a Security of its own.
 */
#include "security/security_component.h"

#include "platform/components/component_registry.h"

namespace {

const platform::ComponentRegistrar securityComponentRegistrar(
    QStringLiteral("QvSEC.Security"), [] { return std::make_unique<security::SecurityComponent>(); });

}  // namespace
