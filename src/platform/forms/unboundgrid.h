#pragma once
// The unbound data grid: it holds no record set. It asks the form for its
// rows through UnboundReadData and hands an edited row back through
// UnboundWriteData, in a row buffer of values and bookmarks. A bookmark is
// whatever the form gives (the program uses the row index as text, " 0").
//
// Reads go forward from a Null start (the place before the first row), a
// buffer at a time, until the form fills fewer rows than asked. A write
// carries the edited row's changed cells, Null for the others; the form
// refuses it by setting the buffer's RowCount to 0, and the row then shows
// what the form holds. The rows are read on the first show or use, and
// again on Refresh.

#include "platform/forms/gridbase.h"

#include <QList>

namespace forms {

class RowBuffer {
public:
    RowBuffer(int rows, int columns);

    // The rows asked for; the form sets the rows it filled (0 refuses a
    // write). 380 outside 0 .. the rows asked for.
    int RowCount() const { return m_count; }
    void setRowCount(int count);
    int ColumnCount() const { return m_columns; }
    // 9 outside the buffer.
    vb::Variant Value(int row, int col) const;
    void setValue(int row, int col, const vb::Variant& value);
    vb::Variant Bookmark(int row) const;
    void setBookmark(int row, const vb::Variant& bookmark);

private:
    void check(int row, int col) const;
    int m_rows;
    int m_columns;
    int m_count;
    QList<vb::Variant> m_values;
    QList<vb::Variant> m_bookmarks;
};

class UnboundGrid : public GridBase {
    Q_OBJECT

public:
    UnboundGrid(QWidget* container, const QString& name, int index = -1);
    ~UnboundGrid() override;

    ControlKind kind() const override { return ControlKind::DataGrid; }

    // Reads every row again; an edit not yet written is dropped.
    void Refresh() override;

    Event<RowBuffer&, const vb::Variant&, bool> UnboundReadData; // RowBuf, StartLocation, ReadPriorRows
    Event<RowBuffer&, const vb::Variant&> UnboundWriteData;      // RowBuf, WriteLocation

    Control* cloneElement(int index) const override;

protected:
    int sourceRowCount() const override;
    vb::Variant sourceValue(int row, int col) const override;
    vb::Variant sourceBookmark(int row) const override;
    int sourceRowOf(const vb::Variant& bookmark) const override;
    bool sourceWrite(int row, const QMap<int, QString>& edits) override;
    void sourceDelete(const vb::Variant& bookmark) override { (void)bookmark; }
    bool sourceCanAdd() const override { return false; }
    bool sourceNumeric(int col) const override;
    void prepareRows() override;

private:
    struct Row {
        vb::Variant bookmark;
        QList<vb::Variant> values;
    };
    void readAll();
    void rereadRow(int row, const QMap<int, QString>& written);

    QList<Row> m_rows;
    bool m_read = false;
    bool m_reading = false;
};

} // namespace forms
