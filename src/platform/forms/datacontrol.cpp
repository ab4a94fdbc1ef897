#include "platform/forms/datacontrol.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/dispatch.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace forms {

namespace {

bool isTextType(int type)
{
    return type == jet::dbText || type == jet::dbMemo;
}

// A field's value as its bound box shows it.
QString boxText(const vb::Variant& v, bool checkBox)
{
    if (checkBox)
        return !v.isBlank() && v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toStringOr();
}

// The value a bound box's text stores into a field: 524 when the field
// cannot take it (an empty box of a number or date field, text that is no
// number).
void storeText(jet::Field field, const QString& text, bool checkBox)
{
    const int type = field.Type();
    vb::Variant v;
    if (checkBox && type == jet::dbBoolean)
        v = vb::Variant(text.trimmed() == QLatin1String("1"));
    else if (text.isEmpty() && !isTextType(type))
        vb::raise(524);
    else
        v = vb::Variant(text);
    try {
        field.setValue(v);
    } catch (const vb::Error& e) {
        if (e.number() == 13 || e.number() == 6)
            vb::raise(524);
        throw;
    }
}

} // namespace

DataControl::DataControl(QWidget* container, const QString& name, int index)
    : QFrame(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto button = [this, layout](QStyle::StandardPixmap icon, int step) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(false);
        b->setIconSize(QSize(10, 10));
        b->setFixedWidth(18);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        connect(b, &QToolButton::clicked, this, [this, step] { guarded([&] { moveBy(step); }); });
        layout->addWidget(b);
        return b;
    };
    button(QStyle::SP_MediaSkipBackward, -2);
    button(QStyle::SP_MediaSeekBackward, -1);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setIndent(4);
    layout->addWidget(m_label, 1);
    button(QStyle::SP_MediaSeekForward, 1);
    button(QStyle::SP_MediaSkipForward, 2);
    resize(pixels(1215), pixels(300));
    hookEvents(this);
}

DataControl::~DataControl()
{
    m_subscription.reset();
    for (GridBase* g : grids()) {
        if (auto* d = qobject_cast<DataGrid*>(g))
            d->m_data = nullptr;
    }
}

void DataControl::setCaption(const QString& caption)
{
    m_caption = caption;
    m_label->setText(caption);
}

void DataControl::setRecordsetType(int type)
{
    if (type < vbRSTypeTable || type > vbRSTypeSnapShot)
        vb::raise(380);
    m_recordsetType = type;
}

void DataControl::Refresh()
{
    m_refreshed.reset();
    if (m_databaseName.trimmed().isEmpty()) {
        // No database: the binding is released.
        m_database = jet::Database();
        attach(jet::Recordset());
        return;
    }
    jet::Database db = jet::OpenDatabase(m_databaseName, m_exclusive, m_readOnly, m_connect);
    m_database = db;
    if (m_recordSource.trimmed().isEmpty()) {
        attach(jet::Recordset());
        return;
    }
    const int type = m_recordsetType == vbRSTypeTable      ? jet::dbOpenTable
                     : m_recordsetType == vbRSTypeSnapShot ? jet::dbOpenSnapshot
                                                           : jet::dbOpenDynaset;
    // Taken before the rows are read: a change in between reads them again next time.
    std::optional<Refreshed> refreshed;
    if (!m_exclusive) {
        try {
            refreshed = Refreshed{m_databaseName, m_connect, m_recordSource, m_recordsetType, m_readOnly,
                                  db.ContentStamp()};
        } catch (const vb::Error&) {
            refreshed.reset();   // the file locked past the wait: the set opens or fails as ever
        }
    }
    jet::Recordset rs = db.OpenRecordset(m_recordSource, type, m_readOnly ? jet::dbReadOnly : 0);
    if (!(rs.Bof() && rs.Eof()))
        rs.MoveFirst();
    attach(rs);
    m_refreshed = refreshed;
}

bool DataControl::unchangedSinceRefresh() const
{
    if (!m_refreshed || !m_recordset || m_exclusive || anyBindingChanged())
        return false;
    const Refreshed& r = *m_refreshed;
    if (r.databaseName != m_databaseName || r.connect != m_connect || r.recordSource != m_recordSource
        || r.recordsetType != m_recordsetType || r.readOnly != m_readOnly)
        return false;
    for (GridBase* g : grids()) {
        if (g->editActive() || g->dataChanged())
            return false;
    }
    try {
        if (m_recordset.EditMode() != jet::dbEditNone)
            return false;
        // A file put in place of the one open under the name is another file.
        if (jet::OpenDatabase(m_databaseName, false, m_readOnly, m_connect).connection() != m_database.connection())
            return false;
        return m_database.ContentStamp() == r.stamp;
    } catch (const vb::Error&) {
        return false;   // closed, gone or locked: Refresh tells
    }
}

