/*
 * Binds SegmentedCode to the account mask, from whole text or from three parts in mask order.
 */
#include "core/account_code.h"

namespace core {

AccountCode::AccountCode(const QString& text) : SegmentedCode(accountCodeMask(), text) {}

AccountCode::AccountCode(const QString& segmentOne, const QString& segmentTwo, const QString& account)
    : SegmentedCode(accountCodeMask(), {segmentOne, segmentTwo, account})
{
}

}  // namespace core
