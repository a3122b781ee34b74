#!/usr/bin/env bash
# Measures what a run of the tool costs against copying the save with the
# system's own tools, on a 128 KiB Emerald save answered yes:
#   - instructions (valgrind callgrind) against `cat save > copy`,
#   - wall time and peak memory (median of 20 paired runs; memory by
#     /usr/bin/time) against `cp save copy`,
#   - instructions and peak memory at 128 KiB, 1 MiB and 8 MiB, to show how
#     the cost grows with the file.
# The save is made by the sample generator. The goals are those of the README;
# the exit status is 1 if a ratio misses its goal.
#
#   bench/run.sh [BUILD_DIR]   (default: build-bench, a release build without tests)
#
# Needs cmake, a C++ compiler, valgrind and time (Debian packages of those names).
#
# The commands run in the caller's environment, locale included, as a user
# would run them (in a UTF-8 locale cat and cp load locale data that they do
# not in the C locale; the tool loads none).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
runs=20
instruction_goal=1.00
time_goal=1.20
memory_goal=1.10

for tool in valgrind /usr/bin/time; do
  command -v "$tool" >/dev/null || {
    echo "bench: $tool is missing (apt-get install valgrind time)" >&2
    exit 2
  }
done

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j --target quorvel make_sample >/dev/null
quorvel=$(realpath "$build/quorvel")
make_sample=$(realpath "$build/samples/make_sample")

