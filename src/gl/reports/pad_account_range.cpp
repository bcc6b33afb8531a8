/*
 * Applies the shared upper-code padding with the account code mask.
 */
#include "gl/reports/pad_account_range.h"

#include "core/code_mask.h"
#include "widgets/code_range.h"

namespace gl {

QString padAccountRange(const QString& code)
{
    return widgets::paddedUpperCode(code, core::accountCodeMask());
}

}  // namespace gl
