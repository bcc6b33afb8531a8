#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace gl {

// The company record (GLSetup) as the options screen keeps it.
struct CompanyOptions {
    QString companyId;
    QString companyName;
    QString address1;
    QString address2;
    QString phone;
    QString fax;
    QString email;
    std::array<QString, 6> signs;
    QString closingAccount;
    QDate fiscalStart;
    QDate fiscalEnd;
    QString segmentOneName;
    QString segmentTwoName;
    bool saveOnCommit = false;
    std::int32_t dbId = 0;
};

// The database-id box as a whole number: blanks and leading zeros go, a
// fraction rounds half to even; nothing for text that is not a number or
// lies outside the 32-bit range.
std::optional<std::int32_t> parseDatabaseId(const QString& text);

}  // namespace gl
