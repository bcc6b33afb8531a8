#pragma once

#include "support/backend_fixture.h"

#include <QDate>

#include <cstdint>
#include <memory>

namespace duplex_test {

struct Voucher {
    std::int64_t detId;
    const char* bookId;
    int docNo;
    QDate docDate;
    int dbId;
    int lines;
};

// A voucher of `lines` lines of 100 each, the last balancing them.
void addVoucher(db::Connection& company, const Voucher& voucher);

// Two companies on one back end: the source (DbID 17) with two vouchers of
// March 2010 (3 and 2 lines) and one of April, the destination (DbID 42,
// the fixture's own database) with JV 5 of March.
class DuplexCompaniesTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override;

    db::Connection& source() { return *sourceConnection_; }
    const QString& sourceConnectionString() const { return source_->connectionString(); }

private:
    std::unique_ptr<testsupport::TestDatabase> source_;
    std::unique_ptr<db::Connection> sourceConnection_;
};

}  // namespace duplex_test
