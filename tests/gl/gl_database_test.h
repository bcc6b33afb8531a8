/*
 * Gives the general ledger tests short helpers that put setup, account, party, book and voucher
 * rows into the test's database. They write through builders or plain SQL, so the stores and
 * screens under test take no part in preparing their own data. Voucher and line ids are the
 * highest present plus one, which lets a test call the voucher helper repeatedly. Teardown fails a
 * test that met a message box it had not prepared for.
 */
#pragma once

#include "core/decimal.h"
#include "platform/db/query.h"
#include "support/builders/account.h"
#include "support/builders/company_options.h"
#include "support/builders/sub_account.h"
#include "support/settings_database_test.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// The shared settings and company fixture with the rows the general
// ledger tests build on.
class GlDatabaseTest : public testsupport::SettingsDatabaseTest {
protected:
    // Every box a test meets is one it answered.
    void TearDown() override
    {
        EXPECT_EQ(prompts().unexpected(), QStringList());
        SettingsDatabaseTest::TearDown();
    }

    void insertSetup(int dbId)
    {
        testsupport::CompanyOptions::blank().companyName("Kestrel").segmentNames("Main", "Control").dbId(dbId).insert(
            connection());
    }
    void insertAccount(const QString& id, bool subLedger = false, bool locOnly = false,
                       const QString& name = "Account")
    {
        testsupport::Account(id, name).segmentsOfCode().subLedger(subLedger).locOnly(locOnly).insert(connection());
    }
    void insertParty(const QString& account, int id, const QString& name = "Party")
    {
        testsupport::addSubAccount(connection(), account, id, name);
    }
    void insertBook(const QString& id, const QString& name, bool integrated = false)
    {
        run("INSERT INTO GLBOOKS (BookID, BookName, NormalEntry, Integrated) VALUES (?, ?, 2, ?)",
            {id, name, integrated ? 1 : 0});
    }

    struct Line {
        QString account;
        int subAccId;
        // The amount is signed, and a voucher balances when its lines add up to 0.
        core::Decimal amount;
    };
    // A voucher header with its lines; returns its DetID.
    std::int64_t insertVoucher(const QString& book, int docNo, const QDate& date, const QString& user,
                               const std::vector<Line>& lines, int configId = 0)
    {
        // MAX over an empty table is NULL, which COALESCE turns into 0, so the first voucher gets
        // 1.
        const std::int64_t detId = value("SELECT COALESCE(MAX(DetID), 0) + 1 FROM GLTRH").toLongLong();
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, Posted)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
            {static_cast<long long>(detId), book, configId, docNo, date.month(), date, user});
        // The balance is not checked here, so a test can store an unbalanced voucher on purpose.
        for (const Line& line : lines)
            run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, Amount)"
                " VALUES ((SELECT COALESCE(MAX(DetailID), 0) + 1 FROM GLTRD), ?, ?, ?, 'n', ?)",
                {static_cast<long long>(detId), line.account, line.subAccId, line.amount});
        return detId;
    }

    // Units are ten-thousandths: amount(5) passes 50000. Widening before the multiplication keeps
    // it out of int range limits.
    static core::Decimal amount(int whole) { return core::Decimal::fromUnits(std::int64_t(whole) * 10000); }
};
