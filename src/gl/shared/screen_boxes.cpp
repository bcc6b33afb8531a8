/*
 * Makes the line edits of the screens: one to type in, limited in length, and one for display that
 * takes neither typing nor focus.
 */
#include "gl/shared/screen_boxes.h"

#include <QLineEdit>

namespace gl {

QLineEdit* typedBox(QWidget* parent, const char* name, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(width);
    return box;
}

QLineEdit* shownBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace gl
