/*
 * Builds preset widgets for the maintenance windows; they come back without a parent, so the
 * caller's layout or parent has to take ownership of them.
 */
#include "shell/transfer/window_parts.h"

#include <QLabel>
#include <QPushButton>

namespace shell::transfer {

QPushButton* namedButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* boldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

}  // namespace shell::transfer
