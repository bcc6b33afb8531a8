#pragma once

#include "support/settings_database_test.h"

#include <QDate>
#include <QString>

#include <ostream>

// Texts in failures as they read.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace purchasing_test {

inline constexpr const char* kSoap = "01-01-01-0001";  // Pcs, Ctn of 12; taxes 10 % and 5 %
inline constexpr const char* kOil = "01-01-01-0002";   // Ltr, untaxed
inline constexpr const char* kVendors = "02-001-0001"; // vendors' control account, with sub ledgers
inline constexpr const char* kSupplier = "02-001-0002"; // a vendor account without sub ledgers
inline const QDate kMarch5{2026, 3, 5};

// A company with two locations, two items, a vendor account with the
// registered supplier 1 and the unregistered 2, and one without sub ledgers.
class PurchasingTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void setOptions(int allowLocId, int currentLocId, int currentDateOnly = 0, int saveOnCommit = 0);
    // A receipt (or return) at the location taken against order `poDocNo`:
    // `qty` of the item in `unit`.
    void receive(int locId, int poDocNo, const QString& itemId, const QString& unit, int conver, int qty,
                 bool isReturn = false);
    // A transfer to `toLocId` naming requisition `reqNo`.
    void transfer(int toLocId, int reqNo, const QString& itemId, int qty);
};

}  // namespace purchasing_test
