#pragma once

#include "platform/db/row_writer.h"

namespace demo_test {

// The record a first start writes before the demo business.
inline void insertFirstStartRecord(db::Connection& company)
{
    db::RowWriter(company, QStringLiteral("GLSetup"))
        .insert({{QStringLiteral("CompanyID"), QStringLiteral("DEMO")},
                 {QStringLiteral("CompanyName"), QStringLiteral("Demo Company")},
                 {QStringLiteral("DbID"), 7}});
}

}  // namespace demo_test
