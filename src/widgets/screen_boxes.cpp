#include "widgets/screen_boxes.h"

#include <QLineEdit>

namespace widgets {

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

bool keyIsShort(const QString& text, int width)
{
    return !text.isEmpty() && text.trimmed().size() < width;
}

}  // namespace widgets
