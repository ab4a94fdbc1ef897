#!/usr/bin/env bash
# The layer check on a small tree: a clean one passes, and each planted
# upward include fails it, naming the file.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/tarkista-kerrokset
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# The subsystems, lowest first.
stack="shell registers invoicing orders printouts einvoicing ledger payments reminders journals statistics"

# A tree with one file in each layer, each including only what it may.
# Made with few processes: on a busy machine each costs.
clean_tree() {
    local files f s i includes below="" dirs=()
    mapfile -t files <<'TREE'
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
    for f in "${files[@]}"; do dirs+=("$work/tree/${f%% *}"); done
    for s in $stack; do dirs+=("$work/tree/src/$s/t/" "$work/tree/tests/$s/t/"); done
    mkdir -p "${dirs[@]%/*}"
    for f in "${files[@]}"; do
        read -r f includes <<<"$f"
        : >"$work/tree/$f"
        for i in $includes; do echo "#include \"$i\"" >>"$work/tree/$f"; done
    done
    # One header in each subsystem of the stack, including its own and the
    # one below it, and a test of it including the same.
    for s in $stack; do
        : >"$work/tree/src/$s/t/y.h"
        printf '#include "%s/t/y.h"\n' "$s" >"$work/tree/src/$s/t/x.h"
        printf '#include "%s/t/x.h"\n' "$s" >"$work/tree/tests/$s/t/x_test.cpp"
        if [[ -n $below ]]; then
            printf '#include "%s/t/x.h"\n' "$below" >>"$work/tree/src/$s/t/x.h"
            printf '#include "%s/t/x.h"\n' "$below" >>"$work/tree/tests/$s/t/x_test.cpp"
        fi
        below=$s
    done
    # Latin-1 literals in ASCII, and a UTF-8 one, are fine.
    echo "if (a == QLatin1String(\"kylla\") || b == QStringLiteral(\"kyllä\") || c == QLatin1Char('a')) {}" \
        >>"$work/tree/src/ledger/k.cpp"
    # The runtime opens files for reading; a resource and a new file being
    # written are anyone's.
    echo 'QFile f(p); f.open(QIODevice::ReadOnly); QFile::copy(p, q);' >>"$work/tree/src/platform/runtime/a.h"
    echo 'QFile r(QStringLiteral(":/x.dtd")); r.open(QIODevice::ReadOnly); u.open(QIODevice::WriteOnly);' \
        >>"$work/tree/src/ledger/k.cpp"
}

# The clean tree passes.
clean_tree
out=$(bash "$check" "$work/tree" 2>&1)
if [[ $? -ne 0 ]]; then
    echo "FAIL: clean tree: the check refused it: $out"
    failed=1
else
    echo "ok: clean tree"
fi

# Each planted fault is a file of its own beside the one it copies: the
# clean file (or none) and one line more. One run of the check over them all
# must name each once and nothing else.
cases=()
plant() {
    local file=$1 line=$2
    local copy=${file%/*}/tapaus${#cases[@]}_${file##*/}
    local lines=()
    [[ -d $work/tree/${file%/*} ]] || mkdir -p "$work/tree/${file%/*}"
    [[ -e $work/tree/$file ]] && mapfile -t lines <"$work/tree/$file"
    printf '%s\n' ${lines[@]+"${lines[@]}"} "$line" >"$work/tree/$copy"
    cases+=("$copy|$file has $line")
}

while read -r file include; do
    plant "$file" "#include \"$include\""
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
            plant "$file" "#include \"$high/t/y.h\""
        done
    done
    lower="$lower $high"
    for file in src/shared/values/g.h src/shared/state/e.h src/platform/runtime/a.h src/platform/forms/c.h; do
        plant "$file" "#include \"$high/t/y.h\""
    done
done

# A file read or copied past the runtime lets go of the database locks.
while IFS='|' read -r file line; do
    plant "$file" "$line"
done <<'READS'
src/ledger/k.cpp|if (!QFile::copy(a, b)) {}
src/ledger/k.cpp|if (!f.open(QIODevice::ReadOnly)) {}
src/shell/converter/i.cpp|f.open(QFile::ReadWrite | QFile::Append);
src/platform/jet/b.h|QFileDevice::ReadOnly
src/invoicing/j.h|FILE* f = fopen(n, "rb");
app/main.cpp|std::ifstream sisaan(n);
READS

# A Latin-1 literal outside ASCII never equals the UTF-8 text.
while IFS= read -r literal; do
    plant src/ledger/k.cpp "$literal"
done <<'LITERALS'
if (x == QLatin1String("kyllä")) {}
QLatin1String( "Epätosi" )
QLatin1Char('ö')
QLatin1StringView("Å")
LITERALS

out=$(bash "$check" "$work/tree" 2>&1)
rc=$?
# The lines of the output by the file they name.
declare -A named=()
while IFS= read -r line; do
    named[${line%%:*}]=$((${named[${line%%:*}]:-0} + 1))
done <<<"$out"
for c in "${cases[@]}"; do
    copy=${c%%|*}
    if [[ $rc -eq 0 || ${named[$copy]:-0} -ne 1 ]]; then
        echo "FAIL: ${c#*|}: the check named it ${named[$copy]:-0} times (rc=$rc)"
        failed=1
    else
        echo "ok: ${c#*|}"
    fi
    unset "named[$copy]"
done
# Nothing else but the count, which is the planted faults'.
unset "named[Kerrossääntöjä rikottu]"
for other in "${!named[@]}"; do
    echo "FAIL: the check named $other, where nothing was planted"
    failed=1
done
if [[ $out != *"Kerrossääntöjä rikottu: ${#cases[@]}" ]]; then
    echo "FAIL: the check did not count the ${#cases[@]} planted faults: ${out##*$'\n'}"
    failed=1
fi

exit $failed
