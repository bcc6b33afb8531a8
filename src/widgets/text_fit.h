#pragma once

class QWidget;

namespace widgets {

// Makes the lists and frames inside a window show their texts whole: a list
// box is never narrower than its entries and follows them from now on (its
// width is otherwise fixed at its first show, before a set-up fills it), and
// a frame is never narrower than its title with the style's margins.
void fitToTexts(QWidget* root);

}  // namespace widgets
