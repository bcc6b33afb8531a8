#pragma once

#include <QString>

namespace shell {

// What the dispatcher does for one menu key.
struct DispatchEntry {
    enum class Action {
        SetupUsers,       // Security's users window
        SetupUserRights,  // Security's object rights window
        SetupUserLocs,    // Security's location rights window
        SharedWindow,     // the one instance of a window of the program
        NewWindow,        // a new instance of a window of the program each time
        LoadControl,      // a control by ProgID, found again by caption
        OptionColumns,    // the optional code tables' control
        PurchaseOrder,    // a new purchase order window each time
        Receipt,          // a new receipt, return or opening window each time
        GatePass,         // a gate pass window, found again by caption
        SaleAdjustment,   // a new sale adjustment window each time
        PaymentReceipt,   // a new payment receipt window each time
        Journal,          // the one journal voucher window, set to a book
    };

    QString key;
    Action action = Action::LoadControl;
    QString progId;
    QString caption;
    // "T" opens the control for editing; anything else leaves it.
    QString flag;
    // The window of the program (frmGLOptions, frmCOA ...).
    QString window;
    int documentType = 0;
    bool allowEdit = false;
    // Whether AllowEdit is set on the window's control (or the window).
    bool setsAllowEdit = false;
    bool onlyStatusUpdate = false;
    QString tableName;
    QString bookId;
    // Given the focus after it is shown.
    bool focusAfterShow = false;
    // The caption of the list item that opened the key, set when it is
    // opened: it names a screen that is not built yet.
    QString menuCaption;

    // Whether this key opens its screen for editing existing documents.
    bool opensForEditing() const { return allowEdit || flag == QLatin1String("T"); }
};

}  // namespace shell
