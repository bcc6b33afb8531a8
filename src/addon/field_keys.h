#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QKeyEvent;

namespace addon {

// The keyboard rules of one attached control. It watches the control (and
// the inner editors of a compound control) and lives as long as the add-on
// that made it. A rule that fails is shown in the suite's error form, named
// by `procedure` and `object`.
class FieldKeys : public QObject {
    Q_OBJECT

public:
    FieldKeys(QWidget* field, QString procedure, QString object, QObject* parent);

    QWidget* field() const { return field_; }

protected:
    // True consumes the key.
    virtual bool keyPressed(QKeyEvent& event) = 0;
    virtual void focusedIn() {}
    // Also watch a part of the field that receives its keys itself.
    void watch(QWidget* part);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> field_;
    QString procedure_;
    QString object_;
};

}  // namespace addon
