#!/usr/bin/env bash
# The layer check on small trees: a clean one passes, and each planted
# upward include fails it, naming the file.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/tarkista-kerrokset
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree with one file in each layer, each including only what it may.
clean_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    local f
    while read -r f includes; do
        mkdir -p "$work/tree/$(dirname "$f")"
        : >"$work/tree/$f"
        for i in $includes; do echo "#include \"$i\"" >>"$work/tree/$f"; done
    done <<'TREE'
src/platform/runtime/a.h
src/platform/jet/b.h platform/runtime/a.h
src/platform/forms/c.h platform/runtime/a.h platform/jet/b.h
src/platform/printer/d.h platform/runtime/a.h
src/shared/state/e.h platform/forms/c.h platform/printer/d.h
src/shared/errors/f.h shared/state/e.h
src/shared/values/g.h shared/errors/f.h shared/state/e.h
src/shell/startup/h.h shared/values/g.h
src/shell/startup/yleisrutiinit.h shared/state/e.h
src/shell/converter/i.cpp shell/startup/h.h
src/invoicing/j.h shell/startup/yleisrutiinit.h shell/converter/i.cpp shared/values/g.h
src/ledger/k.cpp invoicing/j.h
tests/support/l.h shared/values/g.h
tests/shared/values/m_test.cpp support/l.h n.h shared/values/g.h
tests/shared/values/n.h shared/state/e.h
tests/invoicing/o_test.cpp ../shared/values/n.h invoicing/j.h
app/main.cpp shell/startup/h.h
TREE
}

expect() {
    local want=$1 name=$2
    local out
    out=$(bash "$check" "$work/tree" 2>&1)
    local rc=$?
    if [[ $want == pass && $rc -ne 0 ]]; then
        echo "FAIL: $name: the check refused a clean tree: $out"
        failed=1
    elif [[ $want == fail && ($rc -eq 0 || $out != *"$3"*) ]]; then
        echo "FAIL: $name: the check let it through (rc=$rc): $out"
        failed=1
    else
        echo "ok: $name"
    fi
}

# plant FILE INCLUDE: one more include in a clean tree.
plant() {
    clean_tree
    mkdir -p "$work/tree/$(dirname "$1")"
    echo "#include \"$2\"" >>"$work/tree/$1"
}

clean_tree
expect pass "clean tree"

while read -r file include; do
    plant "$file" "$include"
    expect fail "$file includes $include" "$file:"
done <<'CASES'
src/shared/values/g.h shell/startup/h.h
src/shared/values/g.h invoicing/j.h
src/shared/errors/f.h shared/values/g.h
src/shared/state/e.h shared/errors/f.h
src/platform/runtime/a.h platform/jet/b.h
src/platform/jet/b.h platform/forms/c.h
src/platform/printer/d.h platform/forms/c.h
src/platform/forms/c.h shared/state/e.h
src/invoicing/j.h shell/startup/h.h
src/shared/values/g.h ../../shell/startup/h.h
tests/shared/values/m_test.cpp shell/startup/h.h
tests/support/l.h invoicing/j.h
src/laskut/p.cpp shared/values/g.h
CASES

exit $failed
