#pragma once

#include <QString>

namespace shell {

// The per-user values of the options window, as it reads them and as it
// writes them back, every one at once.
struct ShellOptions {
    int slipPrinter = 0;  // 0 no, 1 yes, 2 greyed
    QString salePrinter;
    bool groupTree = false;
    bool showCopies = false;
    int pictureAlignment = 0;  // 0 to 5, -1 none
    int menuStyle = 0;         // 0 groups bar, 1 tree, -1 none
    bool printOnSave = false;
    int printDestination = 0;  // 0 preview, 1 printer
    bool showCodes = false;

    static ShellOptions read();
    // Writes every value, changed or not, in a fixed order.
    void write() const;
};

}  // namespace shell
