#pragma once

#include "finder/finder.h"

class QLineEdit;

namespace db {
class Connection;
}

namespace tax {

// The chart-of-accounts lookup beside a tax account box: every account,
// modal to the application; a choice puts its code in the box and its name
// in the name box; the box takes the focus either way.
void findTaxAccount(finder::Finder& finder, const db::Connection* connection, QLineEdit* box, QLineEdit* nameBox);

}  // namespace tax