bool DataControl::RefreshWhenChanged()
{
    if (!unchangedSinceRefresh()) {
        Refresh();
        return true;
    }
    if (!(m_recordset.Bof() && m_recordset.Eof()))
        m_recordset.MoveFirst();
    return false;
}

void DataControl::setRecordset(const jet::Recordset& recordset)
{
    attach(recordset);
}

void DataControl::attach(const jet::Recordset& recordset)
{
    m_refreshed.reset();
    m_subscription.reset();
    m_recordset = recordset;
    if (m_recordset) {
        try {
            m_subscription = m_recordset.subscribe([this](const jet::RecordsetNotice& n) { onNotice(n); });
        } catch (const vb::Error&) {
            // A closed record set: nothing to follow.
        }
    }
    m_bookmark = currentBookmark();
    for (GridBase* g : grids()) {
        if (auto* d = qobject_cast<DataGrid*>(g))
            d->recordsetReplaced();
    }
    loadBindings();
    // Released (no record set): nothing was repositioned.
    if (m_recordset)
        Reposition();
}

QString DataControl::currentBookmark() const
{
    if (!m_recordset)
        return {};
    try {
        if (m_recordset.Eof() || m_recordset.Bof())
            return {};
        return m_recordset.Bookmark();
    } catch (const vb::Error&) {
        return {};
    }
}

bool DataControl::saveLeftBindings(int action)
{
    if (!anyBindingChanged() || (!m_showingNew && m_bookmark.isEmpty()))
        return true;
    bool save = true;
    guarded([&] { Validate(action, save); });
    if (action == vbDataActionCancel)
        return false;
    if (!save) {
        loadBindings();
        return true;
    }
    // A handler that stored the boxes itself (UpdateRecord) left nothing.
    if (!anyBindingChanged())
        return true;
    try {
        saveBindings(m_bookmark, m_showingNew);
    } catch (const vb::Error& e) {
        // Another program changed what the user changed: the boxes show the
        // record as stored, what was typed over it is gone.
        if (e.number() == 3197)
            loadBindings();
        // The table refused what the user typed: no fault of the program.
        writeRefused(e.number(), e.description());
        return false;
    } catch (...) {
        handleUncaughtError();
        return false;
    }
    // Stored: leaving the record does not store it again.
    keepBindingTexts();
    return true;
}

void DataControl::keepBindingTexts()
{
    for (Binding& b : m_bindings) {
        if (b.object) {
            b.shown = b.control->defaultValue();
            b.read.reset();
        }
    }
}

void DataControl::onNotice(const jet::RecordsetNotice& n)
{
    const QList<GridBase*> gs = grids();
    // The set's own Update, not a clone's.
    const bool ownUpdate = n.origin == m_recordset;
    switch (n.change) {
    case jet::RecordsetChange::Moved: {
        saveLeftBindings(vbDataActionBookmark);
        m_bookmark = n.bookmark;
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        loadBindings();
        Reposition();
        break;
    }
    case jet::RecordsetChange::Changed:
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        if (ownUpdate) {
            // What the boxes held went into the record with it.
            loadBindings();
        } else if (n.bookmark == m_bookmark) {
            for (Binding& b : m_bindings) {
                if (b.object && b.control->defaultValue() == b.shown)
                    loadBinding(b);
            }
        }
        break;
    case jet::RecordsetChange::Added:
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        // The new record is stored; the set stays on the record it was on.
        if (ownUpdate)
            loadBindings();
        break;
    case jet::RecordsetChange::Deleted:
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        // What was typed over the record shown goes with it: leaving it
        // has nothing to store.
        if (!m_showingNew && n.bookmark == m_bookmark)
            keepBindingTexts();
        break;
    case jet::RecordsetChange::AddingNew:
        // Leaving the record shown stores its changed boxes, as a move does;
        // then the boxes show the new record.
        saveLeftBindings(vbDataActionAddNew);
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        loadBindings();
        break;
    case jet::RecordsetChange::Editing:
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        if (m_showingNew) {
            // The new record they showed is gone.
            loadBindings();
        } else {
            // Edit read the record again; what the user typed stays.
            for (Binding& b : m_bindings) {
                if (b.object && b.control->defaultValue() == b.shown)
                    loadBinding(b);
            }
        }
        break;
    case jet::RecordsetChange::Updating:
        // Update from code stores the boxes the user changed (UpdateRecord
        // has written them already).
        if (!m_writingRecord)
            writeBindings(m_recordset, false);
        break;
    case jet::RecordsetChange::Cancelled:
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        loadBindings();
        break;
    case jet::RecordsetChange::Requeried:
        m_bookmark = currentBookmark();
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        loadBindings();
        Reposition();
        break;
    case jet::RecordsetChange::Closed:
        m_bookmark.clear();
        for (GridBase* g : gs)
            static_cast<DataGrid*>(g)->notice(n);
        loadBindings();
        break;
    }
}

