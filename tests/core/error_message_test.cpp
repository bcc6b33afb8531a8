/*
 * Fixes the wording of the error text that names a failing procedure, and the values an error
 * object carries. The message can be built from separate parts or from an error object, and both
 * ways give the same sentence of number, description, procedure, kind of object and object name.
 * Percent signs in the inserted texts are not taken as placeholders.
 */
#include "core/error.h"

#include <gtest/gtest.h>

namespace {

using core::ObjectKind;

struct MessageCase {
    ObjectKind kind;
    const char* objectName;
    const char* expected;
};

class ErrorMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessage, NamesTheKindOfObject)
{
    const MessageCase& c = GetParam();
    EXPECT_EQ(core::errorMessage(13, QStringLiteral("Type mismatch"), QStringLiteral("cmdSave_Click"), c.kind,
                                 QLatin1String(c.objectName)),
              QLatin1String(c.expected));
}

// The kind is written as separate words, so UserControl reads "User Control" and ClassModule reads
// "Class Module".
INSTANTIATE_TEST_SUITE_P(Cases, ErrorMessage, testing::Values(
    MessageCase{ObjectKind::UserControl, "ctlICREC",
                "Error 13 (Type mismatch) in procedure cmdSave_Click of User Control ctlICREC"},
    MessageCase{ObjectKind::Form, "frmMain", "Error 13 (Type mismatch) in procedure cmdSave_Click of Form frmMain"},
    MessageCase{ObjectKind::ClassModule, "Company",
                "Error 13 (Type mismatch) in procedure cmdSave_Click of Class Module Company"},
    MessageCase{ObjectKind::Module, "modMain",
                "Error 13 (Type mismatch) in procedure cmdSave_Click of Module modMain"}));

TEST(ErrorValue, KeepsNumberAndDescription)
{
    const core::Error error(QStringLiteral("Überlauf"), 6);
    EXPECT_EQ(error.number(), 6);
    EXPECT_EQ(error.description(), QStringLiteral("Überlauf"));
    // what() gives bytes while the description is a QString, so the non-ASCII letter shows whether
    // the conversion keeps the text.
    EXPECT_STREQ(error.what(), "Überlauf");
    // An error made without a number carries 0.
    EXPECT_EQ(core::Error(QStringLiteral("x")).number(), 0);
}

TEST(ErrorValue, MessageFromAnError)
{
    EXPECT_EQ(core::errorMessage(core::Error(QStringLiteral("Division by zero"), 11), QStringLiteral("Total"),
                                 ObjectKind::Form, QStringLiteral("frmSale")),
              QStringLiteral("Error 11 (Division by zero) in procedure Total of Form frmSale"));
}

// Chained QString::arg calls would treat the %1 in the description as a placeholder and put a
// later argument there. The parts therefore have to go in together, in one pass.
TEST(ErrorValue, PlaceholdersInTheDescriptionStayLiteral)
{
    EXPECT_EQ(core::errorMessage(5, QStringLiteral("bad %1 value"), QStringLiteral("Load"), ObjectKind::Module,
                                 QStringLiteral("mod%2")),
              QStringLiteral("Error 5 (bad %1 value) in procedure Load of Module mod%2"));
}

}  // namespace
