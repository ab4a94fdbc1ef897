#pragma once
// The Data control: a database name, a connect string and a record source
// (a table name or an SQL text) that Refresh opens as a record set; or a
// record set given to it from code. Controls bound to it follow its current
// record: data grids show its rows, and bound text boxes, labels, masked
// edit boxes and check boxes show their field of the current record.
//
// Several Data controls, in one form or in several, may be given the same
// record set object: a move, an edit or a delete made through any of them
// or through the record set in code is seen by all (the database layer's
// change notification). Bound boxes that were changed are written back
// when the record set moves to another record or begins a new one (the
// control's own buttons write them before they move, and stay when that
// fails), by UpdateRecord, and by the record set's Update; a record deleted
// takes what was typed over it along. AddNew, Edit and CancelUpdate on the
// record set show at once in the bound boxes.
//
// A record another program (or another record set) changed after the boxes
// were given it is written only where the user's boxes and that change do
// not meet: a changed box whose field was changed meanwhile refuses the
// write the control or its UpdateRecord makes (3197), nothing of the record
// is stored, and the boxes show the record as it is stored now. The boxes
// written from code's own Edit and Update store as ever.

#include "platform/forms/control.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace forms {

class GridBase;

// RecordsetType as the control knew it.
enum DataRecordsetType { vbRSTypeTable = 0, vbRSTypeDynaset = 1, vbRSTypeSnapShot = 2 };
// The Response of the Error event.
enum DataErrResponse { vbDataErrContinue = 0, vbDataErrDisplay = 1 };
// The Action of the Validate event (those the control raises it with, and
// Cancel, which a handler sets).
enum DataValidateAction {
    vbDataActionCancel = 0,
    vbDataActionMoveFirst = 1,
    vbDataActionMovePrevious = 2,
    vbDataActionMoveNext = 3,
    vbDataActionMoveLast = 4,
    vbDataActionAddNew = 5,
    vbDataActionBookmark = 9,
};

class DataControl : public QFrame, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QFrame)

public:
    DataControl(QWidget* container, const QString& name, int index = -1);
    ~DataControl() override;

    ControlKind kind() const override { return ControlKind::Data; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& path) { m_databaseName = path; }
    // The Connect property ("Access 2000;"): kept with the database.
    QString connectString() const { return m_connect; }
    void setConnectString(const QString& connect) { m_connect = connect; }
    QString recordSource() const { return m_recordSource; }
    void setRecordSource(const QString& source) { m_recordSource = source; }
    int recordsetType() const { return m_recordsetType; }
    void setRecordsetType(int type);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool exclusive() const { return m_exclusive; }
    void setExclusive(bool on) { m_exclusive = on; }

    // Opens the database and the record source anew and moves to the first
    // record. Pending edits of bound grids and boxes are dropped. An empty
    // record source leaves the control without a record set.
    void Refresh();
    // Refresh, unless it would read the very rows the control has: the same
    // database, source, type and mode as the last Refresh, its record set
    // still the one given to the control, no edit pending in the set, its
    // grids or its boxes, and nobody has changed the file since (another
    // program's change included). Then only moves to the first record.
    // True when it refreshed.
    bool RefreshWhenChanged();

    // The record set (Nothing before Refresh); setting one binds the
    // control to that very object without moving it.
    jet::Recordset Recordset() const { return m_recordset; }
    void setRecordset(const jet::Recordset& recordset);
    // The database Refresh opened (Nothing when the record set came from
    // code). Closing it from code leaves the bound controls empty.
    jet::Database Database() const { return m_database; }

    // Writes the pending edits of the bound grids and the bound boxes into
    // the current record (or the record being added) and updates it. A
    // box whose text its field cannot take raises 524. It raises no
    // Validate, as the old control's did not: its caller checks the boxes
    // itself, and a Validate handler may call it.
    void UpdateRecord();
    // Shows the current record (or the record being added) in the bound
    // boxes again, dropping their changes and the grids' pending edits.
    void UpdateControls();

    // Binding of a text box, label, masked edit box or check box to a
    // field of the current record (DataSource and DataField). An empty
    // field name unbinds.
    void bind(Control* control, const QString& dataField);
    void unbind(Control* control) { bind(control, QString()); }
    QString dataField(const Control* control) const;
    // Whether the box's value differs from what the record gave it.
    bool dataChanged(const Control* control) const;

    // After every move of the record set, and when the control is given a
    // record set (Refresh, Recordset set from code).
    Event<> Reposition;
    // Before the control writes changed bound boxes by itself as their
    // record is left: Action and Save (true). Its own move buttons give
    // MoveFirst to MoveLast and do not move when a handler sets Action to
    // vbDataActionCancel: nothing is written and the boxes keep what was
    // typed. A record set moved by anything else has moved already
    // (Bookmark; AddNew for a new record begun): Cancel writes nothing and
    // the boxes show where it went. Save set false writes nothing either
    // and lets the move go on. Not raised when no box was changed.
    Event<int&, bool&> Validate;
    // A write that a bound grid or the changed bound boxes made on their
    // own failed (the user left an edited row, the control's buttons or
    // anything else moved the record set or began a new record): DataErr
    // and Response. Unless a handler sets Response to vbDataErrContinue,
    // the error's text is shown in a box. Nothing was written. The grid
    // keeps the row it left, the buttons do not move and the boxes keep
    // what was typed, for correcting or cancelling; a record set that has
    // moved on drops it.
    Event<int, int&> Error;

    Control* cloneElement(int index) const override;

