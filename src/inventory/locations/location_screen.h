/*
 * Declares the form for one location, whose overridden hooks move data between the boxes and the
 * store.
 */
#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace inventory {

// The locations screen (ctlICLOC): number, names, address and the two flags.
class LocationScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit LocationScreen(QWidget* parent = nullptr);

    // These pointers have no initialisers; the constructor body sets them, so nothing may read
    // them earlier.
    QLineEdit* txtLocID;
    QPushButton* cmdFind;
    QLineEdit* txtLocName;
    QLineEdit* txtLocShort;
    QLineEdit* txtAddress;
    QLineEdit* txtCity;
    QCheckBox* chkInactive;
    QCheckBox* chkSURec;

protected:
    // Returns false when no location has the number.
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;

private:
    void find();

    finder::Finder finder_;
};

}  // namespace inventory
