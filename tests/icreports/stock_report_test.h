/*
 * Gives the tests of stock report screens a seeded company and two ways to look at a report. SetUp
 * stores the setup records, groups, locations and items but no stock movements; a derived fixture
 * adds those after calling it. The first way drives a dialog: openRecording redirects its launches
 * into launches_, and printed turns the newest one into a line to compare. The second draws a
 * launch for real through previews_, and body cuts the page headers and footers out of the texts.
 */
#pragma once

#include "common/report_wrapper/report_launch.h"
#include "finder/finder_dialog.h"
#include "support/hosted_screen.h"
#include "support/ledger_documents.h"
#include "support/report_previews.h"
#include "support/settings_database_test.h"
#include "support/stopped_print.h"
#include "support/widget_driver.h"
#include "widgets/module_control.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

#include <ostream>

// Texts in failures as they read.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using uidriver::click;
using uidriver::press;
using uidriver::type;

// A stock report dialog opened as the shell opens it, whose prints are
// recorded instead of previewed, over a company with items and locations.
class StockReportTest : public testsupport::SettingsDatabaseTest {
protected:
    // Gives null when the opened screen is not a Dialog, so a test has to check the result before
    // using it. The recorder keeps this fixture's address; TearDown deletes the host window while
    // the fixture is still alive.
    template <class Dialog>
    Dialog* openRecording(const QString& progId, const QString& caption)
    {
        auto* dialog = qobject_cast<Dialog*>(
            testsupport::openHostedScreen(host_, progId, caption, connection(), {{"User", "ayesha"}}));
        if (dialog)
            dialog->launcher().recordInstead([this](const common::ReportLaunch& l) { launches_.push_back(l); });
        return dialog;
    }

