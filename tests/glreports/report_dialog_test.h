#pragma once

#include "gl/screen_test.h"

#include "common/report_wrapper/report_launch.h"
#include "database/voucher_ids.h"
#include "platform/db/transaction.h"
#include "support/report_previews.h"

#include <QStringList>

#include <memory>
#include <vector>

// A report dialog opened as the shell opens it, whose prints are recorded
// instead of previewed, unless a test previews for real.
class ReportDialogTest : public ScreenTest {
protected:
    template <class Dialog>
    Dialog* openRecording(const QString& progId, const QString& caption, const QString& user = "ayesha")
    {
        auto* dialog = open<Dialog>(progId, caption, user);
        if (dialog) {
            dialog->launcher().recordInstead([this](const common::ReportLaunch& l) { launches_.push_back(l); });
        }
        return dialog;
    }

    // The company of the report files' fixtures: the reports folder of the
    // build, the company record and the journal.
    void setUpReportCompany()
    {
        useReportsFolder();
        insertFullSetup();
        run("UPDATE GLSetup SET DbID = ?", {kCompanyDbId});
        insertBook("JV", "General Ledger");
    }

    // A database id as high as company creation draws them, so that voucher
    // ids (DbID x 10^9 + n) pass what a decimal holds, as the company's do.
    static constexpr std::int32_t kCompanyDbId = 2'000'000'011;

    // A voucher header with its lines, under ids taken as voucher entry
    // takes them; returns its DetID.
    std::int64_t insertVoucher(const QString& book, int docNo, const QDate& date, const QString& user,
                               const std::vector<Line>& lines, int configId = 0)
    {
        db::Transaction transaction(connection());
        const std::int64_t detId =
            database::takeVoucherIds(connection(), database::VoucherId::Header, 1, kCompanyDbId);
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, Posted)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
            {static_cast<long long>(detId), book, configId, docNo, date.month(), date, user});
        for (const Line& line : lines) {
            const std::int64_t detailId =
                database::takeVoucherIds(connection(), database::VoucherId::Line, 1, kCompanyDbId);
            run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, Amount) VALUES (?, ?, ?, ?, 'n', ?)",
                {static_cast<long long>(detailId), static_cast<long long>(detId), line.account, line.subAccId,
                 line.amount});
        }
        transaction.commit();
        return detId;
    }
    void posted(std::int64_t detId) { run("UPDATE GLTRH SET Posted = 1 WHERE DetID = ?", {static_cast<long long>(detId)}); }

    static QStringList parameters(const common::ReportLaunch& launch) { return testsupport::launchParameters(launch); }

    // Previews the launch for real: the texts the report draws, in order.
    QStringList preview(const common::ReportLaunch& launch) { return previews_->preview(connection(), launch); }

    void TearDown() override
    {
        previews_.reset();
        ScreenTest::TearDown();
    }

    std::vector<common::ReportLaunch> launches_;
    std::unique_ptr<testsupport::ReportPreviews> previews_ = std::make_unique<testsupport::ReportPreviews>();
};
