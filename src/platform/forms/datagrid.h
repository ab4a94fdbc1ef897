#pragma once
// The data grid bound to a Data control, and the pick-list grid (the same
// grid in the register lists' own kind).
//
// The grid shows the rows of the control's record set in its order and
// keeps its current row on the record set's current record: a move of
// either moves the other, and the new-row line leaves the record set past
// its last record. Edits are written into the table through a clone of the
// record set, so the record set itself does not change its position or
// edit state; other views of the same record set see the change at once.
// When the record set begins a new record or an edit of its own, the
// grid's edit not yet written is written; CancelUpdate drops it.

#include "platform/forms/datacontrol.h"
#include "platform/forms/gridbase.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <optional>

namespace forms {

class DataGrid : public GridBase {
    Q_OBJECT

public:
    DataGrid(QWidget* container, const QString& name, int index = -1);
    ~DataGrid() override;

    ControlKind kind() const override { return ControlKind::DataGrid; }

    DataControl* dataSource() const { return m_data; }
    // Binds the grid (DataSource). A grid without columns takes them from
    // the record set.
    void setDataSource(DataControl* source);

    // Columns anew from the record set: one per field in field order, the
    // field's name as caption and data field.
    void ReBind();
    // The rows read again from the record set.
    void Refresh() override;

    Control* cloneElement(int index) const override;

protected:
    int sourceRowCount() const override { return int(m_bookmarks.size()); }
    vb::Variant sourceValue(int row, int col) const override;
    vb::Variant sourceBookmark(int row) const override;
    int sourceRowOf(const vb::Variant& bookmark) const override;
    bool sourceWrite(int row, const QMap<int, QString>& edits) override;
    // A refused write or delete goes to the Data control's Error event; any
    // other error is one no handler caught.
    void writeFailed() override;
    void sourceDelete(const vb::Variant& bookmark) override;
    void sourceCurrentChanged(int row) override;
    bool sourceNumeric(int col) const override;
    bool sourceCanAdd() const override;
    bool sourceCanEdit() const override;
    void dataFieldChanged(int col) override;
    // Rows read from code are read anew (another connection may have
    // changed them); the cache serves one painting.
    void prepareRows() override { m_cache.clear(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DataControl;
    void recordsetReplaced();
    void notice(const jet::RecordsetNotice& notice);
    void reload();
    void resolveFields();
    int fieldOf(int col) const;
    const QList<vb::Variant>& rowValues(int row) const;
    int rowOfBookmark(const QString& bookmark) const;
    // The grid row of the record set's own record, `ownRow` when it stands
    // on one (found while loading).
    int currentSourceRow(int ownRow) const;
    static QString currentBookmarkOf(const jet::Recordset& rs);
    void forgetRows();

    QPointer<DataControl> m_data;
    jet::Recordset m_reader;
    QStringList m_bookmarks;
    // Row of each bookmark, built on the first look-up after a load: a
    // grid only shown never needs it.
    mutable QHash<QString, int> m_rowOf;
    mutable bool m_rowOfBuilt = false;
    QStringList m_fieldNames;
    QList<int> m_fieldTypes;
    bool m_updatable = false;
    bool m_moving = false;
    bool m_settling = false;   // writing its edit because the record set began one
    // The error of the last write the table refused, until reported.
    std::optional<vb::Error> m_refusal;
    mutable QHash<int, QList<vb::Variant>> m_cache;
};

// The pick-list grid of the customer and product lists.
class PickListGrid : public DataGrid {
    Q_OBJECT

public:
    PickListGrid(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::PickListGrid; }

    Control* cloneElement(int index) const override;
};

} // namespace forms
