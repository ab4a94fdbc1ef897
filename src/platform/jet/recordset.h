#pragma once
// DAO Recordset: the rows of a table or a query with a current position.
//
// A Recordset is a handle: copies share one position, as object variables
// did ("Set rs2 = rs"); Clone() gives a second position over the same rows.
// Table and dynaset sets are updatable when they read one table; a snapshot
// is read-only; a forward-only snapshot reads its rows as it moves (MoveNext
// only, 3251 for going back). A plain table is read in insertion order. Rows added through
// a set go to its end; rows changed elsewhere on the same database are read
// again when the set moves onto them, and by Edit whoever changed them.
//
// A dynaset whose columns are all its one table's own reads only its rows'
// keys when opened, and a row's values when they are first wanted, together
// with the unread rows after it (before it going back) in one statement
// (Find reads larger blocks). From then on the row keeps those values, as
// every set keeps another program's later changes from a row until Edit:
// another program's change made before the first read shows, and a row it
// deleted by then (or whose table it dropped) reads as deleted (3167) and
// is passed over by moves once found so. Other sets read every row when
// opened.

#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/runtime/variant.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace jet {

namespace detail {
struct Cursor;
struct RowSet;
}

class Database;

// What a record set tells the controls bound to it.
enum class RecordsetChange {
    Moved,       // the position of the set it was subscribed on changed
    Changed,     // a row was saved by Edit + Update
    Added,       // a row was saved by AddNew + Update (at the end)
    Deleted,     // a row was deleted
    Requeried,   // the rows were read anew; old bookmarks are gone
    Closed,
    // The edit state of the set it was subscribed on; like moves, told only
    // to that position's listeners. The bookmark is the current row's ("" without one).
    AddingNew,   // AddNew began a new record (its values in the fields now)
    Editing,     // Edit began an edit of the current row
    Updating,    // Update is about to write; the fields may still be set, and an
                 // error thrown here stops the update with the edit still pending
    Cancelled,   // CancelUpdate dropped the pending new record or edit
};

struct RecordsetNotice;

// Ends a subscription when it goes out of scope.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    void reset();
    bool active() const { return m_id != 0 && !m_set.expired(); }

private:
    friend class Recordset;
    std::weak_ptr<detail::RowSet> m_set;
    quint64 m_id = 0;
};

class Recordset {
public:
    Recordset() = default;   // Nothing: every call raises 91
    bool isNothing() const { return !d; }
    explicit operator bool() const { return d != nullptr; }
    // The same object (not merely the same rows).
    bool operator==(const Recordset& other) const { return d == other.d; }
    bool operator!=(const Recordset& other) const { return d != other.d; }

    QString Name() const;             // the source it was opened on
    int Type() const;                 // dbOpenTable, dbOpenDynaset, dbOpenSnapshot, dbOpenForwardOnly
    bool Updatable() const;
    int EditMode() const;

    // EOF is a macro of the C library, hence Eof().
    bool Eof() const;
    bool Bof() const;
    bool BOF() const { return Bof(); }

    // 3021 on an empty set; Next at the end and Previous at the start too.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);

    // Rows reached so far for dynasets and snapshots (exact after
    // MoveLast), all rows for a table.
    long RecordCount() const;
    long AbsolutePosition() const;    // 0-based; -1 without a current row
    void setAbsolutePosition(long position);

    // A text that identifies the current row in this set and its clones.
    QString Bookmark() const;
    void setBookmark(const QString& bookmark);   // 3159 for a foreign one
    bool Bookmarkable() const { return true; }
    QString LastModified() const;     // bookmark of the row last saved here
    Recordset Clone() const;          // no current row until moved or bookmarked
    // The database the set was opened on: changes made through the set
    // join its transactions.
    jet::Database Parent() const;

    // Jet criteria over the set's rows in its order. Without a match the
    // position stays and NoMatch() is true. On a set that reads rows when
    // wanted, "Column = 'text'" of a text column of its table asks the file
    // (by the column's index) which rows hold the text: rows not read yet
    // that do not are passed over unread.
    void FindFirst(const QString& criteria);
    void FindLast(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    bool NoMatch() const;

    // Table-type sets: Index orders the set by an index; Seek finds by its
    // key with "=", ">=", ">", "<=" or "<".
    QString Index() const;
    void setIndex(const QString& name);
    void Seek(const QString& comparison, const QList<vb::Variant>& keys);
    void Seek(const QString& comparison, const vb::Variant& key)
    {
        Seek(comparison, QList<vb::Variant>{key});
    }

    // Optimistic locking, as the old engine's: Edit reads the current row
    // again from the file, another user's changes included, and Update
    // stores it only when the row is still as Edit read it (the check and
    // the write in one write transaction). Otherwise Update raises 3197
    // (another user or set changed it; nothing is stored, the edit stays
    // pending and the set shows their values: Edit again to start from
    // them) or 3167 (deleted). 3260: another writer kept the file locked
    // past the wait (Edit or Update; an edit stays pending).
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    void Requery();
    // Filter and Sort apply to a set opened from this one.
    QString Filter() const;
    void setFilter(const QString& criteria);
    QString Sort() const;
    void setSort(const QString& orderBy);
    Recordset OpenRecordset(int type = -1, int options = 0) const;

    jet::Fields Fields() const;
    Field operator()(int index) const;
    Field operator()(const QString& name) const;
    Field operator[](int index) const { return (*this)(index); }
    Field operator[](const QString& name) const { return (*this)(name); }

    void Close();

    // Changes to the rows (by this set or any clone), and moves and the
    // edit state of this position. The callback runs after the change is
    // in place (Updating: before the write).
    Subscription subscribe(std::function<void(const RecordsetNotice&)> callback) const;

private:
    friend class Database;
    friend class Field;
    explicit Recordset(std::shared_ptr<detail::Cursor> c) : d(std::move(c)) {}
    detail::Cursor& cur() const;
    std::shared_ptr<detail::Cursor> d;
};

struct RecordsetNotice {
    RecordsetChange change;
    QString bookmark;     // the row concerned ("" for Requeried and Closed)
    Recordset origin;     // the set whose action it was
};

} // namespace jet
