/*
 * Creates named input widgets for one screen and places them on a grid layout installed there. The
 * making methods only create; a widget gets its cell when it is passed to row() or wide(), which
 * advance one shared row counter, so rows appear in call order. lookupBox() and together() wrap
 * several widgets in one container, which then goes into a row as a single field.
 */
#include "widgets/form_builder.h"

#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace widgets {

namespace {

// Eight average characters of the design font.
constexpr int kShortCodeTwips = 8 * kDesignCharWidth * kTwipsPerPixel;

}  // namespace

QLabel* fieldLabel(QWidget* parent, const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

// The screen must not have a layout yet, as Qt refuses to install a second one on the same widget.
FormBuilder::FormBuilder(QWidget* screen) : screen_(screen), layout_(new QGridLayout(screen)) {}

QLineEdit* FormBuilder::box(const char* name, int maxLength) const
{
    // QLineEdit's own limit stands for none.
    return typedBox(screen_, name, maxLength > 0 ? maxLength : 32767);
}

QLineEdit* FormBuilder::lockedBox(const char* name) const
{
    QLineEdit* shown = shownBox(screen_);
    shown->setObjectName(QString::fromLatin1(name));
    QPalette face = shown->palette();
    // Base is the colour a line edit paints behind its text, so only this widget's own palette
    // copy has to change.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    shown->setPalette(face);
    return shown;
}

QLineEdit* FormBuilder::amountBox(const char* name) const
{
    QLineEdit* amount = lockedBox(name);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount->setText(QStringLiteral("0.00"));
    return amount;
}

QLineEdit* FormBuilder::amountEntry(const char* name) const
{
    QLineEdit* amount = box(name);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount->setText(QStringLiteral("0.00"));
    return amount;
}

LookupBox FormBuilder::lookupBox(const char* boxName, const char* buttonName, int maxLength) const
{
    return lookupBox(box(boxName, maxLength), buttonName);
}

LookupBox FormBuilder::lookupBox(QLineEdit* typed, const char* buttonName) const
{
    auto* place = new QWidget(screen_);
    auto* pair = new QHBoxLayout(place);
    pair->setContentsMargins(0, 0, 0, 0);
    QPushButton* lookup = lookupButton(place);
    lookup->setObjectName(QString::fromLatin1(buttonName));
    typed->setParent(place);
    // A caption's letter, given the place, reaches the box.
    place->setFocusProxy(typed);
    pair->addWidget(typed);
    pair->addWidget(lookup);
    return {typed, lookup, place};
}

QWidget* FormBuilder::lookupBox(QLineEdit*& typed, QPushButton*& lookup, const char* boxName,
                                const char* buttonName, int maxLength) const
{
    const LookupBox made = lookupBox(boxName, buttonName, maxLength);
    typed = made.box;
    lookup = made.button;
    return made.place;
}

QPushButton* FormBuilder::button(const char* name, const QString& caption) const
{
    auto* pushButton = new QPushButton(caption, screen_);
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

QCheckBox* FormBuilder::check(const char* name, const QString& caption) const
{
    return named(new QCheckBox(caption, screen_), name);
}

QComboBox* FormBuilder::list(const char* name, const QStringList& entries, int current) const
{
    auto* list = named(new QComboBox(screen_), name);
    list->addItems(entries);
    list->setCurrentIndex(current);
    return list;
}

QWidget* FormBuilder::together(std::initializer_list<QWidget*> widgets) const
{
    auto* place = new QWidget(screen_);
    auto* side = new QHBoxLayout(place);
    side->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        // A lookup place names its box as focus proxy, which is how the typed box inside it is
        // found below and gets its minimum width too.
        widget->setParent(place);
        // A typed box, alone or with its lookup button, keeps room for a short code.
        if (auto* typed = qobject_cast<QLineEdit*>(widget->focusProxy() ? widget->focusProxy() : widget);
            typed && !typed->isReadOnly())
            typed->setMinimumWidth(DesignUnits(typed).across(kShortCodeTwips));
        const auto* box = qobject_cast<QLineEdit*>(widget);
        // Stretch is 0 for a button, 3 for a read-only box and 1 for the rest, so a code box
        // beside a locked name shares the spare width 1 to 3. A lookup place is neither button nor
        // line edit and counts as 1.
        side->addWidget(widget, qobject_cast<QAbstractButton*>(widget) ? 0 : box && box->isReadOnly() ? 3 : 1);
    }
    return place;
}

FormBuilder& FormBuilder::row(std::initializer_list<Field> fields)
{
    int col = 0;
    for (const Field& field : fields) {
        if (!field.caption.isEmpty())
            layout_->addWidget(fieldLabel(screen_, field.caption, field.widget), rows_, col);
        // The column before the widget is kept free even without a caption, so that fields line up
        // between rows. In a row of a captioned field with span 1 and an uncaptioned one with span
        // 2, the first takes columns 0 and 1, column 2 stays empty and the second widget takes 3
        // and 4.
        layout_->addWidget(field.widget, rows_, col + 1, 1, field.span);
        col += 1 + field.span;
    }
    ++rows_;
    return *this;
}

QLabel* FormBuilder::captionOf(const QWidget* field) const
{
    // Relies on fieldLabel() having made the field the label's buddy. Ask with the widget that was
    // given to row(), so for a lookup box its place and not the box inside; a field added without
    // a caption gives null.
    for (QLabel* label : screen_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == field)
            return label;
    return nullptr;
}

FormBuilder& FormBuilder::wide(QWidget* widget)
{
    // A column span of -1 reaches to the last column of the grid, however many the rows use.
    layout_->addWidget(widget, rows_++, 0, 1, -1);
    return *this;
}

}  // namespace widgets
