/*
 * Edits the four margins of a page setup that belongs to the caller. The constructor fills the
 * boxes with inches converted from thousandths, and apply converts the text back and writes into
 * the caller's object. Nothing is written before that, so cancelling needs no undo.
 */
#include "common/report_wrapper/page_setup_dialog.h"

#include "core/decimal.h"
#include "report/model/page_setup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {

// The page is held by reference and must outlive the dialog.
PageSetupDialog::PageSetupDialog(report::PageSetup& page, QWidget* parent) : QDialog(parent), page_(page)
{
    setObjectName(QStringLiteral("frmPageSetup"));
    setWindowTitle(QStringLiteral(" Page Setup..."));
    auto* frame = new QGroupBox(QStringLiteral("Margins (inches)"), this);
    auto* form = new QFormLayout(frame);
    // The boxes are created in reading order, which Qt also takes as the default tab order.
    left_ = addBox("txtLeft");
    right_ = addBox("txtRight");
    top_ = addBox("txtTop");
    bottom_ = addBox("txtBottom");
    form->addRow(QStringLiteral("Left:"), left_);
    form->addRow(QStringLiteral("Right:"), right_);
    form->addRow(QStringLiteral("Top:"), top_);
    form->addRow(QStringLiteral("Bottom:"), bottom_);
    left_->setText(marginText(page.leftMargin));
    right_->setText(marginText(page.rightMargin));
    top_->setText(marginText(page.topMargin));
    bottom_->setText(marginText(page.bottomMargin));

    auto* applyButton = new QPushButton(QStringLiteral("&Apply"), this);
    applyButton->setObjectName(QStringLiteral("cmdApply"));
    // Enter in a margin box therefore applies the margins.
    applyButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    connect(applyButton, &QPushButton::clicked, this, &PageSetupDialog::apply);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

QLineEdit* PageSetupDialog::addBox(const char* name)
{
    // The dialog is only the first parent; adding the box to the form's layout moves it to the
    // group box.
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    return box;
}

QString PageSetupDialog::marginText(int mils)
{
    // Two decimals are shown, so 1234 appears as 1.23.
    return (core::Decimal(mils) / core::Decimal(1000)).round(2).toPlainString();
}

std::optional<int> PageSetupDialog::marginFromText(const QString& text)
{
    const auto inches = core::Decimal::parse(text);
    if (!inches)
        return std::nullopt;
    // The product is rounded to a whole number before truncation, so the cast drops no fraction.
    return int((*inches * core::Decimal(1000)).round(0, core::Decimal::Rounding::HalfToEven).truncated());
}

void PageSetupDialog::apply()
{
    const auto set = [](QLineEdit* box, int& margin) {
        // An unreadable box is skipped without a message, and the other boxes are still applied
        // before the dialog closes.
        if (const auto mils = marginFromText(box->text()))
            margin = *mils;
    };
    set(left_, page_.leftMargin);
    set(right_, page_.rightMargin);
    set(top_, page_.topMargin);
    set(bottom_, page_.bottomMargin);
    accept();
}

}  // namespace common
