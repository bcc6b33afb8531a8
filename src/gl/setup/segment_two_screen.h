#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gl {

// The segment-2 values under each segment 1 (ctlGLSeg2): add and change.
class SegmentTwoScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit SegmentTwoScreen(QWidget* parent = nullptr);

    // The company's names of the two segments, as the labels of the boxes.
    Q_INVOKABLE void SegVal(const QString& seg1, const QString& seg2);
    Q_INVOKABLE void SetKey(const QString& key) { key_ = key; }
    // "01-001": fills both boxes and loads as if each had been left.
    Q_INVOKABLE void GetData(const QString& value);

    QLabel* lblSeg1ID;
    QLineEdit* txtSeg1ID;
    QPushButton* cmdFind1;
    QLineEdit* txtSeg1Name;
    QLabel* lblSeg2ID;
    QLineEdit* txtSeg2ID;
    QPushButton* cmdFind2;
    QLineEdit* txtSegmentName;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

private:
    bool loadSegmentOne();
    bool loadSegmentTwo();
    void save();
    void findSegmentOne();
    void findSegmentTwo();

    widgets::FieldValidator validator_;
    finder::Finder finder_;
    QString key_;
};

}  // namespace gl
