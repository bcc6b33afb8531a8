#include "demo_program.h"

#include "database/debtor_balance.h"
#include "demo/demo_accounts.h"
#include "demo/demo_inventory_options.h"
#include "finder/finder_dialog.h"
#include "finder/finder_model.h"
#include "inventory/receipts/receipt_grid.h"
#include "platform/db/connection.h"
#include "pos/sales/sale_grid_columns.h"
#include "shell/main_window.h"
#include "support/widget_driver.h"
#include "widgets/code_edit.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace {

using finder::FinderModel;

// A message box the day expects, answered Ok, and its title.
struct ExpectedBox {
    QString text;
    QString title;
};

// A new user's day in the demo company, through the program's menu keys,
// its screens and its dialogs, typed as a person types.
class NewUserDayTest : public demo_test::DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        connection().open();
        // A modal window nobody answers would hang the day: it fails the test, named.
        QObject::connect(&modalWatch_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != watchedModal_) {
                watchedModal_ = modal;
                modalSince_.restart();
            } else if (modal && modalSince_.elapsed() > 10000) {
                ADD_FAILURE() << "nobody answers the modal window " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
        modalWatch_.start(100);
    }

    void TearDown() override
    {
        modalWatch_.stop();
        EXPECT_EQ(prompts_.unexpected().join(u'\n').toStdString(), "");
        DemoProgramTest::TearDown();
    }

    int count(const QString& sql, const std::vector<db::Value>& values = {}) { return value(sql, values).toInt(); }
    // An amount the database holds, to two places ("none" when it holds no number).
    std::string amount(const QString& sql, const std::vector<db::Value>& values = {})
    {
        const auto read = core::Decimal::parse(value(sql, values).toString());
        return read ? read->toString(2).toStdString() : "none";
    }

    // Opens a menu item by its key through the dispatcher; the control of the window it opened.
    widgets::ModuleControl* openMenuItem(const QString& key)
    {
        const QList<QWidget*> before = visibleWindows();
        window_->openModule(key);
        for (QWidget* window : visibleWindows()) {
            if (before.contains(window))
                continue;
            if (widgets::ModuleControl* control = demo_test::controlOf(window)) {
                EXPECT_TRUE(uidriver::waitUntil([control] { return control->isSetUp(); }, "the screen's set-up"));
                return control;
            }
        }
        ADD_FAILURE() << key.toStdString() << " opens no screen";
        return nullptr;
    }

    // Runs an action of the user and checks the message boxes it shows: the
    // expected ones in order, and no other.
    void saying(const std::vector<ExpectedBox>& boxes, const std::function<void()>& action, const char* what)
    {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            prompts_.answer(platform::MessageAnswer::Ok);
        const qsizetype before = prompts_.calls().size();
        action();
        QStringList expected;
        QStringList said;
        for (const ExpectedBox& box : boxes)
            expected << box.title + u':' + box.text;
        for (const platform::PromptCall& call : prompts_.calls().mid(before))
            said << call.title + u':' + call.text;
        EXPECT_EQ(said.join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << what;
    }
    void silently(const std::function<void()>& action, const char* what) { saying({}, action, what); }

    template <class W>
    static W* named(QWidget* screen, const char* name)
    {
        return uidriver::child<W>(screen, QString::fromLatin1(name));
    }

    // Clicks into a box, selects what it holds, types the text over it key
    // by key and leaves it by Tab.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        uidriver::click(box);
        ASSERT_TRUE(uidriver::waitUntil([box] { return box->hasFocus(); }, "the box's focus"))
            << box->objectName().toStdString();
        uidriver::press(Qt::Key_Home);
        uidriver::press(Qt::Key_End, Qt::ShiftModifier);
        uidriver::type(text);
        uidriver::press(Qt::Key_Tab);
    }

    // Clicks a cell of a grid, as a person picks where to type.
    static void clickCell(widgets::DataGrid* grid, int row, int col)
    {
        ASSERT_NE(grid, nullptr);
        grid->scrollTo(grid->model()->index(row, col));
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        uidriver::click(grid->viewport(), Qt::LeftButton, cell.center());
        ASSERT_TRUE(uidriver::waitUntil([&] { return grid->currentRow() == row && grid->currentColumn() == col; },
                                        "the clicked cell to be current"));
    }

    // Types a line into the grid's new row, cell by cell (the cells not
    // named keep what the grid filled in), and leaves the row by Down.
    static void typeLine(widgets::DataGrid* grid, int firstCol, const std::vector<std::pair<int, QString>>& cells)
    {
        const int row = grid->model()->rowCount() - 1;
        clickCell(grid, row, firstCol);
        for (const auto& [col, text] : cells) {
            if (grid->currentColumn() != col)
                clickCell(grid, row, col);
            uidriver::type(text);
            uidriver::press(Qt::Key_Tab);
        }
        uidriver::press(Qt::Key_Down);
        ASSERT_TRUE(uidriver::waitUntil([grid] { return !grid->isRowDirty(); }, "the line to be kept"));
    }

    // Picks an entry of a list box as a person does: a click opens its list,
    // the arrow keys go to the entry and Return takes it.
    static void choose(QComboBox* box, int entry)
    {
        ASSERT_NE(box, nullptr);
        ASSERT_GE(entry, 0);
        uidriver::click(box);
        ASSERT_TRUE(uidriver::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, "the open list"));
        for (int i = box->currentIndex(); i < entry; ++i)
            uidriver::press(Qt::Key_Down);
        for (int i = box->currentIndex(); i > entry; --i)
            uidriver::press(Qt::Key_Up);
        uidriver::press(Qt::Key_Return);
        EXPECT_EQ(box->currentIndex(), entry) << box->objectName().toStdString();
    }

    // Clicks a lookup button and, in the Finder that opens, finds by the name
    // containing the text and selects the row that shows it.
    void pickInFinder(QWidget* button, const QString& caption, const QString& text, const QStringList& alsoShown = {})
    {
        ASSERT_NE(button, nullptr);
        QString seenCaption;
        bool picked = false;
        uidriver::onNextModal([&](QWidget* modal) {
            auto* finder = qobject_cast<finder::FinderDialog*>(modal);
            if (!finder) {
                modal->close();
                return;
            }
            seenCaption = finder->windowTitle();
            // Finds by the name, contained anywhere in it.
            auto* field = named<QComboBox>(finder, "cboFilterby");
            choose(field, field->findText("Name", Qt::MatchContains));
            auto* type = named<QComboBox>(finder, "cboFilterType");
            choose(type, type->findText("Contains"));
            auto* filter = named<QLineEdit>(finder, "txtFilter");
            if (filter) {
                uidriver::click(filter);
                uidriver::type(text);
                uidriver::click(named<QPushButton>(finder, "cmdFind"));
            }
            // The first row showing the text, and each of the other values in a cell of its own.
            const auto row = [&]() -> int {
                const FinderModel& rows = finder->model();
                for (int r = 0; r < rows.rowCount(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < rows.columnCount(); ++c)
                        cells << rows.text(r, c);
                    const bool shows = std::any_of(cells.begin(), cells.end(), [&](const QString& cell) {
                        return cell.contains(text, Qt::CaseInsensitive);
                    });
                    if (shows && std::all_of(alsoShown.begin(), alsoShown.end(),
                                             [&](const QString& value) { return cells.contains(value); }))
                        return r;
                }
                return -1;
            };
            if (!uidriver::waitUntil([&] { return row() >= 0; }, "the row in the Finder")) {
                uidriver::click(named<QPushButton>(finder, "cmdCancel"));
                return;
            }
            auto* list = named<QTableView>(finder, "lstFinder");
            const QModelIndex index = list->model()->index(row(), 0);
            list->scrollTo(index);
            uidriver::click(list->viewport(), Qt::LeftButton, list->visualRect(index).center());
            picked = true;
            uidriver::click(named<QPushButton>(finder, "cmdSelect"));
        });
        uidriver::click(button);
        EXPECT_EQ(seenCaption, caption);
        EXPECT_TRUE(picked) << text.toStdString() << " in " << caption.toStdString();
    }

    // In the open payment dialog: a cash line of the amount (none when
    // empty), the cash handed over, and Save.
    // `least`, when given, is the minimum the dialog must ask for.
    void payInDialog(const QString& cash, const QString& least = {})
    {
        uidriver::onNextModal([this, cash, least](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "frmRec");
            if (!least.isEmpty())
                EXPECT_EQ(named<QLineEdit>(dialog, "txtReceivable")->text().remove(u','), least);
            if (!cash.isEmpty()) {
                typeLine(named<widgets::DataGrid>(dialog, "grdPaym"), 0, {{0, "1"}, {4, cash}});
                typeInto(named<QLineEdit>(dialog, "txtCashRcvd"), cash);
            }
            uidriver::click(named<QPushButton>(dialog, "cmdSave"));
        });
    }

    // A line of a sale: the item, the quantity and the rate typed.
    struct SoldItem {
        QString item;
        QString qty;
        QString rate;
    };
    // The hire terms typed on the sale's instalment tab.
    struct HireTerms {
        QString advance;
        QString hireCharges;
        QString instalments;
    };
    // What the customer pays at the sale: nothing, the bill, the hire's advance.
    enum class Pays { Nothing, Bill, Advance };

    // A sale typed into the sale screen and saved through its payment
    // dialog; the sale's number as the screen showed it.
    int sell(widgets::ModuleControl* screen, const QString& type, const QString& customer,
             const std::vector<SoldItem>& items, Pays pays, const std::optional<HireTerms>& hire = std::nullopt)
    {
        const int docNo = named<QLineEdit>(screen, "txtDocNo")->text().toInt();
        silently([&] { typeInto(named<QLineEdit>(screen, "txtTypeID"), type); }, "the sale's type");
        // A cash sale names no customer: its box is closed.
        auto* customerBox = named<QLineEdit>(screen, "txtCustID");
        EXPECT_EQ(customerBox->isEnabled(), !customer.isEmpty());
        if (customer.isEmpty()) {
            EXPECT_EQ(customerBox->text(), "0");
        } else {
            silently(
                [&] {
                    pickInFinder(named<QPushButton>(screen, "cmdFindCust"), "Finder - Customers", customer);
                    uidriver::press(Qt::Key_Tab);
                },
                "the customer's lookup");
            EXPECT_EQ(named<QLineEdit>(screen, "txtCustName")->text(), customer);
        }
        auto* grid = named<widgets::DataGrid>(screen, "grdDetail");
        silently(
            [&] {
                for (const SoldItem& line : items)
                    typeLine(grid, pos::ColItemCode,
                             {{pos::ColItemCode, line.item}, {pos::ColQty, line.qty}, {pos::ColRate, line.rate}});
            },
            "the sale's lines");
        if (hire) {
            auto* tabs = named<QTabWidget>(screen, "SSTab1");
            uidriver::click(tabs->tabBar(), Qt::LeftButton, tabs->tabBar()->tabRect(1).center());
            EXPECT_EQ(tabs->currentIndex(), 1);
            silently(
                [&] {
                    typeInto(named<QLineEdit>(screen, "txtAdvance"), hire->advance);
                    typeInto(named<QLineEdit>(screen, "txtHireCharges"), hire->hireCharges);
                    typeInto(named<QLineEdit>(screen, "txtInsNos"), hire->instalments);
                    uidriver::click(named<QPushButton>(screen, "cmdCreate"));
                },
                "the hire terms");
            EXPECT_EQ(named<widgets::DataGrid>(screen, "grdInst")->model()->rowCount(), hire->instalments.toInt());
        }
        const QString bill = named<QLineEdit>(screen, "txtBillAmt")->text().remove(u',');
        const QString cash = pays == Pays::Bill ? bill : pays == Pays::Advance ? hire->advance : QString();
        const QString receipt =
            cash.isEmpty() ? QString()
                           : QStringLiteral("Payment Receipt No. %1")
                                 .arg(count("SELECT COALESCE(MAX(RecID), 0) + 1 FROM PSPYRECH WHERE LocID = ?", {shop()}));
        // A cash sale is paid in full, a credit sale may be left unpaid.
        payInDialog(cash, pays == Pays::Bill ? bill : pays == Pays::Nothing ? QStringLiteral("0.00") : QString());
        saying({{QStringLiteral("Document No. %1 has successfully saved.\r%2").arg(docNo).arg(receipt), "Save"}},
               [&] { uidriver::click(named<QPushButton>(screen, "cmdSave")); }, "the sale's save");
        // The payment dialog has no owner window: the user clicks the sale's window again.
        EXPECT_TRUE(uidriver::showActive(*screen->window()));
        return docNo;
    }

    // A payment of a customer at the shop, typed into the payment receipt
    // screen and saved, the customer picked in the Finder by his name (and
    // the other values his row shows); its receipt number.
    int takePayment(const QString& type, const QString& customer, int customerId, const QString& cash,
                    const QStringList& alsoShown = {})
    {
        widgets::ModuleControl* screen = openMenuItem("PSPYRec");
        if (!screen)
            return 0;
        const int recId = named<QLineEdit>(screen, "txtRecID")->text().toInt();
        EXPECT_NE(recId, 0);
        silently(
            [&] {
                typeInto(named<QLineEdit>(screen, "txtCustLocID"), QString::number(shop()));
                typeInto(named<QLineEdit>(screen, "txtTypeID"), type);
                pickInFinder(named<QPushButton>(screen, "cmdFindCust"), "Finder - Customers", customer, alsoShown);
                uidriver::press(Qt::Key_Tab);
            },
            "the payment's customer");
        EXPECT_EQ(named<QLineEdit>(screen, "txtCustID")->text(), QString::number(customerId));
        silently([&] { typeLine(named<widgets::DataGrid>(screen, "grdPaym"), 0, {{0, "1"}, {4, cash}}); },
                 "the payment's line");
        EXPECT_EQ(named<QLineEdit>(screen, "txtRec")->text(), core::Decimal::parse(cash)->format(2));
        silently([&] { uidriver::click(named<QPushButton>(screen, "cmdSave")); }, "the payment's save");
        EXPECT_EQ(count("SELECT CustID FROM PSPYRECH WHERE LocID = ? AND RecID = ?", {shop(), recId}), customerId);
        screen->window()->close();
        return recId;
    }

    // The cashier loads each receipt, marks it completed with the cash handed over, and saves.
    void completePayments(const std::vector<std::pair<int, QString>>& receipts)
    {
        widgets::ModuleControl* screen = openMenuItem("PSPYRecE");
        if (!screen)
            return;
        for (const auto& [recId, cash] : receipts) {
            silently([&] { typeInto(named<QLineEdit>(screen, "txtRecID"), QString::number(recId)); }, "the receipt's load");
            EXPECT_EQ(named<QLineEdit>(screen, "txtRec")->text(), core::Decimal::parse(cash)->format(2));
            auto* status = named<QComboBox>(screen, "cboStatus");
            silently(
                [&] {
                    choose(status, status->findText("Completed"));
                    typeInto(named<QLineEdit>(screen, "txtCashRcvd"), cash);
                    uidriver::click(named<QPushButton>(screen, "cmdSave"));
                },
                "the cashier's completion");
        }
        screen->window()->close();
    }

    // The texts that follow the first text equal to `marker`.
    static QStringList after(const QStringList& texts, const QString& marker, int n)
    {
        const qsizetype at = texts.indexOf(marker);
        return at < 0 ? QStringList() : texts.mid(at + 1, n);
    }

    // Prints a report dialog with what it shows: its Print button, the preview's texts.
    QStringList printPreview(widgets::ModuleControl* dialog)
    {
        QPushButton* print = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "&Print")
                print = button;
        EXPECT_NE(print, nullptr);
        if (!print)
            return {};
        QStringList texts;
        silently([&] { uidriver::click(print); texts = demo_test::previewedTexts(); }, "the report's print");
        return texts;
    }

    int shop() const { return demo::shopLocation; }

    QTimer modalWatch_;
    QPointer<QWidget> watchedModal_;
    QElapsedTimer modalSince_;
};

