#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace common {

// Point-of-sale options of the open company database (the PSOPT row).
// ProgID QvCOM.POS.
class POS {
public:
    db::Connection* connection() const { return connection_; }
    void setConnection(db::Connection* connection) { connection_ = connection; }

    // Weekdays that instalment dates skip, as digits 1 (Sunday) to 7 (Saturday).
    const QString& holidays() const { return holidays_; }
    bool salesTaxIncluded() const { return salesTaxIncluded_; }
    // Loads the members. A failing step shows its description and the load
    // goes on; the member it feeds keeps its value.
    void storeOptions();
    std::int16_t printInvoiceCopies() const { return printInvoiceCopies_; }
    std::int16_t printPaymentSlipCopies() const { return printPaymentSlipCopies_; }

private:
    db::Connection* connection_ = nullptr;
    QString holidays_;
    bool salesTaxIncluded_ = false;
    std::int16_t printInvoiceCopies_ = 0;
    std::int16_t printPaymentSlipCopies_ = 0;
};

}  // namespace common
