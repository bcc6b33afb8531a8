/*
 * Drives the item pricing window through key presses and clicks, then checks the grid, the
 * messages shown, the ICPRIC rows and the stored column widths. Typing in the price-list box looks
 * the code up at each key and fills the grid from the database; Save writes the grid back under
 * that code, and a refusal appears as one message. The helpers turn the grid or a stored row into
 * one line of text, so a single comparison covers a whole state. Answers to messages and handlers
 * for modal windows must be set before the click that opens them.
 */
#include "shell/dispatching_shell_test.h"

#include "platform/db/query.h"
#include "platform/settings/registry_value.h"
#include "support/builders/item.h"
#include "support/widget_driver.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"
#include "widgets/grid_layout_store.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;

// The helpers below read and write widths under this key; it has to be the one the window's grid
// uses, or the width test would look at values the window does not touch.
const QString kWidthsKey = widgets::GridLayoutStore::kestrixKey(QStringLiteral("ICPricingCols"));

class PricingWindowTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // R is a list of its own so that typing RET passes through a code that exists, then one
        // that does not (RE), before the full code.
        run("INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('R', 'Retired'), ('RET', 'Retail'), ('WHL', 'Wholesale')");
        testsupport::Item("01-01-01-0001").description("Fan").stockUnit("PCS").insert(connection());
        testsupport::Item("01-01-01-0002").description("Iron").stockUnit("BOX").insert(connection());
        run("INSERT INTO ICPRIC (PriceList, ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt, Promo) "
            "VALUES ('RET', '01-01-01-0001', 12.5, 1, 0, 0, 7, 0, 11.5, 1)");
        logIn(QStringLiteral("ADMIN"));
    }

    static QWidget* shownPricing()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Qt lists hidden top-level windows too, so the visibility check is what makes a
            // closed window count as gone.
            if (window->objectName() == QLatin1String("frmPricing") && window->isVisible())
                return window;
        }
        return nullptr;
    }

    QWidget* openPricing()
    {
        dispatcher_->openModule(QStringLiteral("ICPRICN"));
        return shownPricing();
    }

    static widgets::DataGrid* grid(QWidget* window) { return uidriver::child<widgets::DataGrid>(window, "grdDetail"); }

    // The grid's rows, a row's cells joined by spaces, rows by "|".
    static QString shown(QWidget* window)
    {
        widgets::DataGrid* cells = grid(window);
        QStringList rows;
        for (int row = 0; row < cells->model()->rowCount(); ++row) {
            QStringList values;
            // The six columns are item, description, unit, price, promotional rate and discount;
            // the tests address the price as column 3 and the discount as column 5.
            for (int col = 0; col < 6; ++col)
                values << widgets::cellText(cells->value(row, col));
            rows << values.join(' ');
        }
        return rows.join('|');
    }

    // Types the code into the price-list box key by key, over what it held.
    static void typeCode(QWidget* window, const QString& code)
    {
        auto* box = uidriver::child<QLineEdit>(window, "txtPriceList");
        box->setFocus();
        // Selecting the old text makes the first key replace it. Separate key clicks matter,
        // because each one looks up the code typed so far.
        box->selectAll();
        QTest::keyClicks(box, code);
    }

    // A width that was not stored comes back as an empty text, which is how the width test tells
    // that a column has no value.
    static QString storedWidth(int col)
    {
        platform::RegistryValue width;
        width.setKeyPath(kWidthsKey);
        width.setValueName(QStringLiteral("Col%1").arg(col));
        return width.value();
    }

    static void storeWidth(int col, const QString& text)
    {
        platform::RegistryValue width;
        width.setKeyPath(kWidthsKey);
        width.setValueName(QStringLiteral("Col%1").arg(col));
        width.setValue(text);
        width.save();
    }

    QString storedRow(const QString& list, const QString& item)
    {
        db::Query row(connection(), "SELECT Price, Promo, Disc, BaseAmt, CommDistrb, FED FROM ICPRIC WHERE PriceList = ? AND ItemID = ?");
        row.exec({list, item});
        // A missing row gives "none", so it cannot be mistaken for a row of zeros.
        if (!row.next())
            return QStringLiteral("none");
        QStringList values;
        for (const char* column : {"Price", "Promo", "Disc", "BaseAmt", "CommDistrb", "FED"})
            values << row.decimal(QLatin1String(column)).toPlainString();
        return values.join(' ');
    }

    QStringList messages() const { return environment_->prompts().messages(); }
};

