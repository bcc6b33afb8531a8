#include "shell/forms/promises/promise_report_window.h"

#include "common/report_wrapper/vreport.h"
#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/forms/promises/promise_report.h"
#include "shell/transfer/window_parts.h"
#include "widgets/date_picker.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::forms {

PromiseReportWindow::PromiseReportWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmCustPR"));
    setWindowTitle(QStringLiteral("Customer Promises Report"));
    setAttribute(Qt::WA_DeleteOnClose);
    dtpFromDate_ = new widgets::DatePicker(QDate::currentDate(), this);
    dtpFromDate_->setObjectName(QStringLiteral("dtpFromDate"));
    dtpToDate_ = new widgets::DatePicker(QDate::currentDate(), this);
    dtpToDate_->setObjectName(QStringLiteral("dtpToDate"));
    QPushButton* cmdPrint = transfer::namedButton("cmdPrint", QStringLiteral("&Print"));
    QPushButton* cmdClose = transfer::namedButton("cmdClose", QStringLiteral("&Close"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("From Date:"), dtpFromDate_);
    fields->addRow(QStringLiteral("To Date:"), dtpToDate_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, &PromiseReportWindow::print);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

PromiseReportWindow::~PromiseReportWindow() = default;

void PromiseReportWindow::print()
{
    try {
        report_ = std::make_unique<common::VReport>();
        printPromises(*report_, session_.openedConnection(), dtpFromDate_->date(), dtpToDate_->date());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
}

}  // namespace shell::forms
