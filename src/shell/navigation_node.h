#pragma once

#include <QString>

namespace shell {

// One entry of the navigation under the company: a group (a module of the
// suite) or an item (a sub-menu of a group, or a company-level item). One
// table drives both navigation styles, so both ask the same rights
// questions and register list items under the same names.
struct NavigationNode {
    QString key;
    QString parentKey;
    QString text;
    QString treeImage;
    // Picture number on the collapsible-groups bar; -1: not on the bar.
    int barIcon = 0;
    // Groups are asked for the module; items for the module and their text
    // as sub-menu. Items listed under a node register with the same names.
    QString module;
    bool group = false;
    // Shown to "ADMIN" and "KESTRIX" only, without a question.
    bool privilegedOnly = false;
    // A group's line under its title on the bar.
    QString description;
};

}  // namespace shell
