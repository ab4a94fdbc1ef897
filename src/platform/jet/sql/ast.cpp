#include "platform/jet/sql/ast.h"

#include <vector>

namespace jet::sql::ast {

Expr::~Expr()
{
    // Chains of AND, OR and "&" are as long as the statement makes them;
    // released the plain way, each term would cost a nested call.
    bool deep = false;
    for (const ExprPtr& a : std::as_const(args))
        deep = deep || (a && !a->args.isEmpty());
    if (!deep)
        return;
    std::vector<ExprPtr> pending;
    auto take = [&pending](QList<ExprPtr>& list) {
        for (ExprPtr& a : list) {
            if (a && a.use_count() == 1 && !a->args.isEmpty())
                pending.push_back(std::move(a));
        }
        list.clear();
    };
    take(args);
    while (!pending.empty()) {
        ExprPtr e = std::move(pending.back());
        pending.pop_back();
        take(e->args);
    }
}

} // namespace jet::sql::ast
