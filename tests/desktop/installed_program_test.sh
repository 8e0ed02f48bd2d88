#!/usr/bin/env bash
# The installed program, run by a user who cannot write the install folder:
# the settings land in the user's data folder, which receives copies of the
# installed city tables, and closing closes.
#   installed_program_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11_session.sh"

work=$(mktemp -d)
trap 'stop_started; chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix="$work/prefix"
home="$work/home"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
chmod -R a-w "$prefix"
mkdir -p "$home"

# Root ignores permission bits: the program then runs as an unprivileged user.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
start_desktop "$work"

"${as_user[@]}" env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$home" \
  "$prefix/bin/tesmora" >"$work/program.log" 2>&1 &
pid=$!
started_pids+=($pid)
win=$(find_window "$pid")
close_window "$win" "$pid"

data="$home/.local/share/tesmora/cpdat"
[ -f "$data/cpinit.ini" ] || fail "no settings in $data: $(ls -la "$data" 2>&1)"
grep -q '^\[winpos\]' "$data/cpinit.ini" || fail "settings incomplete: $(cat "$data/cpinit.ini")"
for table in dili.ini dilipos.ini; do
  cmp -s "$data/$table" "$prefix/bin/cpdat/$table" || fail "$table not copied into $data"
  "${as_user[@]}" test -w "$data/$table" || fail "$table copy not writable by its user"
done
[ ! -e "$prefix/bin/cpdat/cpinit.ini" ] || fail "settings written beside the installed program"
echo "PASS: settings in $data"
