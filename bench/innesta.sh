#!/usr/bin/env bash
# Builds bench_confronto into an older commit of the program: a git worktree
# of the commit beside the repository (never inside it), this tree's
# bench_confronto.cpp, bench_confronto.cmake and azioni.h copied into its
# bench/ and included by its bench/CMakeLists.txt, built in its own build
# folder (with ccache when there is one, as the caller's environment sets it
# up). Nothing of it is committed; the worktree is kept for the next run
# (`git worktree remove --force <folder>` drops it). Prints the benchmark's path.
#
#   bench/innesta.sh [commit] [folder]
#
# Defaults: 98c8b25, the build before the account of blank cells; the folder
# <repository>-<commit> beside the repository. VESK_CONFRONTO_JOBS: parallel
# compile jobs (default 3).
set -euo pipefail

qui=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-98c8b25}
cartella=${2:-$(dirname "$qui")/$(basename "$qui")-$commit}
jobs=${VESK_CONFRONTO_JOBS:-3}

case "$cartella" in
"$qui" | "$qui"/*)
    echo "innesta.sh: $cartella is inside the repository" >&2
    exit 1
    ;;
esac

if [ ! -e "$cartella/.git" ]; then
    git -C "$qui" worktree add --detach "$cartella" "$commit" >&2
fi
# The old tree as committed, then the benchmark grafted on.
git -C "$cartella" checkout --detach -q "$commit"
git -C "$cartella" checkout -q -- bench/CMakeLists.txt
git -C "$cartella" clean -fdq -- bench
cp "$qui"/bench/bench_confronto.cpp "$qui"/bench/bench_confronto.cmake "$qui"/bench/azioni.h "$cartella"/bench/
# shellcheck disable=SC2016 # a CMake variable, written as it stands
printf '\ninclude(${CMAKE_CURRENT_SOURCE_DIR}/bench_confronto.cmake)\n' >>"$cartella"/bench/CMakeLists.txt

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$cartella/build/build.ninja" ]; then
    cmake -S "$cartella" -B "$cartella/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >&2
fi
cmake --build "$cartella/build" -j"$jobs" --target bench_confronto >&2
echo "$cartella/build/bin/bench_confronto"
