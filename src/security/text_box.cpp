/*
 * Builds the line edits of the security windows; the parent owns the box, so callers must not
 * delete it.
 */
#include "security/text_box.h"

#include <QLineEdit>

namespace security {

QLineEdit* textBox(QWidget* parent, const char* name, int maxLength, bool password)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    if (password)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

}  // namespace security
