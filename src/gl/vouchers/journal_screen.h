#pragma once

#include "common/company.h"
#include "finder/finder.h"
#include "database/gl_new_doc_no.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class DatePicker;
}

namespace gl {

class VoucherLinesPanel;
class VoucherPrinter;

// The journal voucher screen (QvGLTRNS.ctlGLJV): new journal vouchers, or
// in editing mode the saved vouchers of the journal or of a defined book.
// The host writes Connection, ConfigID, BookID, User, then IsEdit, and
// writes them all again whenever the journal is picked once more.
class JournalScreen : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(int ConfigID READ configId WRITE setConfigId)
    Q_PROPERTY(QString BookID READ bookId WRITE setBookId)
    Q_PROPERTY(bool IsEdit READ isEdit WRITE setIsEdit)
    Q_PROPERTY(bool HoldsUnsavedLines READ holdsUnsavedLines)

public:
    explicit JournalScreen(QWidget* parent = nullptr);
    ~JournalScreen() override;

    int configId() const { return configId_; }
    void setConfigId(int configId) { configId_ = configId; }
    const QString& bookId() const { return bookId_; }
    // A new book after set-up clears the voucher shown.
    void setBookId(const QString& bookId);
    bool isEdit() const { return isEdit_; }
    void setIsEdit(bool edit);
    // Lines typed or loaded and not saved (HoldsUnsavedLines): the dispatcher asks
    // before another book or mode takes the screen.
    bool holdsUnsavedLines() const;

    void setPrinter(VoucherPrinter* printer) { printer_ = printer; }

    QComboBox* cboMonth;
    QComboBox* cboYear;
    QLineEdit* txtDocNo;
    QPushButton* cmdFind;
    widgets::DatePicker* dtpDocDate;
    QLabel* lblConfigID;
    QLineEdit* txtConfigID;
    QPushButton* cmdFindCnfg;
    QLineEdit* txtCnfgDesc;
    VoucherLinesPanel* lines;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    void applyMode();
    void clearVoucher();
    bool checkConfiguration();
    bool loadTypedVoucher();
    void save();
    void remove();
    void findVoucher();
    void findConfiguration();
    database::VoucherPeriod period() const;
    QString caption() const;

    int configId_ = 0;
    QString bookId_;
    bool isEdit_ = false;
    bool setUpDone_ = false;
    bool allowPostedEdit_ = false;
    std::int64_t loadedDetId_ = 0;
    common::Company company_;
    VoucherPrinter* printer_;
    widgets::FieldValidator validator_;
    finder::Finder finder_;
};

}  // namespace gl
