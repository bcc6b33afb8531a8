#pragma once

#include "support/settings_database_test.h"

#include <QString>
#include <QStringList>

// The company fixture with the rows the inventory setup tests build on.
class InventoryDatabaseTest : public testsupport::SettingsDatabaseTest {
protected:
    // Every box a test meets is one it answered.
    void TearDown() override
    {
        EXPECT_EQ(prompts().unexpected(), QStringList());
        SettingsDatabaseTest::TearDown();
    }

    void insertSetup(int dbId)
    {
        run("INSERT INTO GLSetup (CompanyID, CompanyName, DbID) VALUES ('C01', 'Kestrel', ?)", {dbId});
    }
    // A location as the company creation wizard writes it: the other columns NULL.
    void insertWizardLocation(int id, const QString& name)
    {
        run("INSERT INTO ICLOC (LocID, LocName, SURec, SysDate, dbid) VALUES (?, ?, 0, '20250101', 1)", {id, name});
    }
    void insertAccount(const QString& id, const QString& name, bool subLedger = false, int slType = 0)
    {
        run("INSERT INTO GLAMF (AccountID, AccountName, Segment1, Segment2, SubLedger, SLType) VALUES (?, ?, ?, ?, ?, ?)",
            {id, name, id.left(2), id.left(6), subLedger, slType});
    }
    void insertSubAccount(const QString& account, int id, const QString& name)
    {
        run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES (?, ?, ?)", {account, id, name});
    }
};
