#pragma once

class QDialog;
class QWidget;

namespace finder {

// Shows a dialog modal to one owner window only: the owner's window is
// blocked while the dialog is open and the application's other windows stay
// usable. The owner is brought to the front again however the dialog ends.
// Displays nest: one started from another window while this one is open
// runs inside it.
class OwnerModal {
public:
    // The dialog's result. The dialog must be a child of the owner's window.
    static int exec(QDialog& dialog, QWidget& owner);
    // True while a dialog shown modal to this owner's window is open.
    static bool isBusy(const QWidget& owner);
};

}  // namespace finder
