#!/usr/bin/env bash
# scripts/run.sh outside a desktop session: a failing status, one line on
# standard error that says what is missing and how to give it, at once, and
# no package tool or build tool run on the way. Stand-ins for those tools
# come first on the path and note every call.
set -u
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in apt-get dpkg dpkg-query cmake ninja; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/called"\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

fail() { echo "FAIL: $*"; exit 1; }
start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" bash "$repo/scripts/run.sh" >"$work/out" 2>"$work/err"
status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))

[ "$status" -ne 0 ] || fail "exit status 0"
[ ! -s "$work/out" ] || fail "wrote to standard output: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "standard error is not one line: $(cat "$work/err")"
grep -q "needs a desktop session" "$work/err" || fail "the line does not say a desktop session is needed: $(cat "$work/err")"
grep -q "DISPLAY=" "$work/err" || fail "the line does not say how to name a display: $(cat "$work/err")"
[ ! -e "$work/called" ] || fail "ran before stopping: $(cat "$work/called")"
[ "$elapsed_ms" -lt 1000 ] || fail "took $elapsed_ms ms"
echo "ok: status $status in $elapsed_ms ms: $(cat "$work/err")"
