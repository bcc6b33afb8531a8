/*
 * Sets up the company that the sale screen tests share and gives them the means to open the screen
 * and work its lookups. `SetUp` writes the locations, types, accounts, tax class and item;
 * `openSale` then hosts a screen on that connection. A test that changes the set-up or stored
 * widths does so before it calls `openSale`, so the screen opens on the changed values.
 * `selectInFinder` and `setWidth` serve the lookup and column width tests.
 */
#pragma once

#include "pos/pos_database_test.h"
#include "pos/screen_keys.h"
#include "sale_line_builder.h"

#include "finder/finder_dialog.h"
#include "finder/finder_model.h"
#include "platform/settings/registry_value.h"
#include "pos/sales/sale_entry_screen.h"
#include "pos/sales/sale_grid_columns.h"
#include "pos/setup/customer_screen.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QLocale>
#include <QTimer>

#include <functional>
#include <tuple>
#include <utility>
#include <optional>
#include <vector>

inline const QString kScreenTea = QStringLiteral("01-01-01-0001");

// A company with two locations, a credit and a hire type at location 3 and
// a taxed item in packs and cartons, on which the sale screen opens hosted.
class SaleEntryScreenTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        // The base set-up may have skipped or failed, and the inserts need its connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The 1 % withholding comes on top of the item's tax while its box is ticked, so a line
        // shows 18 % unless a test unticks it.
        testsupport::InventoryOptions().costingMethod(2).currentLocId(0).withholdingPercent(1).insert(connection());
        insertLocation(3, "Gulberg");
        insertLocation(4, "Model Town");
        insertTransactionType("WSCR", "Whole sale credit", 1);
        insertTransactionType("HIRE", "Hire purchase", 0);
        insertAccount("20-100-0001", true, false, "Credit customers");
        insertAccount("20-100-0003", true, false, "Hire customers");
        insertAccount("20-200-0001", true, false, "Hire debtors");
        // Collection types exist at location 3 alone. Location 4 has none, which the test that
        // moves a sale there relies on.
        insertCollectionType(collectionType(3, "WSCR", "20-100-0001"));
        insertCollectionType(collectionType(3, "HIRE", "20-100-0003", "20-200-0001"));
        run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer) VALUES ('A', 'Sales', 17)");
        // Stocked in packs, with a carton of 12 packs as the one other unit; tax class A brings
        // the 17 % inserted above.
        testsupport::Item(kScreenTea).description("Green Tea").stockUnit("Pack").taxClass("A").barcode("8964000123457")
            .unit("Carton", 12).insert(connection());
    }

    // `prepare` gets the screen while it is being opened, for actions that must be in place from
    // the start. The result is null when the hosted control isn't a sale screen, so callers assert
    // it before use.
    pos::SaleEntryScreen* openSale(bool allowEdit, const QString& user = "ADMIN",
                                   const std::function<void(pos::SaleEntryScreen&)>& prepare = {})
    {
        return qobject_cast<pos::SaleEntryScreen*>(testsupport::openHostedScreen(
            host_, "QvPSENT.ctlPSENTRY", "Point of Sale Entry", connection(),
            {{"User", user}, {"AllowEdit", allowEdit}},
            [&](widgets::ModuleControl& control) {
                if (prepare)
                    prepare(static_cast<pos::SaleEntryScreen&>(control));
            }));
    }


    // -1 rows and an empty caption mean that no lookup was seen, as distinct from one that opened
    // empty.
    struct FinderSeen {
        QString caption;
        int rows = -1;
    };

    // Runs what opens a lookup and selects the row the lookup opened on.
    static FinderSeen selectInFinder(const std::function<void()>& opening)
    {
        FinderSeen seen;
        // Queued before `opening` runs, because a modal lookup holds that call until it closes;
        // the timer fires inside the lookup's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<finder::FinderDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen.caption = dialog->windowTitle();
            seen.rows = dialog->model().rowCount();
            uidriver::click(dialog, "cmdSelect");
        });
        opening();
        return seen;
    }

    // Stores a width as text, just as given, so a test can also store one that isn't a plain
    // number.
    static void setWidth(const QString& grid, const QString& value, const QString& text)
    {
        platform::RegistryValue width;
        width.setKeyPath(widgets::GridLayoutStore::kestrixKey(grid));
        width.setValueName(value);
        width.setValue(text);
        width.save();
    }
};
