#pragma once

#include "order_frame_screen.h"
#include "widgets/qt_print.h"

#include "support/settings_database_test.h"
#include "support/widget_driver.h"
#include "widgets/data_grid.h"
#include "widgets/host_window.h"

#include <QLineEdit>
#include <QPointer>

namespace docscreen_test {

// A company with three locations, two items (soap by its barcode too, in
// Pcs and cartons of 12; oil in litres), and the frame's test screen opened
// as the shell opens a screen.
class DocScreenTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // allowLocId 0 binds every document to location `currentLocId`.
    void setOptions(int allowLocId, int currentLocId, int currentDateOnly);
    // Order `docNo` of the location: `qty` Pcs of soap at 5.
    void storeOrder(int locId, int docNo, int qty = 4);

    OrderFrameScreen* open(bool allowEdit);

    static void typeAndLeave(QLineEdit* box, const QString& text) { uidriver::typeAndLeave(box, text); }
    // Types into a cell of the grid, key by key, starting an editor as a user does.
    void typeInCell(int row, int col, const QString& text)
    {
        ASSERT_TRUE(uidriver::typeInCell(screen_->grdDetail, row, col, text));
    }
    // Runs what opens a lookup, then picks the row it opened on (or cancels
    // it); gives the lookup's caption and the rows it listed.
    struct FinderSeen {
        QString caption;
        int rows = -1;
    };
    static FinderSeen answerFinder(bool pick, const std::function<void()>& opening);
    // The new row at the grid's end.
    int newRow() const { return screen_->grdDetail->model()->rowCount() - 1; }

    OrderFrameScreen* screen_ = nullptr;
    QPointer<widgets::HostWindow> host_;
};

}  // namespace docscreen_test