    // The company record, the reports folder of the build and the items
    // and locations of the fixture ledger.
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        // A skip or fatal failure in the base ends only the base's SetUp, so without this check
        // the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        setMachineValue("Reports", QCoreApplication::applicationDirPath() + "/reports");
        run("INSERT INTO GLSetup (CompanyID, CompanyName, Address1, Address2, Phone, Fax, Sign1, Sign2, Sign3, Sign4,"
            " Sign5, Sign6, ClosingAcc, FiscalStartDate, FiscalEndDate, Seg1Name, Seg2Name, SaveOnCommit, DbID)"
            " VALUES ('C01', 'Kestrel', '', '', '', '', '', '', '', '', '', '', '', ?, ?, 'Main', 'Control', 1, 1)",
            {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        run("INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5, CostingMethod, AccLinkOn,"
            " PrBookID, RtBookID, CnsBookID, TrBookID, SlBookID, PrdBookID, PyRecBookID, AdjBookID, AsmBookID,"
            " CurrentLocID, AllowLocID, CDateOnly, AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WhTaxPer)"
            " VALUES ('C01', 'Group', 'Family', 'Kind', 'Colour', 'Size', 2, 1, 'PR', 'RT', 'CN', 'TR', 'SL',"
            " 'PD', 'PY', 'AD', 'AS', 1, 1, 0, 1, 0, 0, 1, 20)");
        run("INSERT INTO ICSEG1 (Seg1ID, Seg1Name) VALUES ('01', 'Food'), ('02', 'Cloth')");
        run("INSERT INTO ICSEG2 (Seg2ID, Seg2Name, Seg1ID) VALUES ('01-01', 'Rice', '01'), ('01-02', 'Oil', '01'),"
            " ('02-01', 'Cotton', '02')");
        run("INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main Store'), (2, 'Shop')");
        const char* items[][3] = {{"01-01-01-0001", "Basmati Rice", "01-01"},
                                  {"01-02-01-0001", "Olive Oil", "01-02"},
                                  {"01-02-01-0002", "Corn Oil", "01-02"},
                                  {"02-01-01-0001", "Cotton Lawn", "02-01"},
                                  {"02-01-01-0002", "Khaddar", "02-01"}};
        for (const auto& item : items) {
            run("INSERT INTO ICITEM (ItemID, Descp, seg1id, seg2id, stockunit) VALUES (?, ?, ?, ?, 'Pcs')",
                {item[0], item[1], QString(item[0]).left(2), item[2]});
        }
    }

    // The print as one line: file, title, parameters, formulas, selection.
    QString printed(QPushButton* print)
    {
        // Counting before and after the click tells a new launch from one left by an earlier print
        // in the same test. No launch and more than one both give "no print".
        const std::size_t before = launches_.size();
        click(print);
        if (launches_.size() != before + 1)
            return QStringLiteral("no print");
        const common::ReportLaunch& l = launches_.back();
        QStringList formulas;
        for (const auto& [name, value] : l.formulas)
            formulas << name + "=" + value.toString();
        QString line = l.reportSource + " | " + l.reportTitle + " | " + parameters(l).join(", ");
        if (!formulas.isEmpty())
            line += " | " + formulas.join(", ");
        if (l.selection == common::ReportLaunch::Selection::Replace)
            line += " | " + l.selectionFormula;
        if (l.selection == common::ReportLaunch::Selection::AppendToFileOwn)
            line += " | +" + l.selectionFormula;
        return line;
    }

    // A print that a box stops: one critical box titled with the caption.
    void expectStopped(QPushButton* print, const QString& message, const QString& caption)
    {
        testsupport::expectStoppedPrint(prompts(), [&] { return printed(print); }, message, caption);
    }

    static void retype(QLineEdit* box, const QString& text)
    {
        // Backspace clears the selection before the typing, so an empty text leaves the box empty
        // instead of unchanged. Tab then moves the focus on, which is when Qt emits
        // editingFinished.
        box->setFocus();
        box->selectAll();
        press(Qt::Key_Backspace);
        type(text);
        press(Qt::Key_Tab);
    }
    static void choose(QComboBox* list, int index)
    {
        list->setFocus();
        list->setCurrentIndex(index);
    }

    // Clicks a lookup button and chooses the row the lookup opened on; the
    // lookup's caption.
    static QString pickInLookup(QPushButton* button)
    {
        QString caption;
        // The timer has to be queued before the click: a modal lookup keeps click from returning
        // until it closes, and the timer fires inside that dialog's event loop. With no lookup
        // open the caption stays empty.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<finder::FinderDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            caption = dialog->windowTitle();
            uidriver::click(dialog, "cmdSelect");
        });
        click(button);
        return caption;
    }

    // Clicks a check box on its box, as a person does.
    static void tick(QWidget* checkBox) { click(checkBox, Qt::LeftButton, QPoint(6, checkBox->height() / 2)); }

    static QStringList parameters(const common::ReportLaunch& launch) { return testsupport::launchParameters(launch); }

    // Previews the launch for real: the texts the report draws, in order.
    QStringList preview(const common::ReportLaunch& launch) { return previews_->preview(connection(), launch); }

    // The drawn texts of the report's rows: the page headers (the company,
    // the title and `headings` column headings) and footers left out.
    QStringList body(const QString& file, const common::VReport::Entries& parameters, int headings,
                     const common::VReport::Entries& formulas = {})
    {
        common::ReportLaunch launch;
        launch.reportSource = file;
        launch.parameters = parameters;
        launch.formulas = formulas;
        return body(launch, headings);
    }
    QStringList body(const common::ReportLaunch& launch, int headings)
    {
        QStringList texts = preview(launch);
        static const QRegularExpression pageNumber(QStringLiteral("^Page \\d+$"));
        const qsizetype header = 2 + headings;
        const qsizetype last = texts.lastIndexOf(pageNumber);
        if (last < 1)
            return texts;
        // A footer is two texts with the page number second, so cutting at last - 1 drops both.
        texts = texts.mid(0, last - 1);
        // Page breaks go from the last to the first: each removal takes two footer texts and the
        // next page's header, 13 texts with 9 headings. It also removes the page number it found,
        // so the search ends. The first page's header has no footer before it and is cut by the
        // return.
        for (qsizetype at; (at = texts.lastIndexOf(pageNumber)) > 0;)
            texts.remove(at - 1, 2 + header);
        return texts.mid(header);
    }

    void TearDown() override
    {
        // The previews and screens were given the base's connection, so they go before the base is
        // torn down. The prompts are checked after the window is deleted, so that a box raised
        // while closing counts too.
        previews_.reset();
        delete host_;
        EXPECT_EQ(prompts().unexpected(), QStringList());
        SettingsDatabaseTest::TearDown();
    }

    // Becomes null when the window is destroyed elsewhere, so the delete in TearDown cannot hit it
    // twice.
    QPointer<widgets::HostWindow> host_;
    std::vector<common::ReportLaunch> launches_;
    std::unique_ptr<testsupport::ReportPreviews> previews_ = std::make_unique<testsupport::ReportPreviews>();
};