void DataControl::UpdateRecord()
{
    if (!m_recordset)
        vb::raise(91);
    for (GridBase* g : grids())
        g->Update();
    jet::Recordset rs = m_recordset;
    const bool adding = rs.EditMode() == jet::dbEditAdd;
    if (!adding && rs.EditMode() == jet::dbEditNone && !anyBindingChanged())
        return;
    // An edit begun here is the boxes' own; one begun from code is the code's.
    const bool ownEdit = rs.EditMode() == jet::dbEditNone;
    if (ownEdit)
        rs.Edit();
    m_writingRecord = true;
    try {
        if (ownEdit)
            refuseChangedElsewhere(rs);
        writeBindings(rs, adding);
        rs.Update();
    } catch (const vb::Error& e) {
        m_writingRecord = false;
        // Refused over another program's change: the edit goes, and the
        // boxes show the record as stored.
        if (ownEdit && e.number() == 3197 && rs.EditMode() != jet::dbEditNone)
            rs.CancelUpdate();
        throw;
    } catch (...) {
        m_writingRecord = false;
        throw;
    }
    m_writingRecord = false;
    m_bookmark = currentBookmark();
    loadBindings();
}

void DataControl::UpdateControls()
{
    for (GridBase* g : grids())
        g->Refresh();
    loadBindings();
}

void DataControl::bind(Control* control, const QString& dataField)
{
    if (!control)
        vb::raise(91);
    for (qsizetype i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings.at(i).control == control && m_bindings.at(i).object) {
            if (dataField.isEmpty()) {
                m_bindings.removeAt(i);
                return;
            }
            m_bindings[i].field = dataField;
            loadBinding(m_bindings[i]);
            return;
        }
    }
    if (dataField.isEmpty())
        return;
    Binding b;
    b.object = control->object();
    b.control = control;
    b.field = dataField;
    m_bindings.append(b);
    loadBinding(m_bindings.last());
}

QString DataControl::dataField(const Control* control) const
{
    for (const Binding& b : m_bindings) {
        if (b.control == control && b.object)
            return b.field;
    }
    return {};
}

bool DataControl::dataChanged(const Control* control) const
{
    for (const Binding& b : m_bindings) {
        if (b.control == control && b.object)
            return const_cast<Control*>(b.control)->defaultValue() != b.shown;
    }
    return false;
}

void DataControl::loadBindings()
{
    m_bindings.removeIf([](const Binding& b) { return !b.object; });
    try {
        m_showingNew = m_recordset && m_recordset.EditMode() == jet::dbEditAdd;
    } catch (const vb::Error&) {
        m_showingNew = false;
    }
    for (Binding& b : m_bindings)
        loadBinding(b);
}

void DataControl::loadBinding(Binding& b)
{
    if (!b.object)
        return;
    const bool checkBox = b.control->kind() == ControlKind::CheckBox;
    QString text;
    b.read.reset();
    try {
        if (m_recordset && m_recordset.EditMode() == jet::dbEditNone
            && (m_recordset.Eof() || m_recordset.Bof())) {
            text.clear();
        } else if (m_recordset) {
            text = boxText(m_recordset(b.field).Value(), checkBox);
            if (m_recordset.EditMode() != jet::dbEditAdd)
                b.read = text;
        }
    } catch (const vb::Error&) {
        // No current record (or a closed set): the box is emptied.
        text.clear();
        b.read.reset();
    }
    if (checkBox && text.isEmpty())
        text = QStringLiteral("0");
    b.control->setDefaultValue(text);
    b.shown = b.control->defaultValue();
}

bool DataControl::anyBindingChanged() const
{
    for (const Binding& b : m_bindings) {
        if (b.object && b.control->kind() != ControlKind::Label && b.control->defaultValue() != b.shown)
            return true;
    }
    return false;
}

