/*
 * Keeps one process-wide table from upper-cased ProgID to factory, which registrars fill and
 * create() reads.
 */
#include "platform/components/component_registry.h"

namespace platform {

ComponentRegistry& ComponentRegistry::instance()
{
    // Built on first use, so a registrar running during static initialisation finds it ready.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(const QString& progId, Factory factory)
{
    // A second registration under the same ProgID replaces the first.
    factories_.insert(progId.toUpper(), std::move(factory));
}

std::unique_ptr<QObject> ComponentRegistry::create(const QString& progId) const
{
    const auto found = factories_.constFind(progId.toUpper());
    if (found == factories_.constEnd())
        return nullptr;
    return (*found)();
}

ComponentRegistrar::ComponentRegistrar(const QString& progId, ComponentRegistry::Factory factory)
{
    ComponentRegistry::instance().add(progId, std::move(factory));
}

}  // namespace platform
