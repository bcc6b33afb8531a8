/*
 * Opens a modal account search that starts from the text already in the box, and writes the result
 * back only when a usable account was chosen.
 */
#include "tax/tax_account_lookup.h"

#include "platform/db/connection.h"

#include <QLineEdit>
#include <QPointer>

namespace tax {

void findTaxAccount(finder::Finder& finder, const db::Connection* connection, QLineEdit* box, QLineEdit* nameBox)
{
    if (!connection)
        return;
    finder.setCaption("Chart of Account");
    finder.setConnection(*connection);
    finder.setDataMember("GLAMF");
    finder.setInitKey(0);
    finder.setInitKeyValue(box->displayText());
    finder.setReturnFieldIds(std::vector<finder::FieldId>{finder::FieldId(0), finder::FieldId(1)});
    // The screen may close while the lookup is open.
    const QPointer<QLineEdit> open(box);
    finder.find();
    if (!open)
        return;
    const QStringList chosen = finder.returnFieldValues();
    // Two fields were asked for, code first, so another count or an empty code means no choice and
    // both boxes keep their text.
    if (chosen.size() == 2 && !chosen[0].isEmpty()) {
        box->setText(chosen[0]);
        nameBox->setText(chosen[1]);
    }
    box->setFocus();
}

}  // namespace tax
