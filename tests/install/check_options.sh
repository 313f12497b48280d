#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of both programs, with no display: --help and --version answer on the
# standard output with status 0, a failed write is not a success and says so, and flexalia
# refuses any other argument in one line with status 2, without starting.
#   check_options.sh VERSION FLEXALIA FLEXALIA_LIST   (the two programs' paths)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
version=$1
declare -A path=([flexalia]=$2 [flexalia-list]=$3)
make_work_dir options

# An empty folder: a start that reached the list would fail differently.
mkdir "$WORK/empty"

# run STATUS PROGRAM ARG...: runs without any display and checks the exit status; leaves the
# output in $WORK/out and $WORK/err.
run() {
    local expected=$1 program=$2 status=0
    shift 2
    (cd "$WORK/empty" &&
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${path[$program]}" "$@") \
        >"$WORK/out" 2>"$WORK/err" </dev/null || status=$?
    [[ $status -eq $expected ]] ||
        { cat "$WORK/err" >&2; fail "$program $* exits with $status, not $expected"; }
}

quiet_err() {
    [[ ! -s "$WORK/err" ]] || { cat "$WORK/err" >&2; fail "$* writes to the standard error"; }
}

for program in flexalia flexalia-list; do
    run 0 "$program" --version
    [[ "$(cat "$WORK/out")" == "$program $version" ]] ||
        fail "$program --version prints '$(cat "$WORK/out")', not '$program $version'"
    quiet_err "$program --version"

    run 0 "$program" --help
    grep -q "$program" "$WORK/out" || fail "$program --help does not name the program"
    quiet_err "$program --help"

    for option in --help --version; do
        status=0
        "${path[$program]}" "$option" >/dev/full 2>"$WORK/err" || status=$?
        [[ $status -ne 0 ]] || fail "$program $option on a full disk exits with 0"
        [[ -s "$WORK/err" ]] || fail "$program $option on a full disk fails without a message"
    done
done

# The usage is French and says where the three files are looked up.
run 0 flexalia --help
for text in "Utilisation : flexalia" "dossier courant" adjectifs.txt help1.txt help2.txt; do
    grep -qF "$text" "$WORK/out" || fail "flexalia --help does not say '$text'"
done

# Refused arguments: one line on the standard error naming the argument, nothing on the
# standard output. A control byte in the argument must not break the line or reach the terminal.
# refused NAMED ARG...
refused() {
    local named=$1
    shift
    run 2 flexalia "$@"
    [[ ! -s "$WORK/out" ]] || fail "flexalia $* writes to the standard output"
    [[ $(wc -l <"$WORK/err") -eq 1 ]] ||
        { cat "$WORK/err" >&2; fail "flexalia $* does not answer in one line"; }
    grep -qF -- "$named" "$WORK/err" ||
        { cat "$WORK/err" >&2; fail "flexalia $*: the message does not name '$named'"; }
}
refused -x -x
refused --HELP --HELP
refused "«  »" ""
refused -platform -platform offscreen
refused --version --help --version
refused extra --version extra
refused "a?b?[2J" $'a\nb\e[2J'

echo "flexalia and flexalia-list answer --help and --version, and flexalia refuses other arguments"
