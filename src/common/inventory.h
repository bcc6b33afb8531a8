#pragma once

#include "common/cost_method.h"
#include "common/segment_link_on.h"
#include "common/zero_date.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace common {

// Inventory options of the open company database (the ICSETUP row), the
// server's current date, location names and location rights.
// ProgID QvCOM.Inventory.
class Inventory {
public:
    db::Connection* connection() const { return connection_; }
    void setConnection(db::Connection* connection) { connection_ = connection; }

    const QString& segment1() const { return segment1_; }
    const QString& segment2() const { return segment2_; }
    const QString& segment3() const { return segment3_; }
    bool allowNegative() const { return allowNegative_; }
    QvCost_Method costingMethod() const { return costingMethod_; }
    QvSegmentLinkOn linkOnSegment() const { return linkOnSegment_; }
    const QString& bookIdReceipt() const { return bookIdReceipt_; }
    const QString& bookIdReturn() const { return bookIdReturn_; }
    const QString& bookIdConsumption() const { return bookIdConsumption_; }
    const QString& bookIdTransfer() const { return bookIdTransfer_; }
    const QString& bookIdSale() const { return bookIdSale_; }
    const QString& bookIdProduction() const { return bookIdProduction_; }
    const QString& BookID_PaymentReceitps() const { return bookIdPaymentReceipts_; }
    bool errorOnEmptySerial() const { return errSrNo_ != 0; }

    // Loads the members from ICSETUP. A failing step leaves its member as it
    // was; the first failure of a load is shown in the suite's error form,
    // so a half-loaded set of options is never taken for a loaded one. A
    // table without a row leaves every member as it was, without a message.
    void storeOptions();
    // True once a load has found the ICSETUP row.
    bool hasOptions() const { return hasOptions_; }

    const QString& bookIdPosAdjustments() const { return bookIdPosAdjustments_; }
    std::int32_t currentLocId() const { return currentLocId_; }
    std::int16_t allowLocId() const { return allowLocId_; }
    std::int16_t currentDateOnly() const { return currentDateOnly_; }
    // The database server's date, asked at every call; the date last read
    // when the server cannot be asked.
    QDate currentDate();
    const QString& bookIdAssembly() const { return bookIdAssembly_; }
    std::int16_t salesLinkOn() const { return salesLinkOn_; }
    const QString& optional4() const { return optional4_; }
    const QString& optional5() const { return optional5_; }

    // The location's name; empty when there is none or it cannot be read.
    QString getLocName(std::int32_t locId) const;
    // Whether the user may use the location: as a document's location
    // (type 0), to transfer from (1) or to (2). "ADMIN" and "KESTRIX" always
    // may; false when the rights cannot be read.
    bool getLocRights(const QString& user, std::int32_t locId, std::int16_t locType) const;

private:
    db::Connection* connection_ = nullptr;
    QString segment1_;
    QString segment2_;
    QString segment3_;
    bool allowNegative_ = false;
    QvCost_Method costingMethod_ = QvCost_Method::FIFO;
    QvSegmentLinkOn linkOnSegment_ = QvSegmentLinkOn::SEGMENT_1;
    QString bookIdReceipt_;
    QString bookIdReturn_;
    QString bookIdConsumption_;
    QString bookIdTransfer_;
    QString bookIdSale_;
    QString bookIdProduction_;
    QString bookIdPaymentReceipts_;
    std::int16_t errSrNo_ = 0;
    bool hasOptions_ = false;
    QString bookIdPosAdjustments_;
    std::int32_t currentLocId_ = 0;
    std::int16_t allowLocId_ = 0;
    std::int16_t currentDateOnly_ = 0;
    QString bookIdAssembly_;
    std::int16_t salesLinkOn_ = 0;
    QString optional4_;
    QString optional5_;
    QDate serverDate_ = zeroDate();
};

}  // namespace common
