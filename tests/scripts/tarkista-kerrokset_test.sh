#!/usr/bin/env bash
# The layer check on small trees: a clean one passes, and each planted
# upward include fails it, naming the file.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/tarkista-kerrokset
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# The subsystems, lowest first.
stack="shell registers invoicing orders printouts einvoicing ledger payments reminders journals statistics"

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
app/kytkennat.h
app/main.cpp shell/startup/h.h app/kytkennat.h
tests/app/kytkennat_test.cpp app/kytkennat.h statistics/t/x.h shell/startup/h.h
TREE
    # One header in each subsystem of the stack, including its own and the
    # one below it, and a test of it including the same.
    local below="" s
    for s in $stack; do
        mkdir -p "$work/tree/src/$s/t" "$work/tree/tests/$s/t"
        : >"$work/tree/src/$s/t/y.h"
        printf '#include "%s/t/y.h"\n' "$s" >"$work/tree/src/$s/t/x.h"
        printf '#include "%s/t/x.h"\n' "$s" >"$work/tree/tests/$s/t/x_test.cpp"
        if [[ -n $below ]]; then
            printf '#include "%s/t/x.h"\n' "$below" | tee -a "$work/tree/src/$s/t/x.h" >>"$work/tree/tests/$s/t/x_test.cpp"
        fi
        below=$s
    done
    # Latin-1 literals in ASCII, and a UTF-8 one, are fine.
    cat >>"$work/tree/src/ledger/k.cpp" <<'CODE'
if (a == QLatin1String("kylla") || b == QStringLiteral("kyllä") || c == QLatin1Char('a')) {}
CODE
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

# plant FILE INCLUDE: one more include in a copy of the clean tree.
plant() {
    rm -rf "$work/tree"
    cp -a "$work/clean" "$work/tree"
    mkdir -p "$work/tree/$(dirname "$1")"
    echo "#include \"$2\"" >>"$work/tree/$1"
}

clean_tree
cp -a "$work/tree" "$work/clean"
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
src/invoicing/j.h app/kytkennat.h
tests/shell/startup/q_test.cpp app/kytkennat.h
CASES

# Every upward include between two subsystems of the stack, in src/ and in
# tests/, and each subsystem included by shared/ and the platform.
lower=""
for high in $stack; do
    for low in $lower; do
        for file in "src/$low/t/x.h" "tests/$low/t/x_test.cpp"; do
            plant "$file" "$high/t/y.h"
            expect fail "$file includes $high/t/y.h" "$file:"
        done
    done
    lower="$lower $high"
    for file in src/shared/values/g.h src/shared/state/e.h src/platform/runtime/a.h src/platform/forms/c.h; do
        plant "$file" "$high/t/y.h"
        expect fail "$file includes $high/t/y.h" "$file:"
    done
done

# A Latin-1 literal outside ASCII never equals the UTF-8 text.
while IFS= read -r literal; do
    plant src/ledger/k.cpp shared/values/g.h
    echo "$literal" >>"$work/tree/src/ledger/k.cpp"
    expect fail "src/ledger/k.cpp has $literal" "src/ledger/k.cpp:"
done <<'LITERALS'
if (x == QLatin1String("kyllä")) {}
QLatin1String( "Epätosi" )
QLatin1Char('ö')
QLatin1StringView("Å")
LITERALS

exit $failed
