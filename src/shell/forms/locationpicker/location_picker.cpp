/*
 * Shows a caption, an edit box and a lookup button for one location number. The number lives in
 * two places: the text in the box and value_, which value() brings up to date from the text when
 * asked. A lookup writes to the box alone, so its choice reaches value_ at the next call of
 * value().
 */
#include "shell/forms/locationpicker/location_picker.h"

#include "core/error.h"
#include "finder/lookup.h"
#include "widgets/lookup_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell::forms {

LocationPicker::LocationPicker(db::Connection* connection, QWidget* parent) : QWidget(parent), connection_(connection)
{
    setObjectName(QStringLiteral("ucLoc"));
    lblLoc_ = new QLabel(QStringLiteral("Label Text"), this);
    lblLoc_->setObjectName(QStringLiteral("lblLoc"));
    txtLoc_ = new QLineEdit(this);
    txtLoc_->setObjectName(QStringLiteral("txtLoc"));
    QPushButton* cmdFindLoc = widgets::lookupButton(this);
    cmdFindLoc->setObjectName(QStringLiteral("cmdFindLoc"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblLoc_);
    layout->addWidget(txtLoc_, 1);
    layout->addWidget(cmdFindLoc);
    connect(cmdFindLoc, &QPushButton::clicked, this, &LocationPicker::findLocation);
}

// Not const, since reading also stores. With 12 kept, typing "12a" still gives 12, while clearing
// the box resets the kept number to 0.
int LocationPicker::value()
{
    const QString typed = txtLoc_->text().trimmed();
    if (typed.isEmpty())
        return value_ = 0;
    bool whole = false;
    // A number too large for int, such as 3000000000, fails here just as letters do, and the kept
    // number is returned.
    const int number = typed.toInt(&whole);
    if (whole)
        value_ = number;
    return value_;
}

void LocationPicker::setValue(int value)
{
    value_ = value;
    txtLoc_->setText(QString::number(value));
}

void LocationPicker::setText(const QString& text)
{
    text_ = text;
    lblLoc_->setText(text);
}

void LocationPicker::findLocation()
{
    // The fallback is stored, so finderTable() reports it too after the first lookup.
    if (finderTable_.isEmpty())
        finderTable_ = QStringLiteral("ICLOC");
    try {
        finder::lookUpInto(txtLoc_, finder_, connection_, {text_, finderTable_, {}, {}, 0, {}, 0, window()},
                           finder::FocusAfter::Stays);
    } catch (const core::Error&) {
        // A lookup that fails leaves the box as it was.
    }
}

}  // namespace shell::forms
