#pragma once

#include "core/decimal.h"
#include "purchasing/orders/order_document.h"
#include "docscreen/document_screen.h"
#include "widgets/typed_lines.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace docscreen_test {

// An order line of the frame's test screen: the 26 columns of a purchase order.
using purchasing::orders::OrderLine;

enum OrderColumn { Rate = 5, Amount = 6, TaxPer = 7, TaxAmount = 8, SerialNo = 9, TaxPer1 = 11, OrderColumnCount = 26 };

// A small document screen on the frame, with the purchase order's values:
// its columns, widths key, number scope, totals and lookups. A quantity or
// rate sets the amount; a load reads POH and POD, and Save and Delete
// follow the pending view POVP.
class OrderFrameScreen : public docscreen::DocumentScreen {
    Q_OBJECT

public:
    static constexpr const char* kProgId = "QvTEST.ctlOrderFrame";

    explicit OrderFrameScreen(QWidget* parent = nullptr);

    widgets::TypedLines<OrderLine>& lines() { return lines_; }
    using DocumentScreen::calculatorColumn;

    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QLineEdit* txtTotalAmt = nullptr;
    QLineEdit* txtInclTax = nullptr;
    QLineEdit* txtBillAmt = nullptr;
    // What the frame handed to the screen's hooks.
    int itemLookups = 0;
    std::optional<QString> lastItemFound;

protected:
    void resetHeader() override;
    void computeTotals() override;
    bool loadDocument(std::int32_t docNo) override;
    void documentLoaded() override;
    void itemLookedUp(const std::optional<database::FoundItem>& item) override;
    void cellChanged(int col) override;

private:
    widgets::TypedLines<OrderLine> lines_;
};

}  // namespace docscreen_test