TEST_P(NewUserDayTest, ReceivesSellsTakesAPaymentPostsAndReadsTheLedgers)
{
    // The demo company's own customers and vendor, as the user finds them.
    const int vendor = count("SELECT SubAccID FROM GLAMFSL WHERE AccountID = ? AND SubAccName = 'Metro Packaging Ltd'",
                             {demo::vendorsAccount});
    ASSERT_NE(vendor, 0);
    const int receiptsBefore = count("SELECT COUNT(*) FROM ICRECH");

    // 1. A goods receipt of two items at the shop.
    {
        widgets::ModuleControl* screen = openMenuItem("ICRec");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(named<QLineEdit>(screen, "txtLocID")->text(), QString::number(shop()));
        auto* account = named<QLineEdit>(screen, "txtAccountID");
        silently([&] { typeInto(account, QString::fromLatin1(demo::vendorsAccount).remove(u'-')); }, "the vendor account");
        EXPECT_EQ(account->text(), demo::vendorsAccount);
        silently([&] { pickInFinder(named<QPushButton>(screen, "cmdSLFind"), "Finder - Sub Ledgers", "Metro Packaging"); },
                 "the vendor's lookup");
        EXPECT_EQ(named<QLineEdit>(screen, "txtSubAccID")->text(), QString::number(vendor));
        silently([&] { typeInto(named<QLineEdit>(screen, "txtNarration"), "First delivery"); }, "the narration");

        auto* grid = named<widgets::DataGrid>(screen, "grdDetail");
        namespace rc = inventory::receipts;
        silently(
            [&] {
                typeLine(grid, rc::ItemCode, {{rc::ItemCode, "10-01-50-0001"}, {rc::Quantity, "24"}, {rc::Rate, "300"}});
                typeLine(grid, rc::ItemCode, {{rc::ItemCode, "20-01-05-0001"}, {rc::Quantity, "10"}, {rc::Rate, "1500"}});
            },
            "the receipt's lines");
        EXPECT_EQ(named<QLineEdit>(screen, "txtTotalQty")->text(), "34.00");
        EXPECT_EQ(named<QLineEdit>(screen, "txtTotalAmt")->text(), "22,200.00");
        silently([&] { uidriver::click(named<QPushButton>(screen, "cmdSave")); }, "the receipt's save");
        screen->window()->close();
    }
    ASSERT_EQ(count("SELECT COUNT(*) FROM ICRECH"), receiptsBefore + 1);
    const int receiptNo = count("SELECT MAX(DocNo) FROM ICRECH WHERE LocID = ?", {shop()});
    EXPECT_EQ(count("SELECT SubAccID FROM ICRECH WHERE LocID = ? AND DocNo = ?", {shop(), receiptNo}), vendor);
    EXPECT_EQ(value("SELECT AccountID FROM ICRECH WHERE LocID = ? AND DocNo = ?", {shop(), receiptNo}).toString(),
              demo::vendorsAccount);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICRECD WHERE LocID = ? AND DocNo = ?", {shop(), receiptNo}), 2);
    EXPECT_EQ(amount("SELECT SUM(Amount) FROM ICRECD WHERE LocID = ? AND DocNo = ?", {shop(), receiptNo}),
              "22200.00");
    EXPECT_EQ(count("SELECT Posted FROM ICRECH WHERE LocID = ? AND DocNo = ?", {shop(), receiptNo}), 0);

    // 2. A cash, a credit and a hire sale at the shop.
    const int salesBefore = count("SELECT COUNT(*) FROM PSSALEH");
    int cashSale = 0, creditSale = 0, hireSale = 0;
    {
        widgets::ModuleControl* screen = openMenuItem("PSSales");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(named<QLineEdit>(screen, "txtLocID")->text(), QString::number(shop()));
        cashSale = sell(screen, "CASH", {}, {{"10-01-50-0001", "2", "450"}}, Pays::Bill);
        creditSale = sell(screen, "CRED", "Hassan Traders", {{"20-01-05-0001", "2", "1850"}}, Pays::Nothing);
        hireSale = sell(screen, "HIRE", "Imran Siddiqui", {{"20-01-05-0001", "1", "1850"}}, Pays::Advance,
                        HireTerms{"500", "300", "3"});
        screen->window()->close();
    }
    ASSERT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), salesBefore + 3);
    for (const auto& [docNo, type] : {std::pair{cashSale, "CASH"}, {creditSale, "CRED"}, {hireSale, "HIRE"}}) {
        EXPECT_EQ(value("SELECT TypeID FROM PSSALEH WHERE LocID = ? AND DocNo = ?", {shop(), docNo}).toString(), type);
        EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALED WHERE LocID = ? AND DocNo = ?", {shop(), docNo}), 1) << type;
        EXPECT_EQ(count("SELECT CustID FROM PSSALEH WHERE LocID = ? AND DocNo = ?", {shop(), docNo}) != 0,
                  docNo != cashSale)
            << type;
    }
    // 900 and the sales tax with the withholding on top.
    EXPECT_EQ(amount("SELECT totamt FROM PSSALEH WHERE LocID = ? AND DocNo = ?", {shop(), cashSale}), "1084.50");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSPYRECH WHERE LocID = ? AND DocNo = ?", {shop(), creditSale}), 0);
    EXPECT_EQ(amount("SELECT TotalAmt FROM PSPYRECH WHERE LocID = ? AND DocNo = ?", {shop(), cashSale}),
              "1084.50");
    EXPECT_EQ(amount("SELECT TotalAmt FROM PSPYRECH WHERE LocID = ? AND DocNo = ?", {shop(), hireSale}),
              "500.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSINSTLD WHERE LocID = ? AND DocID = ?", {shop(), hireSale}), 3);
    EXPECT_EQ(amount("SELECT HireAmt FROM PSINSTLH WHERE LocID = ? AND DocNo = ?", {shop(), hireSale}),
              "300.00");
    // The instalments add up to the bill (1,850.00 and its tax) less the advance plus the hire charges.
    EXPECT_EQ(amount("SELECT SUM(InsAmt) FROM PSINSTLD WHERE LocID = ? AND DocID = ?", {shop(), hireSale}), "2029.25");
    EXPECT_EQ(amount("SELECT SUM(hcAmt) FROM PSINSTLD WHERE LocID = ? AND DocID = ?", {shop(), hireSale}), "300.00");

    // 3. The credit and the hire customer pay part of their debts; the cashier completes the receipts.
    const auto customerOf = [&](int docNo) {
        return count("SELECT CustID FROM PSSALEH WHERE LocID = ? AND DocNo = ?", {shop(), docNo});
    };
    const int creditPayment = takePayment("CRED", "Hassan Traders", customerOf(creditSale), "1000");
    // The hire customers' list holds those of every location: he is the one of the shop.
    const int hirePayment =
        takePayment("HIRE", "Imran Siddiqui", customerOf(hireSale), "700", {QString::number(shop()), "HIRE"});
    completePayments({{creditPayment, "1000"}, {hirePayment, "700"}});
    for (const auto& [recId, paid] : {std::pair{creditPayment, "1000.00"}, {hirePayment, "700.00"}}) {
        EXPECT_EQ(amount("SELECT TotalAmt FROM PSPYRECH WHERE LocID = ? AND RecID = ?", {shop(), recId}), paid);
        EXPECT_EQ(count("SELECT Status FROM PSPYRECH WHERE LocID = ? AND RecID = ?", {shop(), recId}), 1) << recId;
    }
    // The hire customer's payment is split into principal and hire charges.
    const auto hireShare = [&](const char* column) {
        return *core::Decimal::parse(
            value(QStringLiteral("SELECT %1 FROM PSPYRECH WHERE LocID = ? AND RecID = ?").arg(column), {shop(), hirePayment})
                .toString());
    };
    const core::Decimal principalPaid = hireShare("PrAmt");
    const core::Decimal chargesPaid = hireShare("RtAmt");
    EXPECT_EQ((principalPaid + chargesPaid).toString(2), "700.00");
    EXPECT_GT(chargesPaid, core::Decimal(0));
    // The demo's write-off and transfer took their parts off his debt as well.
    const auto adjusted = [&](const char* part) {
        return core::Decimal::leading(
                   value(QStringLiteral("SELECT SUM(CASE WHEN TransType = 2 THEN %1Amt2 ELSE %1Amt1 END) FROM PSADJ"
                                        " WHERE LocID = ? AND ((TransType < 2 AND CustID1 = ?) OR (TransType = 2 AND CustID2 = ?))")
                             .arg(part),
                         {shop(), customerOf(hireSale), customerOf(hireSale)})
                       .toString())
            .round(2);
    };
    const core::Decimal principalAdjusted = adjusted("Pr");
    const core::Decimal chargesAdjusted = adjusted("Rt");

    // 4. Posting to accounts leaves no document unposted.
    {
        widgets::ModuleControl* screen = openMenuItem("ICDayEnd");
        ASSERT_NE(screen, nullptr);
        auto* process = named<QPushButton>(screen, "cmdProcess");
        silently([&] { uidriver::click(process); }, "the posting run");
        ASSERT_TRUE(uidriver::waitUntil([process] { return process->isEnabled(); }, "the posting run's end"));
        screen->window()->close();
    }
    for (const char* sql : {"SELECT COUNT(*) FROM ICRECH WHERE Posted = 0", "SELECT COUNT(*) FROM PSSALEH WHERE Posted = 0",
                            "SELECT COUNT(*) FROM PSPYRECH WHERE Posted = 0 AND TotalAmt <> 0"})
        EXPECT_EQ(count(QLatin1String(sql)), 0) << sql;
    const auto voucherOf = [&](const char* table, const char* key, int number) {
        return value(QStringLiteral("SELECT LinkDetID FROM %1 WHERE LocID = ? AND %2 = ?").arg(table, key),
                     {shop(), number})
            .toLongLong();
    };
    std::vector<qint64> vouchers{voucherOf("ICRECH", "DocNo", receiptNo), voucherOf("PSSALEH", "DocNo", cashSale),
                                 voucherOf("PSSALEH", "DocNo", creditSale), voucherOf("PSSALEH", "DocNo", hireSale),
                                 voucherOf("PSPYRECH", "RecID", creditPayment),
                                 voucherOf("PSPYRECH", "RecID", hirePayment)};
    for (const qint64 detId : vouchers) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM GLTRH WHERE DetID = ? AND Posted = 0", {detId}), 1) << detId;
        EXPECT_EQ(amount("SELECT ROUND(SUM(Amount), 2) FROM GLTRD WHERE DetID = ?", {detId}), "0.00") << detId;
    }

    // 5. Voucher posting marks the day's vouchers posted.
    {
        widgets::ModuleControl* screen = openMenuItem("GLPost");
        ASSERT_NE(screen, nullptr);
        for (const char* list : {"lstBooks", "lstUsers"}) {
            auto* choices = named<QListWidget>(screen, list);
            ASSERT_GT(choices->count(), 0) << list;
            for (int row = 0; row < choices->count(); ++row)
                uidriver::click(choices->viewport(), Qt::LeftButton,
                                choices->visualItemRect(choices->item(row)).center());
        }
        // The post ends with the lists rebuilt, and none is left.
        saying({{"There is no voucher to post.", "VOUCHER POSTING..."}},
            [&] {
                for (const char* button : {"Refresh", "Select All", "&Post"})
                    for (QPushButton* b : screen->findChildren<QPushButton*>())
                        if (b->text() == button)
                            uidriver::click(b);
            },
            "the voucher posting");
        screen->window()->close();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLTRH WHERE Posted = 0"), 0);

    // 6. The reports show the day: the credit customer owes his sale
    // (3,700.00 and 20.5 % tax) less his payment, the hire customer the
    // demo's hire sale and this one's bill less its advance and the
    // principal he paid and adjusted, and the hire charges less those he
    // paid and adjusted on the rent debtors' account.
    const QString salesIncome = demo::salesAccount;
    {
        widgets::ModuleControl* dialog = openMenuItem("GLGenLed");
        ASSERT_NE(dialog, nullptr);
        const QStringList texts = printPreview(dialog);
        ASSERT_TRUE(texts.contains(salesIncome)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.mid(texts.indexOf(salesIncome)).contains("3,700.00")) << texts.join(u'|').toStdString();
        dialog->window()->close();
    }
    {
        widgets::ModuleControl* dialog = openMenuItem("GLSubLed");
        ASSERT_NE(dialog, nullptr);
        const QStringList texts = printPreview(dialog);
        const QStringList hassan = texts.mid(texts.indexOf("Hassan Traders"));
        EXPECT_EQ(after(hassan, "Closing Balance", 3).join(u'|'), "4,458.50|1,000.00|3,458.50")
            << texts.join(u'|').toStdString();
        dialog->window()->close();
    }
    {
        widgets::ModuleControl* dialog = openMenuItem("GLAging");
        ASSERT_NE(dialog, nullptr);
        const QStringList texts = printPreview(dialog);
        EXPECT_EQ(after(texts, "Hassan Traders", 1).join(u'|'), "3,458.50") << texts.join(u'|').toStdString();
        const qsizetype hire = texts.indexOf(demo::hireCustomersAccount);
        const qsizetype rent = texts.indexOf(demo::hireDebtorsAccount);
        ASSERT_TRUE(hire >= 0 && rent > hire) << texts.join(u'|').toStdString();
        EXPECT_EQ(after(texts.mid(hire), "Imran Siddiqui", 1).join(u'|'),
                  (*core::Decimal::parse("8387.25") - principalPaid - principalAdjusted).format(2))
            << texts.join(u'|').toStdString();
        EXPECT_EQ(after(texts.mid(rent), "Imran Siddiqui", 1).join(u'|'), (core::Decimal(1500) - chargesPaid - chargesAdjusted).format(2))
            << texts.join(u'|').toStdString();
        // What the ledger shows them owing is what the company's procedure says they owe.
        const auto aged = [&](qsizetype from, const QString& name) {
            return core::Decimal::parse(after(texts.mid(from), name, 1).value(0).remove(u',')).value_or(core::Decimal(-1));
        };
        EXPECT_EQ((aged(hire, "Imran Siddiqui") + aged(rent, "Imran Siddiqui")).format(2),
                  database::DebtorBalance(connection(), shop(), "HIRE", customerOf(hireSale)).format(2));
        EXPECT_EQ(database::DebtorBalance(connection(), shop(), "CRED", customerOf(creditSale)).format(2), "3,458.50");
        dialog->window()->close();
    }
    {
        widgets::ModuleControl* dialog = openMenuItem("GLTrial");
        ASSERT_NE(dialog, nullptr);
        // From the first of January: the day typed into the day, the month's name into the month.
        auto* from = dialog->findChildren<widgets::DatePicker*>().value(0);
        ASSERT_NE(from, nullptr);
        uidriver::click(from, Qt::LeftButton, QPoint(4, from->height() / 2));
        uidriver::type("01Jan");
        uidriver::press(Qt::Key_Tab);
        EXPECT_EQ(from->date(), QDate(QDate::currentDate().year(), 1, 1));
        const QStringList texts = printPreview(dialog);
        EXPECT_TRUE(texts.join(u'|').contains("Trial Balance from 01/01/")) << texts.join(u'|').toStdString();
        const QStringList totals = after(texts, "Total", 2);
        ASSERT_EQ(totals.size(), 2) << texts.join(u'|').toStdString();
        EXPECT_EQ(totals.at(0), totals.at(1)) << texts.join(u'|').toStdString();
        EXPECT_NE(totals.at(0), "0.00");
        // The sales income and the hire charges earned by the payments are
        // credits, the customers' debts debits.
        for (const QString& income : {salesIncome, QString(demo::hireIncomeAccount)}) {
            const QStringList credited = after(texts, income, 3);
            ASSERT_EQ(credited.size(), 3) << income.toStdString() << " in " << texts.join(u'|').toStdString();
            EXPECT_TRUE(credited.at(1).isEmpty() && !credited.at(2).isEmpty()) << credited.join(u'|').toStdString();
        }
        for (const QString& debtors : {QString(demo::customersAccount), QString(demo::hireCustomersAccount)}) {
            const QStringList owed = after(texts, debtors, 3);
            ASSERT_EQ(owed.size(), 3) << debtors.toStdString();
            EXPECT_FALSE(owed.at(1).isEmpty()) << owed.join(u'|').toStdString();
        }
        dialog->window()->close();
    }
    // The stock ledger of the first item received: the receipt in the item
    // ledger with its quantity, the item in the consolidated stock.
    for (const char* key : {"ICItmLedgRpt", "ICConsolStock"}) {
        widgets::ModuleControl* dialog = openMenuItem(key);
        ASSERT_NE(dialog, nullptr) << key;
        auto* item = dialog->findChildren<widgets::CodeEdit*>().value(0);
        ASSERT_NE(item, nullptr);
        silently([&] { typeInto(item, "1001500001"); }, "the item");
        EXPECT_EQ(dialog->findChildren<widgets::CodeEdit*>().value(1)->text(), "10-01-50-0001");
        const QString drawn = printPreview(dialog).join(u'|');
        EXPECT_TRUE(drawn.contains("10-01-50-0001")) << key << ": " << drawn.toStdString();
        if (QString(key) == "ICItmLedgRpt") {
            EXPECT_TRUE(drawn.contains(QString("Receipt %1|24.00|").arg(receiptNo))) << drawn.toStdString();
        }
        dialog->window()->close();
    }
}

KESTRIX_BOTH_BACKENDS(NewUserDayTest);

}  // namespace
