/*
 * Maps window names to factories; a later registration under the same name replaces the earlier
 * one.
 */
#include "shell/program_windows.h"

namespace shell {

ProgramWindows& ProgramWindows::instance()
{
    // Built on first use, so static initialisers elsewhere can register in any order.
    static ProgramWindows windows;
    return windows;
}

void ProgramWindows::add(const QString& name, Factory factory)
{
    factories_.insert(name, std::move(factory));
}

QWidget* ProgramWindows::create(const QString& name, CompanySession& session) const
{
    const auto found = factories_.constFind(name);
    return found == factories_.constEnd() ? nullptr : (*found)(session);
}

}  // namespace shell
