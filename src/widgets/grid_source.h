#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace widgets {

// The rows a DataGrid shows: a query result (read only) or a value array.
// Row and column indexes are 0-based; the grid's column k is the source's
// column k.
class GridSource {
public:
    // Told about changes the grid did not make itself.
    class Observer {
    public:
        virtual void sourceAboutToReset() = 0;
        virtual void sourceReset() = 0;
        // Instead of sourceReset: the rows were replaced by new ones of the
        // same document (a recompute), so the row being edited keeps its
        // edits, a new row being typed at the new end.
        virtual void sourceReplaced() = 0;
        virtual void sourceValueChanged(int row, int col) = 0;

    protected:
        ~Observer() = default;
    };

    virtual ~GridSource() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QVariant value(int row, int col) const = 0;
    virtual QString columnName(int) const { return {}; }

    // Sources that read their rows in steps: prefetch() reads the next step
    // and gives how many rows it holds; they count as rows only once
    // acceptPrefetched() is called, so the grid can announce them first.
    virtual bool canFetchMore() const { return false; }
    virtual int prefetch() { return 0; }
    virtual void acceptPrefetched() {}

    // Sources the user may add to, change and delete from.
    virtual bool isWritable() const { return false; }
    virtual void appendRow(const QList<QVariant>&) {}
    // Cells without a value are unchanged.
    virtual void writeRow(int, const QList<std::optional<QVariant>>&) {}
    virtual void removeRow(int) {}

    void setObserver(Observer* observer) { observer_ = observer; }

protected:
    Observer* observer() const { return observer_; }

private:
    Observer* observer_ = nullptr;
};

}  // namespace widgets
