#pragma once
// Jet's functions as SQLite functions, and the Finnish collation.
//
// A function that can fail on a value (CDate of "heti", Val of Null) comes
// in two forms: "jet_<name>" raises the error (3464 for a value that does
// not convert, 94 for Null where the old function refused it), for WHERE,
// ORDER BY and criteria; "jetn_<name>" gives Null instead, for the values an
// INSERT or UPDATE stores. Others have only the "jet_" form.

#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace jet::sql {

inline constexpr const char* collationName = "SUOMI";
// DateKey(text) ("jet_datekey"), which indexes of the period date columns
// hold: CDate's day number of a date text that names its year; for any
// other value but Null dateKeyNoDate, a number below every date, so that a
// period select can read those rows too and let CDate say what it says of
// them; Null for Null. Never an error.
inline constexpr const char* dateKeyName = "datekey";
inline constexpr double dateKeyNoDate = -1000000;
// ValKey(text): Val of the text, Null where Val raises (Null, overflow);
// never raises, so indexes of identifier and number columns may hold it
// ("jet_valkey") and Max(Val(x)) is read from them.
inline constexpr const char* valKeyName = "valkey";

struct FunctionSpec {
    const char* name;      // Jet name in lower case, without "$"
    int minArgs;
    int maxArgs;           // -1: any number
    int type;              // result field type; 0 = that of the first value argument
    bool canFail;
    bool deterministic;
    bool aggregate;
    bool internal;         // emitted by the translator only, not callable from SQL
    void (*impl)(sqlite3_context*, int, sqlite3_value**);
    void (*step)(sqlite3_context*, int, sqlite3_value**);
    void (*final)(sqlite3_context*);
};

// A function by its Jet name ("Right$" finds "right"); nullptr when unknown.
const FunctionSpec* findFunction(const QString& name);
const FunctionSpec* findInternal(const char* name);
// Every function a statement may call by name, in the table's order.
QList<const FunctionSpec*> callableFunctions();

// Registers the collation and every function on the handle.
void registerFunctions(sqlite3* db);

// Error messages that carry a Jet error number through SQLite: "jet:<n>:<text>".
QString encodeError(int number, const QString& text);
bool decodeError(const QString& message, int& number, QString& text);

} // namespace jet::sql
