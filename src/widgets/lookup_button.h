#pragma once

class QPushButton;
class QWidget;

namespace widgets {

// The small button beside a box that opens its lookup. It takes no focus,
// so Tab passes it and a click leaves the box's check for when the user
// really leaves the box.
QPushButton* lookupButton(QWidget* parent);

}  // namespace widgets
