#pragma once

#include "core/decimal.h"
#include "support/backend_fixture.h"

#include <QString>

// A company database with the item and account rows posting reads.
class PostingDatabaseTest : public testsupport::CompanyDatabaseTest {
protected:
    void insertItem(const QString& itemId, const QString& seg1, const QString& seg2 = {},
                    const QString& seg3 = {})
    {
        run("INSERT INTO ICITEM (ItemID, Descp, seg1id, seg2id, seg3id) VALUES (?, 'Item', ?, ?, ?)",
            {itemId, seg1, seg2, seg3});
    }
    void insertSegmentAccounts(int locId, const QString& segId, const QString& accRec,
                               const QString& accRet = {}, const QString& accCost = {})
    {
        run("INSERT INTO ICACCS (LocID, SegID, AccRec, AccRet, AccCost) VALUES (?, ?, ?, ?, ?)",
            {locId, segId, accRec, accRet, accCost});
    }
    static core::Decimal dec(const char* text) { return *core::Decimal::parse(text); }
};
