#pragma once
// Recursive-descent parser of Jet SQL into the ast.

#include "platform/jet/sql/ast.h"

namespace jet::sql {

// A whole statement; syntax errors raise Jet's numbers (3129, 3131, 3134,
// 3144, 3290, 3075, ...), nesting deeper than ast::maxNesting 3360.
ast::Statement parseStatement(const QString& sql);

// A lone expression (criteria strings, Filter, Sort keys); 3075 on error.
ast::ExprPtr parseExpression(const QString& text, int* paramCount = nullptr);

// ORDER BY keys without the keywords ("paikka, osoite DESC").
QList<ast::OrderItem> parseOrderList(const QString& text);

// Function names that aggregate rows.
bool isAggregateName(const QString& name);

} // namespace jet::sql
