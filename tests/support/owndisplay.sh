#!/usr/bin/env bash
# Runs one display test on an Xvfb of its own and stops it afterwards. Xvfb
# picks a free display number itself, so tests running in parallel never
# collide, and no other test's window can cover this one's screenshots.
set -u
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xvfb=$!
# A loaded machine can take many seconds to start a server: wait up to a
# minute, but not for a server that has already given up.
for _ in $(seq 600); do
  [ -s "$fdfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$fdfile" ]; then
  echo "Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null
  rm -f "$fdfile"
  exit 1
fi
export DISPLAY=":$(head -n1 "$fdfile")"
rm -f "$fdfile"
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
