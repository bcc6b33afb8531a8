#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace widgets {

// The program's open module windows in the order they were opened: the
// dispatcher adds each window it opens; a window leaves the list when it is
// closed or destroyed. Feeds the Window menu, the "bring an open screen to
// the front" rule and the exit.
class WindowList : public QObject {
    Q_OBJECT

public:
    explicit WindowList(QObject* parent = nullptr);

    // Adding a window already listed keeps its place.
    void add(QWidget* window);
    QList<QWidget*> windows() const;
    // The first open window whose caption is exactly this text, or null.
    QWidget* find(const QString& caption) const;
    // Closes every window in order; stops at the first that refuses to close
    // and gives false.
    bool closeAll();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remove(QObject* window);
    void forget(QObject* window);

    QList<QPointer<QWidget>> windows_;
};

}  // namespace widgets
