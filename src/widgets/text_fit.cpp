#include "widgets/text_fit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOption>

namespace widgets {

namespace {

// The title's place at the frame's left, as wide again at its right.
int titleWidth(const QGroupBox* frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.rect = QRect(0, 0, 10000, 100);
    option.text = frame->title();
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxLabel | (frame->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
    option.features = frame->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    return title.width() + 2 * title.left();
}

}  // namespace

void fitToTexts(QWidget* root)
{
    for (QComboBox* list : root->findChildren<QComboBox*>()) {
        if (list->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
            continue;
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Qt keeps the least width it worked out before the entries came.
        list->setMinimumWidth(std::max(list->minimumWidth(), list->sizeHint().width()));
    }
    // A least width set here replaces what the frame's content needs: only
    // where the title needs more.
    for (QGroupBox* frame : root->findChildren<QGroupBox*>()) {
        const int title = frame->title().isEmpty() ? 0 : titleWidth(frame);
        if (title > frame->minimumSizeHint().width() && title > frame->minimumWidth())
            frame->setMinimumWidth(title);
    }
}

}  // namespace widgets