TEST_P(PricingWindowTest, TypedPricesAreSavedExactlyAndShownAgain)
{
    QWidget* window = openPricing();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_EQ(window->windowTitle(), "Items Pricing");
    EXPECT_EQ(shown(window), "");

    // Every key looks the code up: "R" and "RE" load or clear, "RET" loads.
    typeCode(window, "RE");
    EXPECT_EQ(uidriver::text(window, "txtPriceListName"), "");
    EXPECT_EQ(shown(window), "01-01-01-0001 Fan PCS 0 0 0|01-01-01-0002 Iron BOX 0 0 0");
    // typeCode would select and replace the text, so the last letter goes to the focused widget;
    // this also shows that the lookups left the focus in the box.
    QTest::keyClicks(QApplication::focusWidget(), "T");
    EXPECT_EQ(uidriver::text(window, "txtPriceListName"), "Retail");
    EXPECT_EQ(shown(window), "01-01-01-0001 Fan PCS 12.5 1 0|01-01-01-0002 Iron BOX 0 0 0");

    // Tab runs through the editable cells and wraps to the next row.
    ASSERT_TRUE(uidriver::typeInCell(grid(window), 0, 3, "3.33"));
    for (const char* cell : {"0.12", "0.1", "10"}) {
        uidriver::press(Qt::Key_Tab);
        uidriver::type(QLatin1String(cell));
    }
    EXPECT_EQ(grid(window)->currentRow(), 1);
    EXPECT_EQ(grid(window)->currentColumn(), 3);
    // The list holds the items of the master: no row is added below them.
    uidriver::press(Qt::Key_Down);
    EXPECT_EQ(grid(window)->model()->rowCount(), 2);
    uidriver::click(uidriver::child<QPushButton>(window, "cmdSave"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), uidriver::child<QLineEdit>(window, "txtPriceList"));
    EXPECT_TRUE(uidriver::child<QPushButton>(window, "cmdSave")->isEnabled());
    // The commission stays and takes its part of the base amount:
    // (3.33 - 1) less 0.1% is 2.32767, at two places.
    EXPECT_EQ(storedRow("RET", "01-01-01-0001"), "3.33 0.12 0.1 2.33 1 7");
    // Iron had no price row, so this one is inserted with commission and FED at 0, and its base
    // amount is the full price of 10.
    EXPECT_EQ(storedRow("RET", "01-01-01-0002"), "10 0 0 10 0 0");
    EXPECT_EQ(value("SELECT SysDate FROM ICPRIC WHERE ItemID = '01-01-01-0002'").toString(),
              QDate::currentDate().toString("yyyyMMdd"));

    // WHL has no stored prices, so the zeros show a fresh load; going back to RET then reads the
    // saved values from the database instead of finding them still in the grid.
    typeCode(window, "WHL");
    EXPECT_EQ(shown(window), "01-01-01-0001 Fan PCS 0 0 0|01-01-01-0002 Iron BOX 0 0 0");
    typeCode(window, "RET");
    EXPECT_EQ(shown(window), "01-01-01-0001 Fan PCS 3.33 0.12 0.1|01-01-01-0002 Iron BOX 10 0 0");
}

