#pragma once

#include "accountposting/posting_database_test.h"

#include "core/decimal.h"
#include "core/error.h"
#include "gl/accountposting/posting_rule.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>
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

}  // namespace pos_rules_test
