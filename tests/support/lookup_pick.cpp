/*
 * Arms a handler that reads, picks from and closes the next modal window, so it must be called
 * before the action that opens the lookup.
 */
#include "support/lookup_pick.h"

#include "support/widget_driver.h"

#include <QDialog>
#include <QPushButton>
#include <QTableView>

namespace uidriver {

void pickOnNextLookup(const QString& key, QStringList* listed)
{
    // The handler runs later: `key` is copied, but the list behind `listed` must still exist then.
    onNextModal([key, listed](QWidget* modal) {
        auto* grid = modal->findChild<QTableView*>();
        for (int row = 0; grid && row < grid->model()->rowCount(); ++row) {
            const QModelIndex cell = grid->model()->index(row, 0);
            // Noted before the match, so a cancelled lookup lists its rows too.
            if (listed)
                *listed << cell.data().toString();
            if (!key.isEmpty() && cell.data().toString() == key)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        }
        auto* select = modal->findChild<QPushButton*>(QStringLiteral("cmdSelect"));
        if (key.isEmpty() || !select)
            qobject_cast<QDialog*>(modal)->reject();
        else
            select->click();
    });
}

}  // namespace uidriver
