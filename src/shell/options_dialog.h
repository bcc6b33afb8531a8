#pragma once

#include "shell/shell_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace shell {

// The options window (frmOPtions): reads the per-user values when it opens,
// writes them all back on Apply and closes; Cancel writes nothing.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget* parent = nullptr);

    void apply();
    ShellOptions chosen() const;

signals:
    // The picture alignment just applied, for the open main window.
    void alignmentApplied(int alignment);

private:
    void show(const ShellOptions& options);
    void showStylePreview(int style);

    QComboBox* cboDes_;
    QCheckBox* chkPrint_;
    QCheckBox* chkShowCopies_;
    QCheckBox* chkGroupTree_;
    QCheckBox* chkShowTCode_;
    QComboBox* cboPic_;
    QCheckBox* chkSlipPrinter_;
    QComboBox* cboPrinters_;
    QRadioButton* optBar_;
    QRadioButton* optTree_;
    QLabel* barPreview_;
    QLabel* treePreview_;
};

}  // namespace shell
