#pragma once

#include "accountposting/posting_database_test.h"

#include "common/inventory.h"
#include "core/decimal.h"
#include "core/error.h"
#include "gl/accountposting/posting_rule.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos_rules_test {

// A voucher line as a test expects it; the amount as text.
struct ExpectedLine {
    const char* account;
    int subAccount;
    QString narration;
    const char* amount;
};

// The posting fixture with narration dates pinned to one locale's short
// form (en_US: 12/14/26), and a rule's lines for one of its documents.
class RuleLinesTest : public PostingDatabaseTest {
protected:
    void SetUp() override
    {
        PostingDatabaseTest::SetUp();
        savedLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QLocale::setDefault(savedLocale_);
        PostingDatabaseTest::TearDown();
    }

    // The unposted document of the rule at location and number.
    gl::accountposting::PostingDocument documentOf(gl::accountposting::PostingRule& rule, int locId, int docNo)
    {
        for (const auto& document : rule.unposted(connection()))
            if (document.locId == locId && document.docNo == QString::number(docNo))
                return document;
        ADD_FAILURE() << "no unposted document " << docNo << " at location " << locId;
        return {};
    }
    std::vector<gl::accountposting::VoucherLine> linesOf(gl::accountposting::PostingRule& rule, int locId, int docNo)
    {
        return rule.lines(connection(), documentOf(rule, locId, docNo));
    }
    // The description of the rule's refusal of the document; empty when it
    // is posted.
    std::string refusalOf(gl::accountposting::PostingRule& rule, int locId, int docNo)
    {
        try {
            linesOf(rule, locId, docNo);
        } catch (const core::Error& failure) {
            return failure.description().toStdString();
        }
        return {};
    }

    // The vouchers a run of the rule writes are the lines the rule gives
    // each document when it reads the header alone (on PostgreSQL the run
    // reads it along with its claim). For tests whose documents all post.
    void expectTheRunWritesTheRulesLines(gl::accountposting::PostingRule& rule)
    {
        std::vector<std::pair<gl::accountposting::PostingDocument, std::vector<gl::accountposting::VoucherLine>>> alone;
        for (const auto& document : rule.unposted(connection()))
            alone.emplace_back(document, rule.lines(connection(), document));
        if (value("SELECT COUNT(*) FROM GLSetup").toInt() == 0)
            testsupport::CompanyOptions::blank().dbId(1).insert(connection());
        if (value("SELECT COUNT(*) FROM ICSETUP").toInt() == 0)
            testsupport::InventoryOptions::blank().insert(connection());
        // What the options load reads may not be NULL.
        run("UPDATE ICSETUP SET PrBookID = 'PR', RtBookID = 'RT', CnsBookID = 'CN', TrBookID = 'TR', SlBookID = 'SL',"
            " PrdBookID = 'PD', PyRecBookID = 'PY', AdjBookID = 'AD', AsmBookID = 'AS', Segment1 = COALESCE(Segment1, ''),"
            " Segment2 = COALESCE(Segment2, ''), Segment3 = COALESCE(Segment3, ''), opt4 = COALESCE(opt4, ''),"
            " opt5 = COALESCE(opt5, ''), AllowNegative = COALESCE(AllowNegative, 0), ErrSrNo = COALESCE(ErrSrNo, 0),"
            " CostingMethod = COALESCE(CostingMethod, 2), AccLinkOn = COALESCE(AccLinkOn, 0),"
            " AllowLocID = COALESCE(AllowLocID, 0), CurrentLocID = COALESCE(CurrentLocID, 1),"
            " CDateOnly = COALESCE(CDateOnly, 0), SalesLinkOn = COALESCE(SalesLinkOn, 0)");
        common::Inventory books;
        books.setConnection(&connection());
        books.storeOptions();
        gl::accountposting::PostingRun posting(connection(), books);
        posting.run({&rule});
        ASSERT_EQ(posting.postedCount(), static_cast<int>(alone.size()));
        for (const auto& [document, lines] : alone) {
            SCOPED_TRACE(testing::Message() << "document " << document.docNo.toStdString());
            std::vector<db::Value> key;
            for (const QVariant& value : document.keyValues)
                key.emplace_back(static_cast<long long>(value.toLongLong()));
            const std::int64_t detId =
                linkOf(document.table, document.keyColumns.join(" = ? AND ") + " = ?", key);
            std::vector<PostedLine> expected;
            for (const auto& line : lines)
                expected.push_back({line.accountId, line.subAccountId, line.narration,
                                    gl::accountposting::roundedLine(line.amount)});
            EXPECT_EQ(voucherLines(detId), expected);
        }
    }

    // The lines exactly, in order, and a voucher that balances.
    static void expectVoucher(const std::vector<gl::accountposting::VoucherLine>& lines,
                              const std::vector<ExpectedLine>& expected)
    {
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i + 1);
            EXPECT_EQ(lines[i].accountId.toStdString(), expected[i].account);
            EXPECT_EQ(lines[i].subAccountId, expected[i].subAccount);
            EXPECT_EQ(lines[i].narration.toStdString(), expected[i].narration.toStdString());
            EXPECT_EQ(lines[i].amount, dec(expected[i].amount)) << lines[i].amount.toString(4).toStdString();
        }
        EXPECT_TRUE(gl::accountposting::voucherDifference(lines).isZero());
    }

private:
    QLocale savedLocale_;
};

// The fixture of one rule, which keeps its statements on the test's
// database: it goes before the database does.
template <class Rule>
class RuleTest : public RuleLinesTest {
protected:
    void TearDown() override
    {
        owned_.reset();
        RuleLinesTest::TearDown();
    }

private:
    std::optional<Rule> owned_{std::in_place};

protected:
    Rule& rule = *owned_;
};

}  // namespace pos_rules_test