void DataControl::writeBindings(jet::Recordset& target, bool all)
{
    for (Binding& b : m_bindings) {
        // A label shows its field and never stores it.
        if (!b.object || b.control->kind() == ControlKind::Label)
            continue;
        const QString text = b.control->defaultValue();
        // A new record takes every box but the empty ones left untouched
        // (their fields stay Null); a record edited takes the changed ones.
        if (text == b.shown && (!all || text.isEmpty()))
            continue;
        storeText(target(b.field), text, b.control->kind() == ControlKind::CheckBox);
    }
}

void DataControl::refuseChangedElsewhere(jet::Recordset& target) const
{
    for (const Binding& b : m_bindings) {
        if (!b.object || !b.read || b.control->kind() == ControlKind::Label
            || b.control->defaultValue() == b.shown)
            continue;
        const bool checkBox = b.control->kind() == ControlKind::CheckBox;
        if (boxText(target(b.field).Value(), checkBox) != *b.read)
            jet::sql::raiseJet(3197);
    }
}

void DataControl::saveBindings(const QString& bookmark, bool adding)
{
    // The record set has moved on already (a move drops a pending AddNew).
    jet::Recordset w = m_recordset.Clone();
    detail::writeOrCancel(w, [&] {
        if (adding) {
            bool anyText = false;
            for (const Binding& b : m_bindings) {
                if (b.object && !b.control->defaultValue().isEmpty()
                    && b.control->kind() != ControlKind::CheckBox && b.control->kind() != ControlKind::Label)
                    anyText = true;
            }
            if (!anyText)
                return;
            w.AddNew();
        } else {
            w.setBookmark(bookmark);
            w.Edit();
            refuseChangedElsewhere(w);
        }
        writeBindings(w, adding);
        w.Update();
    });
}

void DataControl::writeRefused(int number, const QString& description)
{
    int response = vbDataErrDisplay;
    guarded([&] { Error(number, response); });
    if (response != vbDataErrContinue)
        MsgBox(description);
}

void DataControl::moveBy(int step)
{
    if (!m_recordset || (m_recordset.Bof() && m_recordset.Eof()))
        return;
    // The card is stored before the move: one the table refuses stays, with
    // what was typed, to be corrected or cancelled.
    const int action = step == -2   ? vbDataActionMoveFirst
                       : step == -1 ? vbDataActionMovePrevious
                       : step == 1  ? vbDataActionMoveNext
                                    : vbDataActionMoveLast;
    if (!saveLeftBindings(action))
        return;
    jet::Recordset rs = m_recordset;
    switch (step) {
    case -2:
        rs.MoveFirst();
        break;
    case -1:
        if (rs.Bof())
            rs.MoveFirst();
        else {
            rs.MovePrevious();
            if (rs.Bof())
                rs.MoveFirst();
        }
        break;
    case 1:
        if (rs.Eof())
            rs.MoveLast();
        else {
            rs.MoveNext();
            if (rs.Eof())
                rs.MoveLast();
        }
        break;
    default:
        rs.MoveLast();
        break;
    }
}

void DataControl::addGrid(GridBase* grid)
{
    if (!grids().contains(grid))
        m_grids.append(grid);
}

void DataControl::removeGrid(GridBase* grid)
{
    m_grids.removeIf([grid](const QPointer<GridBase>& g) { return !g || g == grid; });
}

QList<GridBase*> DataControl::grids() const
{
    QList<GridBase*> out;
    for (const QPointer<GridBase>& g : m_grids) {
        if (g)
            out.append(g.data());
    }
    return out;
}

Control* DataControl::cloneElement(int index) const
{
    auto* c = new DataControl(parentWidget(), name(), index);
    c->m_databaseName = m_databaseName;
    c->m_connect = m_connect;
    c->m_recordSource = m_recordSource;
    c->m_recordsetType = m_recordsetType;
    c->m_readOnly = m_readOnly;
    c->m_exclusive = m_exclusive;
    c->setCaption(m_caption);
    c->copyCommon(*this);
    return c;
}

namespace detail {

void writeOrCancel(jet::Recordset& rs, const std::function<void()>& write)
{
    try {
        write();
    } catch (...) {
        try {
            if (rs.EditMode() != jet::dbEditNone)
                rs.CancelUpdate();
        } catch (...) {
            // The write's error is the one to report: a failing cancel adds
            // nothing the caller can act on.
        }
        throw;
    }
}

} // namespace detail

} // namespace forms
