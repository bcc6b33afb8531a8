#pragma once

#include "core/decimal.h"
#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/backend_fixture.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// A fresh company database on each back end, scripted prompts, and the
// rows the general ledger tests build on.
class GlDatabaseTest : public testsupport::CompanyDatabaseTest {
protected:
    // Every box a test meets is one it answered.
    void TearDown() override
    {
        EXPECT_EQ(prompts_->unexpected(), QStringList());
        CompanyDatabaseTest::TearDown();
    }

    void run(const QString& sql, const std::vector<db::Value>& values = {})
    {
        db::execute(connection(), sql, values);
    }
    QVariant value(const QString& sql, const std::vector<db::Value>& values = {})
    {
        return db::scalar(connection(), sql, values);
    }

    void insertSetup(int dbId)
    {
        run("INSERT INTO GLSetup (CompanyID, CompanyName, Seg1Name, Seg2Name, DbID) VALUES ('C01', 'Kestrel',"
            " 'Main', 'Control', ?)",
            {dbId});
    }
    void insertAccount(const QString& id, bool subLedger = false, bool locOnly = false,
                       const QString& name = "Account")
    {
        run("INSERT INTO GLAMF (AccountID, AccountName, Segment1, Segment2, SubLedger, LocOnly) VALUES (?, ?, ?, ?, ?, ?)",
            {id, name, id.left(2), id.left(6), subLedger, locOnly});
    }
    void insertParty(const QString& account, int id, const QString& name = "Party")
    {
        run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES (?, ?, ?)", {account, id, name});
    }
    void insertBook(const QString& id, const QString& name, bool integrated = false)
    {
        run("INSERT INTO GLBOOKS (BookID, BookName, NormalEntry, Integrated) VALUES (?, ?, 2, ?)",
            {id, name, integrated ? 1 : 0});
    }

    struct Line {
        QString account;
        int subAccId;
        core::Decimal amount;
    };
    // A voucher header with its lines; returns its DetID.
    std::int64_t insertVoucher(const QString& book, int docNo, const QDate& date, const QString& user,
                               const std::vector<Line>& lines, int configId = 0)
    {
        db::Query header(connection(), "INSERT INTO GLTRH (BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser,"
                                       " Posted) VALUES (?, ?, ?, ?, ?, ?, 0)");
        header.exec({book, configId, docNo, date.month(), date, user});
        const std::int64_t detId = header.lastInsertId();
        for (const Line& line : lines)
            run("INSERT INTO GLTRD (DetID, AccountID, SubAccID, Narration, Amount) VALUES (?, ?, ?, 'n', ?)",
                {static_cast<long long>(detId), line.account, line.subAccId, line.amount});
        return detId;
    }

    static core::Decimal amount(int whole) { return core::Decimal::fromUnits(std::int64_t(whole) * 10000); }

    platform::ScriptedPrompts& prompts() { return *prompts_; }

private:
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};