work=$(mktemp -d "$build/bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'y\n' >yes.txt

# The total instructions of one command run under callgrind.
instructions() {
  local out=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$@" >"$out" 2>/dev/null <yes.txt
  awk '/^summary:/ {print $2}' callgrind.out
}
quorvel_instructions() { instructions /dev/null "$quorvel" -e "$1"; }
cat_instructions() { instructions copy.sav cat "$1"; }

median() { LC_ALL=C sort -n | LC_ALL=C awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { LC_ALL=C awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g) ? "ok" : "MISSED"}'; }
missed=0
report() {  # name, ours, unit, theirs' name, theirs, goal
  local r v
  r=$(ratio "$2" "$5")
  v=$(verdict "$r" "$6")
  [[ $v == ok ]] || missed=1
  printf '%-13s quorvel %9s %-3s  %-16s %9s %-3s  ratio %s  (goal <= %s)  %s\n' \
    "$1" "$2" "$3" "$4" "$5" "$3" "$r" "$6" "$v"
}

"$make_sample" save.sav
size=$(stat -c %s save.sav)
# A dynamically linked program names its loader; iostreams bring their
# initialiser along.
headers=$(readelf -l "$quorvel" 2>/dev/null) || headers=
symbols=$(nm -C "$quorvel" 2>/dev/null) || symbols=
if [[ -z $headers ]]; then
  linking=unknown
elif [[ $headers == *"program interpreter"* ]]; then
  linking=dynamic
else
  linking=static
fi
if [[ -z $symbols ]]; then
  iostreams=unknown
elif [[ $symbols == *"std::ios_base::Init"* ]]; then
  iostreams=yes
else
  iostreams=no
fi
echo "save of $size bytes answered y; quorvel linked $linking, iostreams linked in: $iostreams"
echo "in $(df -T . | awk 'NR == 2 {print $2}') at $work, locale ${LC_ALL:-${LANG:-C}}, $runs paired runs"
echo

ours_ir=$(quorvel_instructions save.sav)
cat_ir=$(cat_instructions save.sav)
report instructions "$ours_ir" "" "cat save > copy" "$cat_ir" "$instruction_goal"

# One command run from this shell, its input the answer; sets `elapsed` to its
# wall time in microseconds and `peak` to its peak resident set in KiB.
timed() {
  local out=$1 t0
  shift
  t0=${EPOCHREALTIME//[!0-9]/}
  "$@" >"$out" <yes.txt
  elapsed=$((${EPOCHREALTIME//[!0-9]/} - t0))
}
peak() {
  local out=$1
  shift
  /usr/bin/time -f %M -o rss.txt "$@" >"$out" <yes.txt
  peak=$(<rss.txt)
}

# Paired runs, in alternating order, after one of each to warm the caches. The
# wall times are taken without /usr/bin/time in between, the memory apart.
cp save.sav copy.sav
"$quorvel" -e save.sav <yes.txt >/dev/null
ours_us=() cp_us=() ours_kib=() cp_kib=()
for ((i = 0; i < runs; i++)); do
  if ((i % 2)); then order=(cp quorvel); else order=(quorvel cp); fi
  for which in "${order[@]}"; do
    if [[ $which == quorvel ]]; then
      timed /dev/null "$quorvel" -e save.sav
      ours_us+=("$elapsed")
    else
      timed /dev/null cp save.sav copy.sav
      cp_us+=("$elapsed")
    fi
  done
done
for ((i = 0; i < runs; i++)); do
  if ((i % 2)); then order=(cp quorvel); else order=(quorvel cp); fi
  for which in "${order[@]}"; do
    if [[ $which == quorvel ]]; then
      peak /dev/null "$quorvel" -e save.sav
      ours_kib+=("$peak")
    else
      peak /dev/null cp save.sav copy.sav
      cp_kib+=("$peak")
    fi
  done
done
in_ms() { LC_ALL=C awk -v us="$1" 'BEGIN {printf "%.2f", us / 1000}'; }
ours_ms=$(in_ms "$(printf '%s\n' "${ours_us[@]}" | median)")
cp_ms=$(in_ms "$(printf '%s\n' "${cp_us[@]}" | median)")
report "wall time" "$ours_ms" ms "cp save copy" "$cp_ms" "$time_goal"
report "peak memory" "$(printf '%s\n' "${ours_kib[@]}" | median)" KiB "cp save copy" \
  "$(printf '%s\n' "${cp_kib[@]}" | median)" "$memory_goal"

# Growth with the file: the same save padded with zeros after its two slots.
# Wall times here are medians of 5 runs each.
echo
printf '%-9s %13s %11s %12s %8s %13s %9s\n' size "quorvel instr" "cat instr" "quorvel KiB" "cp KiB" \
  "quorvel ms" "cp ms"
sizes=(131072 1048576 8388608)
ir=()
median_ms() {  # command...: the median wall time of 5 runs, in ms
  local times=()
  for ((n = 0; n < 5; n++)); do
    timed /dev/null "$@"
    times+=("$elapsed")
  done
  in_ms "$(printf '%s\n' "${times[@]}" | median)"
}
for bytes in "${sizes[@]}"; do
  "$make_sample" big.sav "$bytes"
  ir+=("$(quorvel_instructions big.sav)")
  peak /dev/null "$quorvel" -e big.sav
  ours_peak=$peak
  peak /dev/null cp big.sav copy.sav
  printf '%-9s %13s %11s %12s %8s %13s %9s\n' "$((bytes / 1024)) KiB" "${ir[-1]}" \
    "$(cat_instructions big.sav)" "$ours_peak" "$peak" "$(median_ms "$quorvel" -e big.sav)" \
    "$(median_ms cp big.sav copy.sav)"
done
# Linear: an added KiB costs no more from 1 to 8 MiB than from 128 KiB to
# 1 MiB (give or take one instruction).
linearity=$(LC_ALL=C awk -v a="${ir[0]}" -v b="${ir[1]}" -v c="${ir[2]}" 'BEGIN {
  first = (b - a) / (1024 - 128); second = (c - b) / (8192 - 1024)
  printf "%.2f and %.2f instructions per added KiB: %s", first, second,
    (second <= 1.1 * (first > 0 ? first : 0) + 1) ? "linear" : "NOT LINEAR"
}')
echo "quorvel: $linearity"
[[ $linearity == *NOT* ]] && missed=1
exit "$missed"
