#include "platform/jet/sql/errors.h"

#include "platform/runtime/error.h"

#include <QHash>

namespace jet::sql {

namespace {
const QHash<int, const char*>& texts()
{
    static const QHash<int, const char*> t = {
        {3000, "Database engine error: |"},
        {3003, "Could not start transaction; too many transactions already nested."},
        {3008, "The table '|' is already opened exclusively by another user."},
        {3010, "Table '|' already exists."},
        {3020, "Update or CancelUpdate without AddNew or Edit."},
        {3021, "No current record."},
        {3022, "The changes you requested to the table were not successful because they would "
               "create duplicate values in the index, primary key, or relationship."},
        {3024, "Could not find file '|'."},
        {3026, "Not enough space on disk."},
        {3027, "Cannot update. Database or object is read-only."},
        {3034, "You tried to commit or rollback a transaction without first beginning a transaction."},
        {3035, "System resource exceeded."},
        {3043, "Disk or network error."},
        {3044, "'|' is not a valid path. Make sure that the path name is spelled correctly."},
        {3045, "Could not use '|'; file already in use."},
        {3049, "Cannot open database '|'. The file may be corrupt."},
        {3051, "The database engine cannot open the file '|'. It is not a database of this "
               "program, or you need permission to view its data."},
        {3061, "Too few parameters. Expected |."},
        {3067, "Query input must contain at least one table or query."},
        {3065, "Cannot execute a select query."},
        {3070, "The database engine does not recognize '|' as a valid field name or expression."},
        {3071, "This expression is typed incorrectly, or it is too complex to be evaluated."},
        {3075, "Syntax error (missing operator) in query expression '|'."},
        {3078, "The database engine cannot find the input table or query '|'. Make sure it "
               "exists and that its name is spelled correctly."},
        {3079, "The specified field '|' could refer to more than one table listed in the FROM "
               "clause of your SQL statement."},
        {3085, "Undefined function '|' in expression."},
        {3086, "Could not delete from specified tables."},
        {3096, "Cannot have aggregate function in | clause."},
        {3125, "'|' is not a valid name."},
        {3127, "The INSERT INTO statement contains the following unknown field name: '|'. Make "
               "sure you have typed the name correctly, and try the operation again."},
        {3129, "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or "
               "'UPDATE'."},
        {3131, "Syntax error in FROM clause."},
        {3134, "Syntax error in INSERT INTO statement."},
        {3138, "Syntax error in ORDER BY clause."},
        {3141, "The SELECT statement includes a reserved word or an argument name that is "
               "misspelled or missing, or the punctuation is incorrect."},
        {3144, "Syntax error in UPDATE statement."},
        {3163, "The field is too small to accept the amount of data you attempted to add. Try "
               "inserting or pasting less data."},
        {3167, "Record is deleted."},
        {3191, "Cannot define field more than once."},
        {3192, "Could not find output table '|'."},
        {3197, "The database engine stopped the process because you and another user are attempting to "
               "change the same data at the same time."},
        {3204, "Database already exists."},
        {3211, "The database engine could not lock table '|' because it is already in use by "
               "another person or process."},
        {3212, "Could not lock table '|'; currently in use by another user."},
        {3219, "Invalid operation."},
        {3251, "Operation is not supported for this type of object."},
        {3260, "Couldn't update; currently locked by another user or process."},
        {3265, "Item not found in this collection."},
        {3290, "Syntax error in CREATE TABLE statement."},
        {3292, "Syntax error in field definition."},
        {3293, "Syntax error in ALTER TABLE statement."},
        {3295, "Syntax error in DROP TABLE or DROP INDEX."},
        {3306, "You have written a subquery that can return more than one field."},
        {3307, "The number of columns in the two selected tables or queries of a union query do not match."},
        {3314, "The field '|' cannot contain a Null value because the Required property for "
               "this field is set to True. Enter a value in this field."},
        {3346, "Number of query values and destination fields are not the same."},
        {3356, "You attempted to open a database that is already opened exclusively by another "
               "user. Try again when the database is available."},
        {3360, "Query is too complex."},
        {3371, "Cannot find table or constraint."},
        {3375, "Table '|' already has an index named '|'."},
        {3376, "Table '|' does not exist."},
        {3380, "Field '|' already exists in table '|'."},
        {3420, "Object invalid or no longer set."},
        {3421, "Data type conversion error."},
        {3464, "Data type mismatch in criteria expression."},
    };
    return t;
}
} // namespace

QString jetErrorText(int number, const QStringList& args)
{
    const char* t = texts().value(number);
    if (!t)
        return {};
    QString s = QString::fromUtf8(t);
    QString out;
    int a = 0;
    for (QChar c : s) {
        if (c == QLatin1Char('|'))
            out += a < args.size() ? args[a++] : QString();
        else
            out += c;
    }
    return out;
}

void raiseJet(int number, const QStringList& args)
{
    throw vb::Error(number, jetErrorText(number, args));
}

void raiseSyntax(const QString& near, int number)
{
    if (number == 3075)
        raiseJet(3075, {near.trimmed()});
    raiseJet(number);
}

} // namespace jet::sql
