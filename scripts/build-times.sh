#!/usr/bin/env bash
# Where the build spends its time: the ten slowest translation units, and the
# headers that take longest to parse alone (g++ -fsyntax-only of a one-line
# file that includes just that header).
#
#   scripts/build-times.sh [--retime] [build-dir]
#
# Without --retime the units' times come from ninja's log of the last build:
# wall times, which on a busy machine include waiting for a compile slot, and
# next to nothing for a unit the compiler cache answered. --retime compiles
# every unit of the build again, without the cache, and reports processor
# time, which depends far less on the load. Header times are processor time.
# The aim: no translation unit above 10 s and no header above 2 s.
set -euo pipefail
cd "$(dirname "$0")/.."

retime=0
if [ "${1:-}" = "--retime" ]; then
  retime=1
  shift
fi
build_dir=${1:-build}
cores=$(nproc)
jobs=${JOBS:-$((cores > 1 ? cores / 2 : 1))}
cxx=${CXX:-g++}
if [ ! -f "$build_dir/.ninja_log" ] || [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "build-times: $build_dir holds no build; build first (make build)" >&2
  exit 1
fi

# ---- translation units ------------------------------------------------------
if [ "$retime" = 1 ]; then
  echo "Ten slowest translation units (compiled again, processor time):"
  python3 - "$build_dir" "$jobs" <<'PY'
import json, os, shlex, shutil, subprocess, sys, tempfile

build, jobs = sys.argv[1], int(sys.argv[2])
entries = json.load(open(os.path.join(build, "compile_commands.json")))
scratch = tempfile.mkdtemp()
times, running = [], {}


def reap():
    pid, _, usage = os.wait4(-1, 0)
    if pid in running:
        times.append((usage.ru_utime + usage.ru_stime, running.pop(pid)))


for index, entry in enumerate(entries):
    args = shlex.split(entry["command"])
    out = args.index("-o") + 1
    name = os.path.relpath(os.path.join(entry["directory"], args[out]), build)
    # Nothing of the build is overwritten: a precompiled header goes to a
    # scratch file, and the units use the build's own.
    args[out] = os.path.join(scratch, str(index)) if "cmake_pch" in entry["file"] else "/dev/null"
    proc = subprocess.Popen(args, cwd=entry["directory"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    running[proc.pid] = name
    while len(running) >= jobs:
        reap()
while running:
    reap()
for seconds, name in sorted(times, reverse=True)[:10]:
    print(f"  {seconds:6.1f} s  {name}")
shutil.rmtree(scratch)
total = sum(t for t, _ in times)
print(f"  ({len(times)} units, {total / 60:.1f} min of processor time in all)")
PY
else
  echo "Ten slowest translation units (last build, wall time):"
  # The log appends a line per run of a rule; an output's last line is its latest.
  awk -F'\t' '!/^#/ && $4 ~ /\.(o|gch)$/ { ms[$4] = $2 - $1 }
    END { for (o in ms) printf "%d\t%s\n", ms[o], o }' "$build_dir/.ninja_log" |
    sort -rn | head -10 | awk -F'\t' '{ printf "  %6.1f s  %s\n", $1 / 1000, $2 }'
fi

# ---- headers ----------------------------------------------------------------
# Every header of ours, and the third-party headers our sources name.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
{
  git ls-files 'src/*.hpp' 'libs/*.hpp' | sed 's|^src/||; s|^libs/||'
  git ls-files '*.cpp' '*.hpp' | xargs grep -ho '^#include <[^>]*/[^>]*>' |
    sed 's/#include <\(.*\)>/\1/' | sort -u
} >"$scratch/headers"

time_header() {
  local header=$1 file seconds
  file="$scratch/$(echo "$header" | tr '/.' '__').cpp"
  printf '#include <%s>\n' "$header" >"$file"
  TIMEFORMAT='%3U %3S'
  seconds=$({ time "$cxx" -std=c++23 -fsyntax-only -Isrc -Ilibs -I"$build_dir/generated" \
    -I/usr/include/freetype2 -I/usr/include/harfbuzz -I/usr/include/SDL2 -I/usr/include/imgui \
    -I/usr/include/cairo "$file" >/dev/null 2>&1; } 2>&1) || return 0
  awk -v t="$seconds" -v h="$header" 'BEGIN { split(t, p, " "); printf "%.2f\t%s\n", p[1] + p[2], h }'
}
export -f time_header
export scratch cxx build_dir
echo "Heaviest headers to parse alone (g++ -fsyntax-only, processor time):"
xargs -P "$jobs" -I{} bash -c 'time_header "$1"' _ {} <"$scratch/headers" |
  sort -rn | head -15 | awk -F'\t' '{ printf "  %6.2f s  %s\n", $1, $2 }'
