#pragma once

#include "support/settings_database_test.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace movements_test {

inline const QDate kMarch2{2026, 3, 2};
inline const QDate kMarch5{2026, 3, 5};

// A company with three locations, two items (soap in Pcs, by barcode 8901
// too, and in cartons of 12; oil in litres), the cost centre "MAINT" and
// the user STORE, who may use location 1 only.
class MovementsTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // allowLocId 0 binds every document to location `currentLocId`.
    void setOptions(int allowLocId, int currentLocId, int currentDateOnly = 0, int allowNegative = 0,
                    int errorOnEmptySerial = 0, int saveOnCommit = 1);
    // A receipt at the location on 1 March: `qty` stock units of the item at `rate`.
    void receive(int locId, const QString& itemId, int qty, const QString& rate, const QString& serial = {});
    // Grants the user a location right of the type (0 use, 1 from, 2 to).
    void grantLocation(const QString& user, int locId, int type);
    void grantRight(const QString& user, const QString& key);
};

}  // namespace movements_test
