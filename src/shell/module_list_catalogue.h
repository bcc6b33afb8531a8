#pragma once

#include "shell/list_entry.h"

#include <QString>

#include <vector>

namespace shell {

// The items of a navigation node, in order; none for a node without items
// (the groups, the company, "Financial Reports").
std::vector<ListEntry> moduleListEntries(const QString& nodeKey, const SettingsCaptions& captions);
// The caption of the list item of a menu key (compared in capitals), or
// empty text when no list holds it.
QString menuCaption(const QString& key, const SettingsCaptions& captions);

}  // namespace shell
