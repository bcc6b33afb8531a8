#pragma once

#include "widgets/module_control.h"

#include <QString>

#include <map>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace common {
class Inventory;
}

namespace gl::accountposting {

class PostingRun;

// ctlAccPost: ticks the kinds of documents to post and runs the posting;
// the run itself is PostingRun's.
class AccountPostingScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit AccountPostingScreen(QWidget* parent = nullptr);
    ~AccountPostingScreen() override;

protected:
    void setUp() override;

private:
    QCheckBox* kindBox(const char* name, const QString& caption, int left, int top, int width);
    void checkAll();
    void uncheckAll();
    void process();
    void close();

    QGroupBox* Frame1;
    QCheckBox* chkRec;
    QCheckBox* chkPR;
    QCheckBox* chkTr;
    QCheckBox* chkSales;
    QCheckBox* chkCns;
    QCheckBox* chkPyRec;
    QCheckBox* chkAdj;
    QCheckBox* chkAsmb;
    QLabel* lblStatus;
    QCheckBox* chkAllU;
    QCheckBox* chkAll;
    QProgressBar* pbar;
    QPushButton* cmdProcess;
    QPushButton* cmdCancel;

    // The box of each kind, by the kind's name in the rules.
    std::map<QString, QCheckBox*> boxOfKind_;
    std::unique_ptr<common::Inventory> inventory_;
    bool noPost_ = false;
    PostingRun* running_ = nullptr;
    bool closeAfterRun_ = false;
};

}  // namespace gl::accountposting
