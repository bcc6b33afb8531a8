#pragma once

namespace shell {

// Where the splitter between the navigation and the list may stand, in
// twips from the window's left edge: at least 3955 and at most the window's
// width less 3955; on a window narrower than twice that the upper limit wins.
int heldSplitterPosition(int xTwips, int windowWidthTwips);

}  // namespace shell
