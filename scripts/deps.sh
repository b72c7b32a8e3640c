#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test VESK.
# The Mesa drivers give the 3-D chart its OpenGL under Xvfb (its test runs there);
# openbox frames the formula sheets as a desktop would, for their test on a small screen
# (which waits for it through libxcb).
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-declarative-dev
      qt6-charts-dev qt6-datavisualization-dev qt6-svg-dev libqt6sql6-sqlite
      libgl-dev libsqlite3-dev sqlite3 libbenchmark-dev libdouble-conversion-dev
      qt6-translations-l10n
      xvfb xauth openbox libxcb1-dev poppler-utils fonts-dejavu-core python3
      libgl1-mesa-dri libglx-mesa0)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm typeset the equations at build time (MathJax); a machine may
# have its own node, so Debian's is installed only when there is none.
command -v node >/dev/null 2>&1 || command -v nodejs >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
