/*
 * Maps upper-cased ProgIDs to factories in one shared table. Registrars fill it through add() as
 * static objects are built; create() later finds a factory and runs it with the parent. Each
 * lookup must fold case as add() does.
 */
#include "widgets/control_registry.h"

#include "core/error.h"
#include "widgets/module_control.h"

#include <algorithm>

namespace widgets {

ControlRegistry& ControlRegistry::instance()
{
    // Built on first use, so a registrar in another source can run before this one's statics.
    static ControlRegistry registry;
    return registry;
}

void ControlRegistry::add(const QString& progId, Factory factory)
{
    entries_.insert(progId.toUpper(), Entry{progId, std::move(factory)});
}

bool ControlRegistry::contains(const QString& progId) const
{
    return entries_.contains(progId.toUpper());
}

ModuleControl* ControlRegistry::create(const QString& progId, QWidget* parent) const
{
    const auto found = entries_.constFind(progId.toUpper());
    if (found == entries_.cend())
        throw core::Error(QStringLiteral("The screen %1 is not available.").arg(progId.toUpper()));
    return found->factory(parent);
}

QStringList ControlRegistry::progIds() const
{
    QStringList ids;
    // Hash order is arbitrary, hence the sort below.
    for (const Entry& entry : entries_)
        ids.append(entry.progId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

ControlRegistrar::ControlRegistrar(const QString& progId, ControlRegistry::Factory factory)
{
    ControlRegistry::instance().add(progId, std::move(factory));
}

}  // namespace widgets
