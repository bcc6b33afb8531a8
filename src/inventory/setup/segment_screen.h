#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace inventory {

// The codes of one item-code segment level with the codes of the levels
// above it (ctlIcSeg1 to ctlIcSeg3): add and change, never delete.
class SegmentScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    // The level names, as the host gives them, into the code labels.
    Q_INVOKABLE void segval(const QString& seg1);
    Q_INVOKABLE void segval(const QString& seg1, const QString& seg2);
    Q_INVOKABLE void segval(const QString& seg1, const QString& seg2, const QString& seg3);

    // Levels 1 to the screen's own; the others stay null.
    std::array<QLabel*, 3> lblSegID{};
    std::array<QLineEdit*, 3> txtSegID{};
    std::array<QPushButton*, 3> cmdFind{};
    std::array<QLineEdit*, 3> txtSegmentName{};
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

protected:
    SegmentScreen(int level, QWidget* parent);

private:
    QStringList codes(int levels) const;
    bool checkParent(int level);
    bool checkOwn();
    void save();
    void find(int level);

    int level_;
    widgets::FieldValidator validator_;
    finder::Finder finder_;
};

class SegmentOneScreen : public SegmentScreen {
    Q_OBJECT
public:
    explicit SegmentOneScreen(QWidget* parent = nullptr) : SegmentScreen(1, parent) {}
};

class SegmentTwoScreen : public SegmentScreen {
    Q_OBJECT
public:
    explicit SegmentTwoScreen(QWidget* parent = nullptr) : SegmentScreen(2, parent) {}
};

class SegmentThreeScreen : public SegmentScreen {
    Q_OBJECT
public:
    explicit SegmentThreeScreen(QWidget* parent = nullptr) : SegmentScreen(3, parent) {}
};

}  // namespace inventory