private:
    friend class DataGrid;
    struct Binding {
        QPointer<QObject> object;
        Control* control = nullptr;
        QString field;
        QString shown;   // the value the record gave it
        // The field's value as the record gave it, as a box's text; none
        // without a record shown (or once stored until shown again).
        std::optional<QString> read;
    };

    void attach(const jet::Recordset& recordset);
    void onNotice(const jet::RecordsetNotice& notice);
    void addGrid(GridBase* grid);
    void removeGrid(GridBase* grid);
    QList<GridBase*> grids() const;
    void loadBindings();
    void loadBinding(Binding& b);
    // Writes the changed boxes into the record with the bookmark, or into
    // a new record when they showed one being added (a clone does the work,
    // so the record set itself stays where it is).
    void saveBindings(const QString& bookmark, bool adding);
    void writeBindings(jet::Recordset& target, bool all);
    // Edit has read the record into `target`: a box the user changed whose
    // field is no longer as the box was given it was changed by another
    // program (or set) meanwhile, and storing the box would write over that
    // change: 3197. A change to a field the user left alone stays.
    void refuseChangedElsewhere(jet::Recordset& target) const;
    // The record shown is being left by the action: Validate, then its
    // changed boxes are stored. False when a handler cancelled or the write
    // failed; a refusal of the table goes to the Error event.
    bool saveLeftBindings(int action);
    // The boxes' texts count as unchanged from here on.
    void keepBindingTexts();
    bool anyBindingChanged() const;
    QString currentBookmark() const;
    void moveBy(int step);
    // The Error event and its default response.
    void writeRefused(int number, const QString& description);

    QString m_caption;
    QString m_databaseName;
    QString m_connect;
    QString m_recordSource;
    int m_recordsetType = vbRSTypeDynaset;
    bool m_readOnly = false;
    bool m_exclusive = false;
    jet::Database m_database;
    jet::Recordset m_recordset;
    // What the last Refresh opened, and the file's stamp before it read.
    struct Refreshed {
        QString databaseName, connect, recordSource;
        int recordsetType = vbRSTypeDynaset;
        bool readOnly = false;
        jet::Database::Stamp stamp;
    };
    std::optional<Refreshed> m_refreshed;
    bool unchangedSinceRefresh() const;
    jet::Subscription m_subscription;
    QString m_bookmark;  // the current record as last seen
    bool m_showingNew = false;  // the boxes show a record being added
    bool m_writingRecord = false;  // UpdateRecord's own Update
    QList<Binding> m_bindings;
    QList<QPointer<GridBase>> m_grids;
    QLabel* m_label = nullptr;
};

namespace detail {
// Runs a write through the record set (AddNew or Edit, the fields, Update);
// when it fails, a pending AddNew or Edit is cancelled so that no half-made
// record stays behind, and the write's own error goes on to the caller.
void writeOrCancel(jet::Recordset& rs, const std::function<void()>& write);
} // namespace detail

} // namespace forms
