#!/usr/bin/env bash
# Measures what a run of the tool costs against copying the save with the
# system's own tools, on a 128 KiB Emerald save answered yes:
#   - instructions (valgrind callgrind) against `cat save > copy`, and those of
#     `quorvel --json --change` against the yes-run's,
#   - wall time and peak memory (median of 20 paired runs; memory by
#     /usr/bin/time) against `cp save copy`,
#   - instructions and peak memory at 128 KiB, 1 MiB and 8 MiB, to show how
#     the cost grows with the file.
# The save is made by the sample generator. The goals are those of docs/performance.md;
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
instruction_goal=0.40
json_goal=1.00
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
describe() {  # text, pattern, word if the text has it, word if not; unknown without text
  if [[ -z $1 ]]; then echo unknown; elif [[ $1 == *"$2"* ]]; then echo "$3"; else echo "$4"; fi
}
linking=$(describe "$headers" "program interpreter" dynamic static)
iostreams=$(describe "$symbols" "std::ios_base::Init" yes no)
echo "save of $size bytes answered y; quorvel linked $linking, iostreams linked in: $iostreams"
echo "in $(df -T . | awk 'NR == 2 {print $2}') at $work, locale ${LC_ALL:-${LANG:-C}}, $runs paired runs"
echo

ours_ir=$(quorvel_instructions save.sav)
cat_ir=$(cat_instructions save.sav)
report instructions "$ours_ir" "" "cat save > copy" "$cat_ir" "$instruction_goal"
# The same change made by a script: the document instead of the dialogue, the copy by the same
# path; it must cost no more than the yes-run.
json_ir=$(instructions /dev/null "$quorvel" --json --change -e save.sav)
report "json change" "$json_ir" "" "the yes-run" "$ours_ir" "$json_goal"

# One command run from this shell, its input the file `answer`, its output to
# /dev/null; `timed` sets `result` to its wall time in microseconds, `peak` to
# its peak resident set in KiB. (Both are called through `paired`.)
answer=yes.txt
# shellcheck disable=SC2317
timed() {
  local t0=${EPOCHREALTIME//[!0-9]/}
  "$@" >/dev/null <"$answer"
  result=$((${EPOCHREALTIME//[!0-9]/} - t0))
}
# shellcheck disable=SC2317
peak() {
  /usr/bin/time -f %M -o rss.txt "$@" >/dev/null <"$answer"
  result=$(<rss.txt)
}
in_ms() { LC_ALL=C awk -v us="$1" 'BEGIN {printf "%.2f", us / 1000}'; }

# `runs` paired runs of the tool and of cp on `save`, in alternating order,
# measured by `measure` (timed or peak); sets `ours` and `theirs` to the
# medians. The wall times are taken without /usr/bin/time, the memory apart.
paired() {
  local measure=$1 save=$2 i which ours_all=() theirs_all=()
  for ((i = 0; i < runs; i++)); do
    for which in $( ((i % 2)) && echo "cp quorvel" || echo "quorvel cp"); do
      if [[ $which == quorvel ]]; then
        "$measure" "$quorvel" -e "$save"
        ours_all+=("$result")
      else
        "$measure" cp "$save" copy.sav
        theirs_all+=("$result")
      fi
    done
  done
  ours=$(printf '%s\n' "${ours_all[@]}" | median)
  theirs=$(printf '%s\n' "${theirs_all[@]}" | median)
}

# One of each first, to warm the caches.
cp save.sav copy.sav
"$quorvel" -e save.sav <yes.txt >/dev/null
paired timed save.sav
report "wall time" "$(in_ms "$ours")" ms "cp save copy" "$(in_ms "$theirs")" "$time_goal"
paired peak save.sav
report "peak memory" "$ours" KiB "cp save copy" "$theirs" "$memory_goal"
# For comparison, no goal: answered n, the tool writes nothing (and so makes
# no fsync); what is left is the process itself.
printf 'n\n' >no.txt
answer=no.txt
paired timed save.sav
answer=yes.txt
printf '%-13s quorvel %9s ms   %-16s %9s ms   ratio %s  (answered n)\n' "wall time" \
  "$(in_ms "$ours")" "cp save copy" "$(in_ms "$theirs")" "$(ratio "$ours" "$theirs")"

# Growth with the file: the same save padded with zeros after its two slots;
# medians of 5 paired runs.
echo
printf '%-9s %13s %11s %12s %8s %13s %9s\n' size "quorvel instr" "cat instr" "quorvel KiB" "cp KiB" \
  "quorvel ms" "cp ms"
sizes=(131072 1048576 8388608)
ir=()
runs=5
for bytes in "${sizes[@]}"; do
  "$make_sample" big.sav "$bytes"
  ir+=("$(quorvel_instructions big.sav)")
  paired peak big.sav
  kib=("$ours" "$theirs")
  paired timed big.sav
  printf '%-9s %13s %11s %12s %8s %13s %9s\n' "$((bytes / 1024)) KiB" "${ir[-1]}" \
    "$(cat_instructions big.sav)" "${kib[0]}" "${kib[1]}" "$(in_ms "$ours")" "$(in_ms "$theirs")"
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
