#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace widgets {

// A box and the lookup button beside it, held together in one place of a form.
struct LookupBox {
    QLineEdit* box;
    QPushButton* button;
    QWidget* place;
};

// A widget made elsewhere (a grid, a date picker, a tab), named so the host finds it.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The caption of a field, its buddy the field, so that the caption's "&"
// letter puts the focus there. Every form's labels are made here.
QLabel* fieldLabel(QWidget* parent, const QString& caption, QWidget* field);

// Builds a screen's fields and lays them out row by row, each field a
// caption and its widget, left to right on one grid:
//   FormBuilder form(this);
//   const LookupBox location = form.lookupBox("txtLocID", "cmdFindLoc");
//   form.row({{"Location ID:", location.place}, {{}, form.lockedBox("txtLocName"), 2}});
class FormBuilder {
public:
    struct Field {
        QString caption;  // empty: no caption
        QWidget* widget;
        int span = 1;     // grid columns the widget takes
    };

    // Puts a grid layout on the screen.
    explicit FormBuilder(QWidget* screen);

    // A box the user types in, named so the host finds it; 0: no length limit.
    QLineEdit* box(const char* name, int maxLength = 0) const;
    // A box that only shows (a looked-up name): read only, on the button
    // face, passed over by Tab.
    QLineEdit* lockedBox(const char* name) const;
    // A locked box for an amount the screen computes: right-aligned, "0.00".
    QLineEdit* amountBox(const char* name) const;
    // A box the user types an amount into: right-aligned, "0.00".
    QLineEdit* amountEntry(const char* name) const;
    // A new typed box, or a box made elsewhere (a masked code), with its lookup button.
    LookupBox lookupBox(const char* boxName, const char* buttonName, int maxLength = 0) const;
    LookupBox lookupBox(QLineEdit* box, const char* buttonName) const;
    // A typed box with its lookup button kept in the screen's members in one
    // step; gives their place.
    QWidget* lookupBox(QLineEdit*& box, QPushButton*& button, const char* boxName, const char* buttonName,
                       int maxLength = 0) const;
    QPushButton* button(const char* name, const QString& caption) const;
    QCheckBox* check(const char* name, const QString& caption = {}) const;
    // A list to pick from, showing the entry at `current` (-1: none).
    QComboBox* list(const char* name, const QStringList& entries, int current) const;
    // Widgets side by side in one place of the form, in the order given:
    // boxes share the room, a box that only shows takes more of it, buttons
    // keep their size.
    QWidget* together(std::initializer_list<QWidget*> widgets) const;

    // The next row of the form.
    FormBuilder& row(std::initializer_list<Field> fields);
    // A widget across the whole width of the form (a grid of lines).
    FormBuilder& wide(QWidget* widget);

    // The caption the form put beside a field (a screen that renames it later).
    QLabel* captionOf(const QWidget* field) const;

    QGridLayout* layout() const { return layout_; }

private:
    QWidget* screen_;
    QGridLayout* layout_;
    int rows_ = 0;
};

}  // namespace widgets
