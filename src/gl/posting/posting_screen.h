#pragma once

#include "gl/posting/voucher_posting_store.h"
#include "widgets/module_control.h"

#include <QDate>

#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class QTableWidget;

namespace common {
class Company;
}

namespace widgets {
class DatePicker;
}

namespace gl {

// Voucher posting (ctlGLPOST): lists the unposted vouchers of a date
// range, books and users, and marks the ticked balanced ones posted.
class PostingScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    enum Column { BookName, ConfigId, DocNo, Date, User, Post, ColumnCount };

    explicit PostingScreen(QWidget* parent = nullptr);
    ~PostingScreen() override;

    QListWidget* lstBooks;
    QListWidget* lstUsers;
    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QTableWidget* grdPost;
    QPushButton* cmdRefresh;
    QPushButton* cmdSelect;
    QPushButton* cmdPost;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    void rebuildLists();
    void refresh();
    void selectAll();
    void post();
    void print();
    void updateRefresh();
    void showVouchers();

    std::unique_ptr<common::Company> company_;
    std::vector<PostingBook> books_;
    std::vector<UnpostedVoucher> vouchers_;
    bool rebuilding_ = false;
};

}  // namespace gl
