/*
 * Turns the statements that change data or structure into SQLite text, and builds the two queries
 * behind a crosstab. The changing methods return an Action whose steps run in order, with
 * countStep naming the step whose changes are counted. They share one pattern: find the target
 * through the catalog, translate the expressions against a Scope, then call finish(), which raises
 * 3061 if a name stayed unresolved, and only then hand over the text. Values to be stored pass
 * through storeWrap. For a crosstab, crosstabValues gives the query for the pivot values, and
 * crosstab then builds one column for each value it is handed.
 */
#include "platform/jet/sql/translator_internal.h"

#include "platform/jet/sql/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"

namespace jet::sql::detail {

// --- changes -----------------------------------------------------------------

bool Translator::needsStore(int target, int source) const
{
    // Type 0 means the translator could not tell the type, so the conversion is left to run time.
    if (source == 0)
        return true;
    if (target == source)
        return false;
    // The text types count as one here: text into text is stored as it is, and anything else bound
    // for a text column is converted.
    if (isTextType(target))
        return !isTextType(source);
    // The pairs listed below are stored without conversion, mostly a narrower number going into a
    // wider one: Integer into Long goes straight in, while Long into Integer is wrapped because
    // the value may not fit. A target without a case, such as Byte or Currency, is wrapped for
    // every source type but its own.
    switch (target) {
    case dbDouble:
        return !(source == dbByte || source == dbInteger || source == dbLong || source == dbSingle
                 || source == dbCurrency || source == dbBoolean);
    case dbLong:
        return !(source == dbByte || source == dbInteger || source == dbBoolean);
    case dbInteger:
        return !(source == dbByte || source == dbBoolean);
    case dbDate:
        return !(source == dbDouble || source == dbLong || source == dbInteger);
    default:
        return true;
    }
}

// Leaves the SQL alone when needsStore allows it; otherwise the value x becomes jet_store(x,
// target, source), with both field types written as numbers so that the function knows what it
// reads and what it must produce.
QString Translator::storeWrap(const QString& sql, int target, int source) const
{
    if (!needsStore(target, source))
        return sql;
    return QStringLiteral("jet_store(") + sql + QStringLiteral(", ") + QString::number(target) + QStringLiteral(", ")
           + QString::number(source) + QLatin1Char(')');
}

// Finds the table a statement writes to, in the main database or in the file of its IN clause. The
// schema name goes out through db, which must not be null. The caller picks the error for a
// missing table. The result refers to the catalog's own schema object, so the translator does not
// own it.
const TableSchema& Translator::targetTable(const QString& name, bool hasIn, const QString& path,
                                           int missingError, QString* db)
{
    *db = QStringLiteral("main");
    if (hasIn) {
        *db = m_catalog->attach(path);
        // Several clauses may name the same file; it is listed once among the files the statement
        // depends on.
        if (!files.contains(path))
            files.append(path);
    }
    const TableSchema* ts = m_catalog->table(*db, name);
    if (!ts)
        raiseJet(missingError, {name});
    return *ts;
}

// Handles both forms of INSERT, a list of VALUES rows and a SELECT. Each gives a single step.
// targetCols holds, for each value position, the index of the column that receives it, and both
// the column list and the conversions are taken from it.
Translation Translator::insert(const Statement& st)
{
    QString db;
    const TableSchema& target = targetTable(st.table, st.tableHasIn, st.tablePath, 3192, &db);
    Translation t;
    t.kind = Translation::Action;
    QList<int> targetCols;
    for (const QString& c : st.columns) {
        const int i = target.find(c);
        if (i < 0)
            raiseJet(3127, {c});
        targetCols.append(i);
    }
    // It reads targetCols when called, not here: without a written column list the indexes are
    // filled in further down, so it may be called only after that.
    auto columnList = [&]() {
        QStringList names;
        for (int i : targetCols)
            names.append(sqliteName(target.columns[i].name));
        return names.join(QStringLiteral(", "));
    };
    const QString into = QStringLiteral("INSERT INTO ") + sqliteName(db) + QLatin1Char('.') + sqliteName(target.name);
    if (!st.values.isEmpty()) {
        // VALUES without a column list fills every column in table order, so each row must then
        // hold as many values as the table has columns, or 3346 is raised below.
        if (targetCols.isEmpty())
            for (int i = 0; i < target.columns.size(); ++i)
                targetCols.append(i);
        QStringList rowsSql;
        // The rows have no table to read from, so their expressions are translated against a scope
        // without sources.
        Scope empty;
        for (const QList<ExprPtr>& row : st.values) {
            if (row.size() != targetCols.size())
                raiseJet(3346);
            QStringList vals;
            for (int i = 0; i < row.size(); ++i) {
                // A truth value such as 2 > 1 is 1 in SQLite but -1 in Jet: value() negates it,
                // and it has to be announced as a Boolean because its own type field may not say
                // so.
                const Emitted v = expr(row[i], empty, Lenient);
                vals.append(storeWrap(value(v), target.columns[targetCols[i]].type, v.cond ? int(dbBoolean) : v.type));
            }
            rowsSql.append(QLatin1Char('(') + vals.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        finish();
        t.steps.append(into + QStringLiteral(" (") + columnList() + QStringLiteral(") VALUES ")
                       + rowsSql.join(QStringLiteral(", ")));
        t.countStep = 0;
        return t;
    }
    const SelectParts p = select(*st.select, nullptr, Lenient);
    finish();
    if (targetCols.isEmpty()) {
        // Without a column list Jet matches the output names to the columns.
        for (const ColumnInfo& c : p.columns) {
            QString name = c.name;
            // The whole name is tried first, since a column may itself contain a dot. Only then is
            // the part up to the first dot dropped: "Orders.Id" is looked up as "Id". A dot in
            // first place does not count as a qualifier.
            const int dot = int(name.indexOf(QLatin1Char('.')));
            int i = target.find(name);
            if (i < 0 && dot > 0)
                i = target.find(name.mid(dot + 1));
            if (i < 0)
                raiseJet(3127, {c.name});
            targetCols.append(i);
        }
    } else if (targetCols.size() != p.columns.size()) {
        raiseJet(3346);
    }
    // assemble() hands over the index of an output item and its SQL; the same index finds the
    // target column and the type the SELECT gives, which is why the two lists must be of equal
    // length by now.
    const auto wrap = [&](int i, const QString& sql) {
        return storeWrap(sql, target.columns[targetCols[i]].type, p.columns[i].type);
    };
    t.steps.append(into + QStringLiteral(" (") + columnList() + QStringLiteral(") ") + assemble(p, wrap, false));
    t.countStep = 0;
    return t;
}

// Translates SELECT ... INTO into two steps, a CREATE TABLE with columns modelled on the output
// and an INSERT that fills it. An existing table of that name raises 3010 and is not replaced.
Translation Translator::selectInto(const Select& sel)
{
    Translation t;
    t.kind = Translation::Action;
    t.changesSchema = true;
    QString db = QStringLiteral("main");
    if (sel.intoHasIn) {
        db = m_catalog->attach(sel.intoPath);
        if (!files.contains(sel.intoPath))
            files.append(sel.intoPath);
    }
    checkName(sel.intoTable);
    if (m_catalog->table(db, sel.intoTable))
        raiseJet(3010, {sel.intoTable});
    const SelectParts p = select(sel, nullptr, Lenient);
    finish();
    QStringList defs, names;
    QList<int> types;
    QSet<QString> seen;
    // The new table's columns take the types and sizes of the values: where
    // each value is read straight from a stored column of the same rule,
    // every row keeps the new table's rules as it kept its own. A computed
    // value of a number column is checked where it is made, so one such
    // value does not make the copy check every column of every row.
    bool checked = p.unions.isEmpty() && p.checkedItems.size() == p.columns.size();
    QList<bool> checkedHere(p.columns.size(), false);
    for (int i = 0; i < p.columns.size(); ++i) {
        const ColumnInfo& src = p.columns[i];
        ColumnInfo c;
        c.name = src.name;
        // Column names are compared without regard to case, so outputs named "Id" and "ID" cannot
        // both become columns and raise 3191.
        if (seen.contains(c.name.toLower()))
            raiseJet(3191);
        seen.insert(c.name.toLower());
        // An output of unknown type becomes a text column, and a text without a known size gets
        // 255. The value itself is still converted on storing, because storeWrap is given the
        // original type 0.
        c.type = src.type ? src.type : int(dbText);
        c.size = c.type == dbText ? (src.size > 0 ? src.size : 255) : fixedSize(c.type);
        defs.append(columnDefinition(c));
        names.append(sqliteName(c.name));
        types.append(c.type);
        // Nothing needs checking when the column has no rule, when the whole copy is already bound
        // to be checked, or when the value comes from a checked column of the same type and size.
        // A text of size 50 copied into a text of size 50 passes here.
        if (columnCheck(c).isEmpty() || !checked || (p.checkedItems[i] && c.type == src.type && c.size == src.size))
            continue;
        // A text that fails the test above, such as a joined string, makes the whole INSERT run
        // with the table's own checks. A number only gets jet_numbercheck around itself, and the
        // other columns stay free of checks.
        if (isTextType(c.type))
            checked = false;
        else
            checkedHere[i] = true;
    }
    const QString table = sqliteName(db) + QLatin1Char('.') + sqliteName(sel.intoTable);
    t.steps.append(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
                   + QLatin1Char(')'));
    // This runs after the loop, so checked has its final value: if a later text column cleared it,
    // the number checks marked earlier are left out, as the table's constraints then do that work.
    const auto wrap = [&](int i, const QString& sql) {
        const QString stored = storeWrap(sql, types[i], p.columns[i].type);
        return checked && checkedHere[i] ? QStringLiteral("jet_numbercheck(") + stored + QLatin1Char(')') : stored;
    };
    t.steps.append(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                   + QStringLiteral(") ") + assemble(p, wrap, false));
    // Step 0 creates the table, so the affected rows are those of step 1.
    t.countStep = 1;
    if (checked)
        t.uncheckedStep = 1;
    return t;
}

// Translates UPDATE over one or several tables. A join is taken apart into its tables and its ON
// conditions; the tables become sources of the scope, and the conditions go into the WHERE beside
// the statement's own. The assignments decide which table is the target.
Translation Translator::update(const Statement& st)
{
    Translation t;
    t.kind = Translation::Action;
    Scope scope;
    QList<FromPtr> leaves;
    QList<ExprPtr> ons;
    std::function<void(const FromPtr&)> flatten = [&](const FromPtr& f) {
        if (f->kind == From::Table) {
            leaves.append(f);
            return;
        }
        flatten(f->left);
        flatten(f->right);
        ons.append(f->on);
    };
    for (const FromPtr& f : st.from)
        flatten(f);
    for (const FromPtr& f : leaves)
        scope.sources.append(tableSource(f->table, nullptr));
    // The table whose columns are set.
    int target = -1;
    QStringList sets;
    QList<QPair<int, QString>> assignments;
    for (const auto& s : st.sets) {
        const Expr& col = *s.first;
        int srcIdx = -1, colIdx = -1;
        // A qualifier may be the alias or the stored table name, in any case. A column without one
        // belongs to the first source that has it, in the order the tables are written.
        for (int i = 0; i < scope.sources.size(); ++i) {
            const Source& src = scope.sources[i];
            if (!col.qualifier.isEmpty() && src.jetName.compare(col.qualifier, Qt::CaseInsensitive) != 0
                && src.table.compare(col.qualifier, Qt::CaseInsensitive) != 0)
                continue;
            const int c = src.find(col.text);
            if (c >= 0) {
                srcIdx = i;
                colIdx = c;
                break;
            }
        }
        if (srcIdx < 0)
            raiseJet(3061, {QStringLiteral("1")});
        // SQLite updates one table at a time, so all assignments must lead to the same source; a
        // second one raises 3144.
        if (target >= 0 && target != srcIdx)
            raiseJet(3144);
        target = srcIdx;
        // The new value may use columns of all the sources, not only of the target.
        const Emitted v = expr(s.second, scope, Lenient);
        const ColumnInfo& ci = scope.sources[srcIdx].columns[colIdx];
        sets.append(sqliteName(ci.name) + QStringLiteral(" = ")
                    + storeWrap(value(v), ci.type, v.cond ? int(dbBoolean) : v.type));
    }
    QStringList conds;
    for (const ExprPtr& on : ons)
        conds.append(condition(expr(on, scope, Strict)));
    if (st.where)
        conds.append(condition(expr(st.where, scope, Strict)));
    finish();
    const Source& tgt = scope.sources[target];
    QString sql = QStringLiteral("UPDATE ") + tgt.fromSql + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    // The target is named after UPDATE and must stay out of FROM: listed again, it would be joined
    // to itself as a second, independent copy.
    QStringList others;
    for (int i = 0; i < scope.sources.size(); ++i)
        if (i != target)
            others.append(scope.sources[i].fromSql);
    if (!others.isEmpty())
        sql += QStringLiteral(" FROM ") + others.join(QStringLiteral(", "));
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    t.steps.append(sql);
    t.countStep = 0;
    return t;
}

// Translates DELETE. With one source it deletes directly; with several it selects the rowids of
// the target's rows from the join, because SQLite's DELETE takes no joined tables.
Translation Translator::remove(const Statement& st)
{
    Translation t;
    t.kind = Translation::Action;
    Scope scope;
    QStringList fromParts;
    for (const FromPtr& f : st.from)
        fromParts.append(fromSql(f, scope, nullptr));
    // Without a named table the first source is the target. A named one is matched by alias or by
    // stored name, and 3078 is raised if neither fits.
    int target = 0;
    if (!st.deleteTable.isEmpty()) {
        target = -1;
        for (int i = 0; i < scope.sources.size(); ++i) {
            if (scope.sources[i].jetName.compare(st.deleteTable, Qt::CaseInsensitive) == 0
                || scope.sources[i].table.compare(st.deleteTable, Qt::CaseInsensitive) == 0) {
                target = i;
                break;
            }
        }
        if (target < 0)
            raiseJet(3078, {st.deleteTable});
    }
    // Only a stored table can lose rows; a subquery as the target raises 3086.
    if (!scope.sources[target].isTable)
        raiseJet(3086);
    QString where;
    if (st.where)
        where = QStringLiteral(" WHERE ") + condition(expr(st.where, scope, Strict));
    finish();
    const Source& tgt = scope.sources[target];
    if (scope.sources.size() == 1) {
        t.steps.append(QStringLiteral("DELETE FROM ") + tgt.fromSql + where);
    } else {
        // IN makes repeats harmless: a row that the join returns three times is deleted once and
        // counted once. The outer table is written by its stored name, while the inner SELECT uses
        // the alias the join was built with.
        t.steps.append(QStringLiteral("DELETE FROM ") + sqliteName(tgt.db) + QLatin1Char('.') + sqliteName(tgt.table)
                       + QStringLiteral(" WHERE rowid IN (SELECT ") + sqliteName(tgt.ref)
                       + QStringLiteral(".rowid FROM ") + fromParts.join(QStringLiteral(", ")) + where
                       + QLatin1Char(')'));
    }
    t.countStep = 0;
    return t;
}

// Builds the CREATE TABLE step followed by one CREATE INDEX for each constraint. Constraints
// written on a column are turned into index definitions and added to those of the table, so that
// one loop makes them all. An error raised on the way leaves no steps, as nothing runs here.
Translation Translator::createTable(const Statement& st)
{
    Translation t;
    t.kind = Translation::Action;
    t.changesSchema = true;
    checkName(st.table);
    if (m_catalog->table(QStringLiteral("main"), st.table))
        raiseJet(3010, {st.table});
    QStringList defs;
    QSet<QString> seen;
    QList<IndexDef> indexes = st.constraints;
    int counters = 0;
    for (const ColumnDef& cd : st.columnDefs) {
        checkName(cd.name);
        if (seen.contains(cd.name.toLower()))
            raiseJet(3191);
        seen.insert(cd.name.toLower());
        ColumnInfo c;
        c.name = cd.name;
        if (!columnFromJetType(cd.typeName, cd.size, c))
            raiseJet(3292);
        c.required = cd.notNull;
        // A table may have one counter column; a second raises 3292, the same error as an unknown
        // type name.
        if (c.autoNumber && ++counters > 1)
            raiseJet(3292);
        defs.append(columnDefinition(c));
        // A key or unique mark on a counter column adds no index definition here. For other
        // columns a key takes the fixed name "PrimaryKey" and a unique column lends its own name;
        // when both marks are present the key wins and a single index results.
        if ((cd.primaryKey || cd.unique) && !c.autoNumber) {
            IndexDef ix;
            ix.name = cd.primaryKey ? QStringLiteral("PrimaryKey") : cd.name;
            ix.primary = cd.primaryKey;
            ix.unique = true;
            ix.columns = {cd.name};
            ix.descending = {false};
            indexes.append(ix);
        }
    }
    const QString table = QStringLiteral("main.") + sqliteName(st.table);
    t.steps.append(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
                   + QLatin1Char(')'));
    for (const IndexDef& ix : indexes) {
        QStringList cols;
        for (int i = 0; i < ix.columns.size(); ++i) {
            if (!seen.contains(ix.columns[i].toLower()))
                raiseJet(3265);
            QString stored;
            // A constraint may spell a column in another case than its definition; the spelling of
            // the definition is the one written out.
            for (const ColumnDef& cd : st.columnDefs)
                if (cd.name.compare(ix.columns[i], Qt::CaseInsensitive) == 0)
                    stored = cd.name;
            cols.append(sqliteName(stored) + (i < ix.descending.size() && ix.descending[i] ? QStringLiteral(" DESC") : QString()));
        }
        // SQLite keeps index names unique within a database, not within a table, so the name is
        // formed from the table and the index together. The schema prefix stands before the index
        // name, as SQLite accepts none on the table after ON. The PRIMARY comment has no effect on
        // the index and only marks it in its own SQL text.
        t.steps.append(QStringLiteral("CREATE %1INDEX main.%2 ON %3 (%4)%5")
                           .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                                sqliteName(indexSqlName(st.table, ix.name)), sqliteName(st.table),
                                cols.join(QStringLiteral(", ")),
                                ix.primary ? QStringLiteral(" /*PRIMARY*/") : QString()));
    }
    return t;
}

// Handles the remaining structure changes, each as one step on the main database. Names are
// written as the catalog stores them, not as the statement spells them. countStep stays -1, since
// no rows are counted.
Translation Translator::ddl(const Statement& st)
{
    Translation t;
    t.kind = Translation::Action;
    t.changesSchema = true;
    const QString main = QStringLiteral("main");
    switch (st.kind) {
    case Statement::DropTableStmt: {
        const TableSchema* ts = m_catalog->table(main, st.table);
        if (!ts)
            raiseJet(3376, {st.table});
        t.steps.append(QStringLiteral("DROP %1 main.%2").arg(ts->view ? QStringLiteral("VIEW") : QStringLiteral("TABLE"),
                                                              sqliteName(ts->name)));
        break;
    }
    case Statement::AlterAddStmt: {
        const TableSchema* ts = m_catalog->table(main, st.table);
        if (!ts)
            raiseJet(3078, {st.table});
        const ColumnDef& cd = st.columnDefs[0];
        checkName(cd.name);
        if (ts->find(cd.name) >= 0)
            raiseJet(3380, {cd.name, ts->name});
        ColumnInfo c;
        c.name = cd.name;
        // A counter cannot be added to an existing table and is refused with the same error as an
        // unknown type.
        if (!columnFromJetType(cd.typeName, cd.size, c) || c.autoNumber)
            raiseJet(3292);
        c.required = cd.notNull;
        t.steps.append(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(sqliteName(ts->name), columnDefinition(c)));
        break;
    }
    case Statement::AlterDropStmt: {
        const TableSchema* ts = m_catalog->table(main, st.table);
        if (!ts)
            raiseJet(3078, {st.table});
        const int i = ts->find(st.dropColumn);
        if (i < 0)
            raiseJet(3265);
        t.steps.append(QStringLiteral("ALTER TABLE main.%1 DROP COLUMN %2")
                           .arg(sqliteName(ts->name), sqliteName(ts->columns[i].name)));
        break;
    }
    case Statement::CreateIndexStmt: {
        const TableSchema* ts = m_catalog->table(main, st.index.table);
        if (!ts)
            raiseJet(3078, {st.index.table});
        QStringList cols;
        for (int i = 0; i < st.index.columns.size(); ++i) {
            const int c = ts->find(st.index.columns[i]);
            if (c < 0)
                raiseJet(3265);
            cols.append(sqliteName(ts->columns[c].name)
                        + (i < st.index.descending.size() && st.index.descending[i] ? QStringLiteral(" DESC") : QString()));
        }
        t.steps.append(QStringLiteral("CREATE %1INDEX main.%2 ON %3 (%4)%5")
                           .arg(st.index.unique ? QStringLiteral("UNIQUE ") : QString(),
                                sqliteName(indexSqlName(ts->name, st.index.name)), sqliteName(ts->name),
                                cols.join(QStringLiteral(", ")),
                                st.index.primary ? QStringLiteral(" /*PRIMARY*/") : QString()));
        break;
    }
    case Statement::DropIndexStmt: {
        const TableSchema* ts = m_catalog->table(main, st.table);
        if (!ts)
            raiseJet(3371);
        // The name must be composed exactly as on creation, by indexSqlName from the stored table
        // name. The index itself is not looked up here, so a wrong name shows only when the step
        // runs.
        t.steps.append(QStringLiteral("DROP INDEX main.%1").arg(sqliteName(indexSqlName(ts->name, st.index.name))));
        break;
    }
    default:
        raiseJet(3129);
    }
    return t;
}

// --- TRANSFORM ---------------------------------------------------------------

QString Translator::crosstabValues(const Statement& st)
{
    const Transform& tr = *st.transform;
    Scope scope;
    QStringList fromParts;
    for (const FromPtr& f : tr.select->from)
        fromParts.append(fromSql(f, scope, nullptr));
    const Emitted pivot = expr(tr.pivot, scope, Strict);
    QString where;
    if (tr.select->where)
        where = QStringLiteral(" WHERE ") + condition(expr(tr.select->where, scope, Strict));
    finish();
    // A fixed PIVOT ... IN list decides the columns without reading the data: IN ("b", "a") gives
    // SELECT 'b' UNION ALL SELECT 'a', in the written order. Values found only in the data then
    // get no column.
    if (!tr.pivotIn.isEmpty()) {
        QStringList values;
        Scope empty;
        for (const ExprPtr& v : tr.pivotIn)
            values.append(QStringLiteral("SELECT ") + value(expr(v, empty, Strict)));
        return values.join(QStringLiteral(" UNION ALL "));
    }
    // Values that are not numbers are compared by the collation, so texts it holds equal give one
    // column. crosstabColumns applies the same test; if the two differed, rows could miss their
    // column or count in two.
    const bool collate = !isNumeric(pivot.type) && !pivot.cond;
    const QString from = fromParts.isEmpty() ? QString() : QStringLiteral(" FROM ") + fromParts.join(QStringLiteral(", "));
    return QStringLiteral("SELECT DISTINCT %1%2 AS p%3%4 ORDER BY 1")
        .arg(value(pivot), collate ? kCollate : QString(), from, where);
}

// Builds the crosstab as one grouped SELECT: the row headings first, then one aggregate column for
// each pivot value, then grouping and order. The values must be in the order in which they will be
// bound.
Translation Translator::crosstab(const Statement& st, const QList<vb::Variant>& values)
{
    const Transform& tr = *st.transform;
    const Select& sel = *tr.select;
    Scope scope;
    QStringList fromParts;
    for (const FromPtr& f : sel.from)
        fromParts.append(fromSql(f, scope, nullptr));
    const Emitted pivot = expr(tr.pivot, scope, Strict);

    SelectParts p;
    for (const SelectItem& it : sel.items) {
        const Emitted em = expr(it.expr, scope, Strict);
        ColumnInfo c;
        c.name = outputName(it, em);
        c.type = em.cond ? int(dbBoolean) : em.type;
        c.size = em.size > 0 ? em.size : (c.type == dbText ? 255 : fixedSize(c.type));
        p.items.append(value(em));
        p.columns.append(c);
    }
    // The pivot values are numbered after the statement's own parameters. With 2 of those and 3
    // values, first is 3, the values are ?3 to ?5, and the paramCount reported below is 5.
    const int first = qMax(paramCount, st.paramCount) + 1;
    crosstabColumns(tr, scope, pivot, values, first, p);
    p.aggregate = true;
    if (!fromParts.isEmpty())
        p.from = QStringLiteral(" FROM ") + fromParts.join(QStringLiteral(", "));
    if (sel.where)
        p.where = QStringLiteral(" WHERE ") + condition(expr(sel.where, scope, Strict));
    crosstabGroups(sel, scope, p);
    finish();
    Translation t;
    t.kind = Translation::Rows;
    t.sql = assemble(p, {}, false);
    t.columns = p.columns;
    t.paramCount = first - 1 + int(values.size());
    t.files = files;
    return t;
}

// The value columns: the aggregate of one argument, split by the pivot,
// one column for each of its values (bound from parameter first on).
void Translator::crosstabColumns(const Transform& tr, Scope& scope, const Emitted& pivot,
                                const QList<vb::Variant>& values, int first, SelectParts& p)
{
    const Expr& agg = *tr.value;
    // The value must be one aggregate call with one argument, because the condition on the pivot
    // is placed inside that argument. Sum(x) + 1 does not qualify and raises 3075.
    if (agg.kind != Expr::Call || !isAggregateName(agg.text) || agg.args.size() != 1)
        raiseJet(3075, {QStringLiteral("TRANSFORM")});
    const bool collate = !isNumeric(pivot.type) && !pivot.cond;
    const QString aggName = agg.text.toLower();
    const bool star = agg.args[0]->kind == Expr::Star;
    Emitted arg;
    if (!star)
        arg = expr(agg.args[0], scope, Strict);
    for (int i = 0; i < values.size(); ++i) {
        // "= ?" is never true for Null, so a Null value is tested with IS NULL. Its parameter
        // number stays reserved: for 1, Null, 3 with first = 1 the columns use ?1, IS NULL and ?3.
        const vb::Variant& v = values[i];
        const QString cond = v.isNull() ? value(pivot) + QStringLiteral(" IS NULL")
                                        : value(pivot) + QStringLiteral(" = ?") + QString::number(first + i)
                                              + (collate ? kCollate : QString());
        // CASE without ELSE gives Null for rows of another pivot value, and SQLite's aggregates
        // skip Null. Count(*) counts a 1 in place of a column, so it still counts rows whose other
        // fields are Null.
        const QString inner = QStringLiteral("CASE WHEN %1 THEN %2 END").arg(cond, star ? QStringLiteral("1") : value(arg));
        QString sql;
        ColumnInfo c;
        if (aggName == QLatin1String("count")) {
            sql = QStringLiteral("count(%1)").arg(inner);
            c.type = dbLong;
        } else if (aggName == QLatin1String("sum") || aggName == QLatin1String("avg") || aggName == QLatin1String("min")
                   || aggName == QLatin1String("max")) {
            sql = QStringLiteral("%1(%2)").arg(aggName, inner);
            // An average is a Double. A sum stays Currency for Currency, becomes Long for the
            // whole number types and Double for the rest; the smallest and largest value keep the
            // type of the argument.
            c.type = aggName == QLatin1String("avg") ? int(dbDouble)
                     : aggName == QLatin1String("sum") ? (arg.type == dbCurrency ? int(dbCurrency)
                                                          : (arg.type == dbLong || arg.type == dbInteger || arg.type == dbByte) ? int(dbLong)
                                                                                                                             : int(dbDouble))
                                                       : arg.type;
        } else {
            // The aggregates without a direct SQLite match go to functions with the jet_ prefix,
            // StDev to jet_stdev for example. The result type comes from the function table, or
            // from the argument where the table gives none.
            sql = QStringLiteral("jet_%1(%2)").arg(aggName, inner);
            const FunctionSpec* spec = findFunction(aggName);
            c.type = spec && spec->type ? spec->type : arg.type;
        }
        // The heading is the pivot value as text. A date arrives as a plain number and is turned
        // back into a date first, or its serial number would become the column name.
        if (v.isNull()) {
            c.name = QStringLiteral("<>");
        } else if (pivot.type == dbDate) {
            c.name = vb::CStr(vb::Variant::fromDate(v.number()));
        } else {
            c.name = vb::CStr(v);
        }
        c.size = c.type == dbText ? 255 : fixedSize(c.type);
        p.items.append(sql);
        p.columns.append(c);
    }
}

// GROUP BY, HAVING and the order: ORDER BY, else the group keys.
void Translator::crosstabGroups(const Select& sel, Scope& scope, SelectParts& p)
{
    QStringList groupKeys;
    for (const ExprPtr& g : sel.groupBy) {
        const Emitted k = expr(g, scope, Strict);
        groupKeys.append(value(k) + (!isNumeric(k.type) && !k.cond ? kCollate : QString()));
    }
    if (!groupKeys.isEmpty())
        p.groupBy = QStringLiteral(" GROUP BY ") + groupKeys.join(QStringLiteral(", "));
    if (sel.having)
        p.having = QStringLiteral(" HAVING ") + condition(expr(sel.having, scope, Strict));
    // Without ORDER BY the rows follow the group keys, including their collation.
    if (sel.orderBy.isEmpty()) {
        p.orderKeys = groupKeys;
        return;
    }
    // The copy lets ORDER BY use output names without opening them to the other clauses. It points
    // into p, so the items and columns must be complete before this method is called; that is why
    // crosstabColumns runs first.
    Scope os = scope;
    os.outputs = &p.columns;
    os.outputSql = &p.items;
    for (const OrderItem& o : sel.orderBy) {
        const Emitted k = expr(o.expr, os, Strict);
        p.orderKeys.append(value(k) + (!isNumeric(k.type) && !k.cond ? kCollate : QString())
                           + (o.desc ? QStringLiteral(" DESC") : QString()));
    }
}

} // namespace jet::sql::detail
