#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gl {

struct SegmentOne;

// The segment-1 values of the account code (ctlGLSeg1): add and change, never delete.
class SegmentOneScreen : public widgets::SetupScreen {
    Q_OBJECT
    Q_PROPERTY(QString Segment READ segment WRITE setSegment)

public:
    explicit SegmentOneScreen(QWidget* parent = nullptr);

    QString segment() const;
    void setSegment(const QString& name);
    Q_INVOKABLE void SetKey(const QString& key) { key_ = key; }
    // Shows the segment as if its code had been typed and the box left.
    Q_INVOKABLE void GetData(const QString& value);

    QLabel* lblSegID;
    QLineEdit* txtSeg1ID;
    QPushButton* cmdFind;
    QLineEdit* txtSegmentName;
    QComboBox* cboFamily;

protected:
    bool keyLeft() override;
    bool showRow(const widgets::SetupKey& key) override;
    bool saveAllowed(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;

private:
    SegmentOne shownSegment() const;
    void find();

    finder::Finder finder_;
    QString key_;
};

}  // namespace gl
