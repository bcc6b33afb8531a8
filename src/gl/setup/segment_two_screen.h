#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gl {

// The segment-2 values under each segment 1 (ctlGLSeg2): add and change.
class SegmentTwoScreen : public widgets::SetupScreen {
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

    // The composed key "01-001", once both parts are typed in full.
    widgets::SetupKey key() const override;

protected:
    bool keyLeft() override;
    bool showRow(const widgets::SetupKey& key) override;
    bool saveAllowed(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;
    // After a save the focus goes back to the segment-1 box.
    void rowSaved() override;

private:
    bool loadSegmentOne();
    void findSegmentOne();
    void findSegmentTwo();

    finder::Finder finder_;
    QString key_;
};

}  // namespace gl
