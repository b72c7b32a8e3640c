#!/usr/bin/env bash
# Runs a command in the X server of DISPLAY (xvfb-run's) under a window
# manager, openbox, as on a desktop: a window is framed, its caption bar
# added, only once it shows. Exit status: the command's.
set -u
pronto=$(mktemp -u)
openbox --startup "touch $pronto" 2>/dev/null &
gestore=$!
for _ in $(seq 100); do
  [ -e "$pronto" ] && break
  sleep 0.1
done
if [ ! -e "$pronto" ]; then
  echo "openbox did not start" >&2
  kill "$gestore" 2>/dev/null
  exit 1
fi
rm -f "$pronto"
"$@"
esito=$?
kill "$gestore" 2>/dev/null
wait "$gestore" 2>/dev/null
exit "$esito"
