/*
 * Lets a user add, change or delete payment promises in one window that works in either add or
 * edit mode. The field checks pass results to each other through the name boxes and
 * controlAccount_, and the buttons and lookups all work on the session's connection.
 */
#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace widgets {
class DatePicker;
}

namespace shell {

class CompanySession;

namespace forms {

struct Promise;

// "Customer Payment Promises...": an instalment customer's promise to pay by
// a date, added or edited as AllowEdit says.
class PromiseWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER allowEdit_)

public:
    explicit PromiseWindow(CompanySession& session, QWidget* parent = nullptr);

private:
    QLineEdit* box(const char* name, int maxLength = 0);
    QPushButton* findButton(const char* name);
    void resetForm(bool focusLocation = true);
    bool loadPromise();
    bool checkLocation(QLineEdit* idBox, QLineEdit* nameBox);
    bool checkTransactionType();
    bool checkCustomer();
    Promise shownPromise() const;
    bool savePromise();
    void deletePromise();
    void lookUp(QLineEdit* into, const QString& caption, const QString& source, const QString& filter,
                std::vector<db::Value> filterValues, int column, const QString& start);

    // Held by reference, so the session has to outlive the window.
    CompanySession& session_;
    // Setting the property changes no widget by itself; the mode shows from the next resetForm on.
    bool allowEdit_ = false;
    // Written by checkTransactionType and read by checkCustomer, so the type has to be checked
    // first.
    QString controlAccount_;
    finder::Finder finder_;
    widgets::FieldValidator validator_;
    QLineEdit* txtLocID_;
    QLineEdit* txtLocName_;
    QLineEdit* txtDocNo_;
    QPushButton* cmdFindDoc_;
    QPushButton* cmdNewDoc_;
    widgets::DatePicker* dtpDocDate_;
    QLineEdit* txtCustLocID_;
    QLineEdit* txtLocName1_;
    QLineEdit* txtTypeID_;
    QLineEdit* txtTypeName_;
    QLineEdit* txtCustID_;
    QLineEdit* txtCustName_;
    QLineEdit* txtDueBal_;
    widgets::DatePicker* dtpPromDate_;
    QLineEdit* txtDescp_;
    QPushButton* cmdSave_;
    QPushButton* cmdDelete_;
};

}  // namespace forms

}  // namespace shell
