#pragma once

#include <QDialog>

class QLineEdit;

namespace report {
struct PageSetup;
}

namespace common {

// The page set-up window (frmPageSetup): the four margins of one report,
// shown in inches. Apply sets them and closes; a box that does not hold a
// number leaves its margin as it was.
class PageSetupDialog : public QDialog {
    Q_OBJECT

public:
    PageSetupDialog(report::PageSetup& page, QWidget* parent = nullptr);

    void apply();

    // Engine margins are thousandths of an inch: 1440 shows as "1.44".
    static QString marginText(int mils);
    // "0.5" is 500; "1.2346" is 1235 (halves to the even neighbour); nullopt
    // for text that is not a number.
    static std::optional<int> marginFromText(const QString& text);

private:
    QLineEdit* addBox(const char* name);

    report::PageSetup& page_;
    QLineEdit* left_;
    QLineEdit* right_;
    QLineEdit* top_;
    QLineEdit* bottom_;
};

}  // namespace common
