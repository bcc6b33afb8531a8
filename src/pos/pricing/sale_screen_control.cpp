/*
 * Gives the host two calls on a sale screen, each handing its arguments unchanged to a shared
 * helper.
 */
#include "pos/pricing/sale_screen_control.h"

#include "common/my_round.h"
#include "pos/pricing/line_grid_columns.h"

namespace pos {

qint32 SaleScreenControl::MyRound(core::Decimal amount, qint32 step) const
{
    return common::myRound(amount, step);
}

QString SaleScreenControl::GetConfig(const QString& key) const
{
    return configurationValue(key);
}

}  // namespace pos
