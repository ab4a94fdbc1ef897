#!/usr/bin/env bash
# Runs a benchmark program with one row of its raw side's work left undone:
# it must end non-zero, saying that the raw result differs from the
# program's.
set -u
tuloste=$(KOLVEK_PENKKI_VAARIN=1 "$@" 2>&1)
koodi=$?
printf '%s\n' "$tuloste"
if [[ $koodi -eq 0 ]]; then
    echo "The benchmark passed although its raw side left a row undone." >&2
    exit 1
fi
if ! grep -q 'raaka tulos eroaa ohjelman tuloksesta' <<<"$tuloste"; then
    echo "The benchmark failed, but not on the comparison with the program." >&2
    exit 1
fi
