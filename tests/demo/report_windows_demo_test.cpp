/*
 * Drives report windows as a user would and looks in their previews for values that SQL reads from
 * the demo company. A window is opened by its module key, found by its object name and printed
 * with its own button; the previewed texts must then hold the result of a query written here. The
 * orders window is printed once for each status entry tried, the others once each.
 */
#include "demo_program.h"

#include "platform/db/connection.h"
#include "shell/main_window.h"
#include "support/widget_driver.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// The main program's report windows over the demo company, printed as they open.
class ReportWindowsDemoTest : public demo_test::DemoProgramTest {
protected:
    // Finds the window by object name among the visible ones. A miss is recorded without ending
    // the test, so the caller must check for null before using the result.
    QWidget* openWindow(const char* key, const char* name)
    {
        window_->openModule(QLatin1String(key));
        for (QWidget* window : visibleWindows())
            if (window->objectName() == QLatin1String(name))
                return window;
        ADD_FAILURE() << key << " opened no " << name;
        return nullptr;
    }

    // Print's preview, every page's texts.
    QStringList printed(QWidget* window)
    {
        uidriver::click(window, QStringLiteral("cmdPrint"));
        return demo_test::previewedTexts();
    }
};

TEST_P(ReportWindowsDemoTest, EachWindowPreviewsTheDemoCompanyAsItOpens)
{
    connection().open();
    // The windows open on today; the demo's business is today's.
    const auto shows = [&](const QStringList& texts, const char* sql) {
        const QString statement = QLatin1String(sql);
        std::vector<db::Value> today;
        // One date is bound, for a statement with a single '?'; the order queries have none and
        // get an empty list.
        if (statement.contains(u'?'))
            today.push_back(QDate::currentDate());
        const QString expected = value(statement, today).toString();
        // MIN over no rows still yields a row, holding NULL, so missing demo data shows up here as
        // an empty string.
        EXPECT_FALSE(expected.isEmpty()) << sql;
        // The match is against a whole text of the preview, not part of one.
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " not in " << texts.join(u'|').toStdString();
    };
    QWidget* orders = openWindow("ICOrds", "frmOrders");
    ASSERT_TRUE(orders);
    const char* orderedItem = "SELECT MIN(i.Descp) FROM PSOrdD d JOIN ICITEM i ON i.ItemID = d.ItemID";
    const struct {
        const char* heading;
        const char* shown;
    } entries[] = {{"Purchase Orders Status from ", "SELECT MIN(i.Descp) FROM POD d JOIN ICITEM i ON i.ItemID = d.ItemID"},
                   {"Sales Orders Status from ", orderedItem},
                   {"Sales Orders Summary from ", orderedItem},
                   {"Sales Orders Summary on Seg. 2 from ",
                    "SELECT MIN(s.Seg2Name) FROM PSOrdD d JOIN ICITEM i ON i.ItemID = d.ItemID JOIN ICSEG2 s ON s.Seg2ID = i.seg2id"}};
    auto* status = uidriver::child<QComboBox>(orders, "cboStatus");
    // The index picks both the combo's entry and the expectation, so entries must keep the combo's
    // order.
    for (int entry = 0; entry < 4; ++entry) {
        status->setCurrentIndex(entry);
        const QStringList texts = printed(orders);
        // Matches part of a text, as more follows "from ". That word also keeps "Sales Orders
        // Summary from " from matching the "on Seg. 2 from " heading. A heading found twice fails
        // too.
        EXPECT_TRUE(texts.filter(QLatin1String(entries[entry].heading)).size() == 1) << entries[entry].heading;
        shows(texts, entries[entry].shown);
    }
    const struct {
        const char* key;
        const char* name;
        const char* shown;
    } windows[] = {
        {"RECHIST", "frmRecHist", "SELECT MIN(i.Descp) FROM ICRECH h JOIN ICRECD d ON d.LocID = h.LocID AND d.DocNo = h.DocNo"
                                  " JOIN ICITEM i ON i.ItemID = d.ItemID WHERE h.DocDate = ? AND h.AccountID <> '__-___-____'"},
        // The shop's last item used up today.
        {"ESTK", "frmEStock", "SELECT MIN(i.Descp) FROM ICCNSD d JOIN ICCNSH h ON h.DocNo = d.DocNo"
                              " JOIN ICITEM i ON i.ItemID = d.ItemID WHERE h.DocDate = ? AND h.Narration LIKE 'Last of the stock%'"},
        {"NIGPP", "frmNSGP", "SELECT MIN(p.PartyName) FROM ICNSGPH h JOIN ICNSGPP p ON p.PartyID = h.partyid"
                             " WHERE h.docdate = ? AND h.TypeID = 0"},
    };
    for (const auto& w : windows) {
        QWidget* window = openWindow(w.key, w.name);
        ASSERT_TRUE(window);
        shows(printed(window), w.shown);
    }
    // Comparing the joined messages, not their count, puts their wording in the failure.
    EXPECT_EQ(prompts_.messages().join(u'\n').toStdString(), "");
}

KESTRIX_BOTH_BACKENDS(ReportWindowsDemoTest);

}  // namespace
