#pragma once

#include "support/settings_database_test.h"
#include "support/builders/account.h"
#include "support/builders/company_options.h"
#include "support/builders/location.h"
#include "support/builders/sub_account.h"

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
        testsupport::CompanyOptions::blank().companyName("Kestrel").dbId(dbId).insert(connection());
    }
    // A location as the company creation wizard writes it: the other columns NULL.
    void insertWizardLocation(int id, const QString& name)
    {
        testsupport::Location(id, name).singleUserReceipts(false).stamp("20250101", 1).insert(connection());
    }
    void insertAccount(const QString& id, const QString& name, bool subLedger = false, int slType = 0)
    {
        testsupport::Account(id, name).segmentsOfCode().subLedger(subLedger).slType(slType).insert(connection());
    }
    void insertSubAccount(const QString& account, int id, const QString& name)
    {
        testsupport::addSubAccount(connection(), account, id, name);
    }
};
