#pragma once
// Tokens of Jet SQL: bare names with Finnish letters, [bracketed names],
// '...' and "..." texts, numbers, #date# literals, "?" parameters.

#include <QList>
#include <QString>

namespace jet::sql {

struct Token {
    enum Kind { End, Name, Bracketed, String, Number, DateLiteral, Param, Op };
    Kind kind = End;
    QString text;   // name, string contents, number text, date text, operator
    int pos = 0;    // offset in the statement

    bool isWord(const char* word) const;   // a bare name, case-insensitively
    bool isOp(const char* op) const { return kind == Op && text == QLatin1String(op); }
};

// 3075 when a text, bracket or date literal is not closed, or on a character
// that Jet SQL does not know.
QList<Token> tokenize(const QString& sql);

} // namespace jet::sql
