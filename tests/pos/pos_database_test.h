#pragma once

#include "gl/screen_test.h"
#include "pos/setup/collection_type.h"
#include "support/builders/collection_type.h"
#include "support/builders/location.h"

#include <QString>

// A company database with the chart, locations and collection types the
// point-of-sale setup tests build on; its screens open as the shell opens them.
class PosDatabaseTest : public ScreenTest {
protected:
    void insertLocation(int id, const QString& name)
    {
        testsupport::addLocation(connection(), id, name);
    }
    // A collection type with its control account and, when given, its
    // hire debtor account and the hire flag.
    static pos::CollectionType collectionType(int locId, const QString& typeId, const QString& control,
                                              const QString& hireDebtor = {})
    {
        pos::CollectionType type;
        type.locId = locId;
        type.typeId = typeId;
        type.accounts["AccountID"] = control;
        type.accounts["AccountIDR"] = hireDebtor;
        type.hireSale = !hireDebtor.isEmpty();
        return type;
    }
    void insertCollectionType(const pos::CollectionType& type)
    {
        testsupport::CollectionType(static_cast<int>(type.locId), type.typeId, type.controlAccount())
            .hireDebtorAccount(type.hireDebtorAccount())
            .hireSale(type.hireSale)
            .insert(connection());
    }
    void insertTransactionType(const QString& id, const QString& description, int nature)
    {
        run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES (?, ?, ?)", {id, description, nature});
    }
    int count(const QString& sql, const std::vector<db::Value>& values = {})
    {
        return value(sql, values).toInt();
    }
};
