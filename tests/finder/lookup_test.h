/*
 * Gives lookup tests a small, known Items table and a way to work the finder dialog through its
 * controls as a user would. A test builds a request against the fixture's connection, opens the
 * dialog with it, sets filter rows and joins by control name, searches, and reads a column of the
 * model back as text. The five rows are shared by the tests, so expected results depend on their
 * exact values.
 */
#pragma once

#include "finder/finder_dialog.h"
#include "finder/finder_model.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "support/settings_database_test.h"
#include "support/widget_driver.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

// The shared settings and company fixture with an item table, and helpers
// that drive the lookup dialog.
class LookupTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so this one
        // has to stop by itself before it uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString text = connection().dialect().caseInsensitiveText();
        // The single arg() call fills each %1, giving Code, Name and Vendor the same
        // case-insensitive type.
        db::execute(connection(), QStringLiteral("CREATE TABLE Items (ItemID INTEGER PRIMARY KEY, Code %1,"
                                                 " Name %1, Price NUMERIC(19,4), Received DATE, Vendor %1)")
                                      .arg(text));
        db::Query insert(connection(), QStringLiteral("INSERT INTO Items (ItemID, Code, Name, Price, Received, Vendor)"
                                                      " VALUES (?, ?, ?, ?, ?, ?)"));
        // The rows differ in letter case, share dates, and include an apostrophe, a null vendor
        // and a null date. Row 5 has "Ab Foods" as vendor but "EF-10" as code, so a search for
        // "ab" in the wrong column shows up.
        insert.exec({1, "AB-100", "Apple Box", *core::Decimal::parse("12.5"), QDate(2024, 3, 5), "O'Brien"});
        insert.exec({2, "AB-200", "apple crate", *core::Decimal::parse("30"), QDate(2024, 3, 6), db::Value()});
        insert.exec({3, "CD-100", "Carrot Drum", *core::Decimal::parse("7.25"), db::Value(), "Smith"});
        insert.exec({4, "cd-300", "Cabbage Abacus", *core::Decimal::parse("100"), QDate(2024, 3, 5), "Smithers"});
        insert.exec({5, "EF-10", "Figs", *core::Decimal::parse("0.5"), QDate(2023, 12, 31), "Ab Foods"});
    }

    finder::FinderRequest request(const QString& dataMember) const
    {
        finder::FinderRequest request;
        request.connectionString = connectionString();
        request.dataMember = dataMember;
        return request;
    }

    std::unique_ptr<finder::FinderDialog> open(const finder::FinderRequest& request)
    {
        auto dialog = std::make_unique<finder::FinderDialog>(request);
        // EXPECT is used because ASSERT can't return from a function with a result. A dialog that
        // failed to load is therefore still handed to the test.
        EXPECT_TRUE(dialog->load()) << prompts().messages().join(" | ").toStdString();
        return dialog;
    }

    static QComboBox* combo(finder::FinderDialog& dialog, const QString& name)
    {
        return uidriver::child<QComboBox>(&dialog, name);
    }

    // Sets filter row 1, 2 or 3 to search `field` with `kind` for `text`.
    static void setRow(finder::FinderDialog& dialog, int row, const QString& field, finder::MatchKind kind,
                       const QString& text)
    {
        // Row 1 controls carry no number: row 1 is "cboFilterby", row 2 is "cboFilterby2".
        const QString suffix = row == 1 ? QString() : QString::number(row);
        QComboBox* fields = combo(dialog, "cboFilterby" + suffix);
        fields->setCurrentIndex(fields->findText(field, Qt::MatchFixedString));
        // An unknown field gives index -1. The ASSERT then leaves this helper but not the calling
        // test, which goes on with the row half set.
        ASSERT_GE(fields->currentIndex(), 0) << field.toStdString();
        // The cast relies on the combo listing its entries in the order of the MatchKind values.
        combo(dialog, "cboFilterType" + suffix)->setCurrentIndex(int(kind));
        uidriver::type(&dialog, "txtFilter" + suffix, text);
    }

    // Chooses "None" (0), "And Find By" (1) or "Or Find By" (2) before row 2 or 3.
    static void join(finder::FinderDialog& dialog, int row, int choice)
    {
        // Joiners are numbered by the gap they fill: row 2 uses cboAnd1 and row 3 uses cboAnd2.
        QComboBox* joiner = combo(dialog, QStringLiteral("cboAnd%1").arg(row - 1));
        joiner->setCurrentIndex(choice);
        // Qt emits activated for user choices and not for setCurrentIndex, so the signal is sent
        // by hand to reach code that listens for it.
        emit joiner->activated(choice);
    }

    static QStringList column(const finder::FinderDialog& dialog, const QString& field)
    {
        const finder::FinderModel& model = dialog.model();
        int index = -1;
        for (int i = 0; i < model.fieldNames().size(); ++i)
            if (model.fieldNames()[i].compare(field, Qt::CaseInsensitive) == 0)
                index = i;
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.text(row, index);
        return texts;
    }
};
