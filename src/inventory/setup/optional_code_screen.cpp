/*
 * Setup form for one table of numeric codes and their descriptions, where the host picks the table
 * at run time through the TableName property. The row overrides receive a key from the base screen
 * and each builds a new OptionalCodeStore through store(), so both properties must be set before a
 * row is touched.
 */
#include "inventory/setup/optional_code_screen.h"

#include "core/error.h"
#include "finder/lookup.h"
#include "inventory/setup/optional_code_store.h"
#include "widgets/control_registry.h"

#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlOptCols", OptionalCodeScreen);

OptionalCodeScreen::OptionalCodeScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Row, .deleteWhenFound = true, .focusKeyAfterSave = true,
                           .focusKeyAfterDelete = true})
{
    widgets::FormBuilder form = fieldFrame();
    QWidget* code = form.lookupBox(txtField0, cmdPRFind, "txtField0", "cmdPRFind");
    txtField1 = form.box("txtField1", 50);
    form.row({{"Optional Field ID:", code}}).row({{"Description:", txtField1, 3}});
    setKeyBox(txtField0, KeyKind::Numeric);
    setDesignSize(5310, 1770);
    connect(cmdPRFind, &QPushButton::clicked, this, [this] {
        // The comparison ignores case, so icopt4 passes and is looked up as ICOPT4. With another
        // table name the button does nothing, whereas store() throws.
        if (tableName_.compare("ICOPT4", Qt::CaseInsensitive) != 0
            && tableName_.compare("ICOPT5", Qt::CaseInsensitive) != 0)
            return;
        finder::lookUpInto(txtField0, finder_, connection(),
                           {tableName_, tableName_.toUpper(), {}, {}, 0, txtField0->text(), 0, window()});
    });
}

OptionalCodeStore OptionalCodeScreen::store() const
{
    // The key name is checked here and the table name in the store's constructor. The connection
    // must exist by now.
    if (keyName_.compare("OPTID", Qt::CaseInsensitive) != 0)
        throw core::Error(QString("%1 is not the key of an optional code table.").arg(keyName_));
    return OptionalCodeStore(*connection(), tableName_);
}

bool OptionalCodeScreen::showRow(const widgets::SetupKey& key)
{
    const auto description = store().description(key.number);
    // An absent row empties the box, so the description of the code shown before does not linger.
    txtField1->setText(description.value_or(QString()));
    return description.has_value();
}

void OptionalCodeScreen::saveRow(const widgets::SetupKey& key)
{
    store().save(key.number, txtField1->text());
}

bool OptionalCodeScreen::hasRow(const widgets::SetupKey& key)
{
    return store().description(key.number).has_value();
}

void OptionalCodeScreen::removeRow(const widgets::SetupKey& key)
{
    store().remove(key.number);
}

void OptionalCodeScreen::rowRemoved()
{
    // The store saves by upsert, so another click on Save would create the deleted row again.
    cmdSave->setEnabled(false);
}

}  // namespace inventory