TEST_P(PricingWindowTest, RefusedSavesWriteNothingAndSayWhy)
{
    QWidget* window = openPricing();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));
    typeCode(window, "RET");
    struct Case {
        const char* code;
        const char* cell;
        const char* message;
    };
    const std::vector<Case> cases{
        {"RET", "a lot", "The discount of item 01-01-01-0002, \"a lot\", is not a number."},
        {"RET", "1e12", "The discount of item 01-01-01-0002 is out of range."},
        // A code not in the lists keeps the grid, which is not its prices.
        {"ZZZ", "5", "The prices shown are those of price list RET: load ZZZ before saving it."},
        {"WH", "5", "The prices shown are those of price list RET: load WH before saving it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.cell);
        // Loading RET afresh drops the bad cell of the case before.
        typeCode(window, "RET");
        ASSERT_TRUE(uidriver::typeInCell(grid(window), 1, 5, QLatin1String(c.cell)));
        // Retyping RET here would load the grid again and lose the cell just typed.
        if (QLatin1String(c.code) != QLatin1String("RET"))
            typeCode(window, QLatin1String(c.code));
        environment_->prompts().answer(MessageAnswer::Ok);
        const auto shownBefore = messages().size();
        uidriver::click(uidriver::child<QPushButton>(window, "cmdSave"));
        ASSERT_EQ(messages().size(), shownBefore + 1);
        EXPECT_EQ(messages().back(), c.message);
        EXPECT_EQ(environment_->prompts().calls().back().title, "Save Error");
        EXPECT_EQ(environment_->prompts().calls().back().icon, platform::MessageIcon::Critical);
        EXPECT_TRUE(uidriver::child<QPushButton>(window, "cmdSave")->isEnabled());
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICPRIC").toInt(), 1);
    EXPECT_EQ(storedRow("RET", "01-01-01-0001"), "12.5 1 0 11.5 1 7");
}

TEST_P(PricingWindowTest, CancelledLookupReloadsAndHistoryFillsOnlyZeroPrices)
{
    run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Rate, PromoRate, Disc, DocDate) VALUES "
        "(4, 1, '01-01-01-0002', 0.12, 0, 3.33, ?), (2, 1, '01-01-01-0001', 99, 0, 0, ?)",
        {QDate(2026, 3, 1), QDate(2026, 3, 2)});
    QWidget* window = openPricing();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));
    typeCode(window, "RET");
    // This unsaved 40 is the marker: the cancelled lookup reloads the list, so the price goes back
    // to the stored 12.5.
    ASSERT_TRUE(uidriver::typeInCell(grid(window), 0, 3, "40"));
    QString lookupTitle;
    // The handler is set before the click, because the lookup has to be closed while that click is
    // still being handled.
    uidriver::onNextModal([&lookupTitle](QWidget* lookup) {
        lookupTitle = lookup->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(lookup))
            dialog->reject();
    });
    uidriver::click(uidriver::child<QPushButton>(window, "cmdFindPL"));
    EXPECT_EQ(lookupTitle, "Finder - Price List");
    EXPECT_EQ(shown(window), "01-01-01-0001 Fan PCS 12.5 1 0|01-01-01-0002 Iron BOX 0 0 0");

    uidriver::click(uidriver::child<QPushButton>(window, "cmdUpdate"));
    EXPECT_EQ(shown(window), "01-01-01-0001 Fan PCS 12.5 1 0|01-01-01-0002 Iron BOX 0.12 0 3.33");
    // Update fills the grid alone; nothing reaches the table until Save.
    EXPECT_EQ(storedRow("RET", "01-01-01-0002"), "none");
}

TEST_P(PricingWindowTest, ColumnWidthsAreKeptPerUserUnderTheGridKey)
{
    // Widths are whole pixels, 15 twips each.
    storeWidth(0, "1260");
    // A width of 0 and one that is not a number are replaced by 1000, as are columns 3 to 5, which
    // have nothing stored.
    storeWidth(1, "0");
    storeWidth(2, "wide");
    QWidget* window = openPricing();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));
    widgets::DataGrid* cells = grid(window);
    EXPECT_EQ(cells->columnWidthTwips(0), 1260);
    // 1000 twips are 66.67 pixels, so reading back exactly 1000 means that the grid keeps the
    // width it was given and not one rounded to pixels.
    for (int col = 1; col < 6; ++col)
        EXPECT_EQ(cells->columnWidthTwips(col), 1000) << col;

    cells->setColumnWidthTwips(3, 1800);
    uidriver::click(uidriver::child<QPushButton>(window, "cmdClose"));
    // Closing need not be finished when the click returns, so the widths are read once the window
    // is gone.
    ASSERT_TRUE(uidriver::waitUntil([&] { return shownPricing() == nullptr; }, "the window to close"));
    EXPECT_EQ(storedWidth(0), "1260");
    EXPECT_EQ(storedWidth(1), "1000");  // not dragged: stored as given
    EXPECT_EQ(storedWidth(3), "1800");
    EXPECT_EQ(storedWidth(6), "");

    window = openPricing();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(grid(window)->columnWidthTwips(3), 1800);
}

KESTRIX_BOTH_BACKENDS(PricingWindowTest);

}  // namespace
