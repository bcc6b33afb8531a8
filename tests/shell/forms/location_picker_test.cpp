/*
 * Checks the location picker through its dynamic properties: the label text, the value typed into
 * its box and the finder table, which can also be read through a plain getter.
 */
#include "shell/forms/locationpicker/location_picker.h"
#include "support/widget_driver.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(LocationPicker, ValueReadsTheTypedNumberAndKeepsTheLastGoodOne)
{
    shell::forms::LocationPicker picker(nullptr);
    EXPECT_EQ(uidriver::child<QLabel>(&picker, "lblLoc")->text(), "Label Text");
    picker.setProperty("Text", QStringLiteral("Location:"));
    EXPECT_EQ(uidriver::child<QLabel>(&picker, "lblLoc")->text(), "Location:");
    picker.setProperty("Value", 12);
    auto* box = uidriver::child<QLineEdit>(&picker, "txtLoc");
    EXPECT_EQ(box->text(), "12");
    struct Case {
        const char* typed;
        int value;
    };
    // The order matters: "abc" is no number, so the 7 from the case before it stands, whereas a
    // box left empty reads as 0.
    for (const Case& c : {Case{"7", 7}, Case{"abc", 7}, Case{"", 0}, Case{"3", 3}}) {
        SCOPED_TRACE(c.typed);
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(picker.property("Value").toInt(), c.value);
    }
    EXPECT_EQ(picker.property("FinderTable").toString(), "");
    picker.setProperty("FinderTable", QStringLiteral("ICLOCV"));
    EXPECT_EQ(picker.finderTable(), "ICLOCV");
}

}  // namespace
