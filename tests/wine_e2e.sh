#!/usr/bin/env bash
# Runs the Windows build under wine the way Explorer starts it for a dropped save: the file's full
# path as its one argument, on saves named plainly, with spaces, with characters no ANSI code page
# holds, with a path longer than MAX_PATH, with the extensions players' files carry, with a '.'
# in a folder's name, with characters that would turn the console's line round (shown as escapes)
# and without an extension in a name of three characters. Checks each transcript byte for byte
# (CRLF line ends), the bytes of the copy beside the save, and that nothing else is left in its
# folder; that a file past 16 MiB is refused and its size said; that a savestate is refused and
# explained; that a Ctrl-C while the copy is written leaves no temp file; and that the real files
# of ../shared/saves beside the source give the transcripts of its now/ (line ends aside), wine run
# under libfaketime (Debian's faketime) at the two nows of that folder. Without that folder, or
# without faketime, it says it skipped them, and fails instead with QUORVEL_REQUIRE_REAL_SAVES set.
#
#   tests/wine_e2e.sh QUORVEL_EXE FIXTURE_WRITER
#
# FIXTURE_WRITER is quorvel_wine_fixture from the native build. Wine gets a fresh prefix in a temp
# folder that is removed at the end.
set -euo pipefail

[[ $# -eq 2 ]] || { echo "usage: $0 QUORVEL_EXE FIXTURE_WRITER" >&2; exit 2; }
exe=$(realpath "$1")
fixture=$(realpath "$2")
real_saves=$(realpath -m "$(dirname "$0")/../../shared/saves")

# The wine loader for a 64-bit program.
wine=$(command -v wine64 || true)
[[ -n "$wine" ]] || { [[ -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64; } ||
  wine=$(command -v wine)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-wine-XXXXXX")
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the Unix arguments and file names as UTF-8 from the locale, and hands the program
# UTF-16; its ANSI code page stays 1252, which holds no Japanese.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The tool speaks English, as the transcripts do: wine gives it the Windows language of the
# locale.
unset LANGUAGE
unset DISPLAY
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
cases=0
pass() { passed=$((passed + 1)); echo "ok - $1"; }
fail() { failed=$((failed + 1)); echo "FAIL - $1" >&2; }

# The exe runs alone: it imports no DLL but those that come with Windows (no libstdc++, libgcc or
# winpthread).
windows_dlls='(kernel32|kernelbase|ntdll|user32|advapi32|shell32|ole32|msvcrt|ucrtbase)\.dll'
windows_dlls+='|api-ms-win-.*\.dll'
if command -v x86_64-w64-mingw32-objdump >/dev/null; then
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  extra=$(grep -vxE "$windows_dlls" <<<"$dlls" || true)
  if [[ -n "$dlls" && -z "$extra" ]]; then
    pass "imports only Windows DLLs: $(tr '\n' ' ' <<<"$dlls")"
  else
    fail "imports DLLs Windows lacks: $(tr '\n' ' ' <<<"$extra")"
  fi
else
  echo "skip - no x86_64-w64-mingw32-objdump to list the DLLs the exe imports"
fi

# Now and then a fresh prefix fails to boot on a loaded machine ("could not load kernel32.dll");
# a second prefix, made after the first one's server is gone, boots.
echo "setting up a wine prefix..."
for try in 1 2 3; do
  timeout 300 "$wine" wineboot -i >"$work/wineboot.log" 2>&1 && break
  cat "$work/wineboot.log" >&2
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  if ((try == 3)); then
    echo "wineboot failed" >&2
    exit 1
  fi
  echo "wineboot failed; a fresh prefix, try $((try + 1))..." >&2
done
acp=$(timeout 60 "$wine" reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP |
  tr -d '\r' | awk '$1 == "ACP" { print $3 }')
# With a UTF-8 ANSI code page a narrow build would pass too, and the run would prove nothing.
[[ "$acp" != 65001 ]] || { echo "wine's ANSI code page is UTF-8" >&2; exit 1; }

# The Windows form of a Unix path: wine shows / as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# What the tool printed, with its text-mode line ends, against the "\n" text of `expected`.
same_transcript() { perl -pe 's/\n/\r\n/g' "$1" | cmp -s - "$2"; }

# Where a transcript first strays from the expected one, for the log.
show_difference() {
  cmp <(perl -pe 's/\n/\r\n/g' "$1") "$2" >&2 || true
  tail -c 200 "$2" | od -c | tail -6 >&2 || true
}

# Says how wine ended when it did not end well, with what it wrote to standard error: a run of
# the exe that fails is a case that fails, said, not a script that stops without a word.
#   exited STATUS
exited() {
  (($1 == 0)) && return 0
  echo "wine exited with status $1:" >&2
  cat "$work/stderr" >&2
  return 1
}

# The names in a folder, one a line, sorted.
names_in() { (cd "$1" && ls -A | LC_ALL=C sort); }

# Waits up to half a minute for `file` to end with `marker`.
wait_for() {
  local file=$1 marker=$2 tries=300
  while ((tries-- > 0)); do
    [[ "$(tail -c ${#marker} "$file" 2>/dev/null)" == "$marker" ]] && return 0
    sleep 0.1
  done
  return 1
}

# A yes-run that answers only once each prompt has reached the output: the tool must flush
# standard output before it reads. Prints the transcript to `out`.
interactive_yes() {
  local arg=$1 out=$2 cwd=$3 fifo="$work/answers" pid status=0
  rm -f "$fifo"
  mkfifo "$fifo"
  (cd "$cwd" && exec timeout 120 "$wine" "$exe" "$arg" <"$fifo" >"$out" 2>"$work/stderr") &
  pid=$!
  exec 3>"$fifo"
  if wait_for "$out" $'\r\nEnter Y/N:'; then
    printf 'y\r\n' >&3
    wait_for "$out" $'\r\n\r\nPress enter to exit...' && printf '\r\n' >&3
  fi
  exec 3>&-
  wait "$pid" || status=$?
  return "$status"
}

# One save, NAME in DIR, given by its full path or, with ARG_FORM "relative", by its name from its
# folder; its copy is COPY_NAME there, which the console shows as SHOWN_NAME. A no-run through
# pipes (a wrong key first, typed with CRLF as a console would give it), then a yes-run.
#   check_save LABEL DIR NAME [ARG_FORM [COPY_NAME [SHOWN_NAME]]]
check_save() {
  local label=$1 dir=$2 name=$3 arg_form=${4:-full} copy_name=${5:-${3%.sav}_5A31.sav}
  local shown_name=${6:-$copy_name}
  cases=$((cases + 1))
  local case_dir="$work/case-$cases"
  mkdir -p "$dir" "$case_dir"
  local save="$dir/$name" copy="$dir/$copy_name" arg copy_arg shown_arg
  if [[ $arg_form == full ]]; then
    arg=$(windows_path "$save")
    copy_arg=$(windows_path "$copy")
    shown_arg=$(windows_path "$dir/$shown_name")
  else
    arg=$name
    copy_arg=$copy_name
    shown_arg=$shown_name
  fi
  "$fixture" "$save" "$arg" "$case_dir" "$copy_arg" "$shown_arg"
  cp "$save" "$case_dir/input.sav"

  local status=0
  printf 'x\r\nn\r\n\r\n' | (cd "$dir" && timeout 120 "$wine" "$exe" "$arg" 2>"$work/stderr") |
    cat >"$case_dir/no.out" || status=$?
  if exited "$status" && same_transcript "$case_dir/no.txt" "$case_dir/no.out" &&
    [[ "$(names_in "$dir")" == "$name" ]] && cmp -s "$save" "$case_dir/input.sav"; then
    pass "$label: no-run"
  else
    fail "$label: no-run"
    show_difference "$case_dir/no.txt" "$case_dir/no.out"
  fi

  if interactive_yes "$arg" "$case_dir/yes.out" "$dir" &&
    same_transcript "$case_dir/yes.txt" "$case_dir/yes.out" &&
    cmp -s "$copy" "$case_dir/copy.sav" && cmp -s "$save" "$case_dir/input.sav" &&
    [[ "$(names_in "$dir")" == "$(printf '%s\n' "$name" "${copy##*/}" | LC_ALL=C sort)" ]]; then
    pass "$label: yes-run"
  else
    fail "$label: yes-run"
    show_difference "$case_dir/yes.txt" "$case_dir/yes.out"
    names_in "$dir" >&2
  fi
}

saves="$work/saves"
check_save "plain name" "$saves/plain" "em.sav"
check_save "plain name typed in its folder" "$saves/typed" "em.sav" relative
check_save "spaces" "$saves/My saves" "Emerald copy.sav"
check_save "Japanese" "$saves/ユーザー" "ポケモン.sav"
check_save "accents" "$saves/José" "José_émeraude.sav"
check_save "outside the BMP" "$saves/pair" "🎮 [1].sav"
long="$saves/long"
while ((${#long} < 280)); do long="$long/folder-of-a-deep-tree"; done
check_save "a path past MAX_PATH" "$long" "émeraude.sav"
# Without an extension the copy's name loses four UTF-16 characters: here the whole name.
check_save "a name of four Japanese characters" "$saves/bare" "ポケモン" full "_5A31.sav"
# The copy keeps the extension as written. A '.' in a folder's name is not the file's extension:
# the name has none, and loses four characters.
check_save "a capital extension" "$saves/caps" "ポケモン.SAV" full "ポケモン_5A31.SAV"
check_save "RetroArch's extension" "$saves/retroarch" "Emerald.srm" full "Emerald_5A31.srm"
check_save "a dot in a folder's name" "$saves/saves.old" "Emerald" full "Eme_5A31.sav"
# The characters that turn a line round are shown as escapes; the copy keeps them in its name.
check_save "a name that turns the line round" "$saves/bidi" $'\u202Eevil\u200F.sav' full \
  $'\u202Eevil\u200F_5A31.sav' '\u202Eevil\u200F_5A31.sav'
check_save "a C1 control in the name" "$saves/c1" $'a\u0085b.sav' relative $'a\u0085b_5A31.sav' \
  'a\u0085b_5A31.sav'
# A name without an extension loses four characters of its own name, never of its folder.
check_save "a short name without an extension" "$saves/sub" "abc" full "_5A31.sav"

# A file that does not load: a folder, a device, a missing file. Refused at once.
mkdir -p "$saves/refused/box.sav"
"$fixture" "$work/refused-sample.sav" "x.sav" "$work"
for arg in "$(windows_path "$saves/refused/box.sav")" NUL "$(windows_path "$saves/refused/gone.sav")"; do
  if printf '\r\n' | timeout 30 "$wine" "$exe" "$arg" 2>"$work/stderr" | cat >"$work/refused.out" &&
    same_transcript "$work/unreadable.txt" "$work/refused.out"; then
    pass "refuses $arg"
  else
    fail "refuses $arg"
  fi
done

# A file a byte past the largest the tool reads (16 MiB), sparse: refused from its length, with
# the line that says how large it is.
truncate -s $(((16 << 20) + 1)) "$saves/refused/big.sav"
if printf '\r\n' | timeout 30 "$wine" "$exe" "$(windows_path "$saves/refused/big.sav")" \
  2>"$work/stderr" | cat >"$work/big.out" && same_transcript "$work/too-large.txt" "$work/big.out"; then
  pass "refuses a file past 16 MiB"
else
  fail "refuses a file past 16 MiB"
  show_difference "$work/too-large.txt" "$work/big.out"
fi

# A savestate's name is refused, with the line that says what it is, in a folder with a '.' too.
mkdir -p "$saves/states.d"
"$fixture" "$saves/states.d/Ruby.ss1" "Ruby.sav" "$work"
for arg in "$(windows_path "$saves/states.d/Ruby.ss1")" 'C:\games.d\Ruby.STATE2'; do
  if printf '\r\n' | timeout 30 "$wine" "$exe" "$arg" 2>"$work/stderr" | cat >"$work/state.out" &&
    same_transcript "$work/savestate.txt" "$work/state.out"; then
    pass "explains the savestate $arg"
  else
    fail "explains the savestate $arg"
    show_difference "$work/savestate.txt" "$work/state.out"
  fi
done

# A copy that cannot be put in place (its name is a folder): the system's reason on one line, the
# temp file removed, the folder as it was.
taken="$saves/taken"
mkdir -p "$taken/Émeraude_5A31.sav"
"$fixture" "$taken/Émeraude.sav" "$(windows_path "$taken/Émeraude.sav")" "$work"
status=0
printf 'y\r\n\r\n' | timeout 120 "$wine" "$exe" "$(windows_path "$taken/Émeraude.sav")" \
  2>"$work/stderr" | cat >"$work/taken.out" || status=$?
head=$(perl -pe 's/\n/\r\n/g' "$work/save-failed.head")
tail=$(perl -pe 's/\n/\r\n/g' "$work/save-failed.tail")
out=$(cat "$work/taken.out")
reason=${out#"$head"}
reason=${reason%"$tail"}
if exited "$status" &&
  [[ "$out" == "$head"*"$tail" && -n "$reason" && "$reason" != *[$'\r\n']* ]] &&
  [[ "$(names_in "$taken")" == "$(printf '%s\n' Émeraude.sav Émeraude_5A31.sav | LC_ALL=C sort)" ]] &&
  [[ -z "$(ls -A "$taken/Émeraude_5A31.sav")" ]]; then
  pass "a failed save says why: $reason"
else
  fail "a failed save"
  show_difference "$work/save-failed.head" "$work/taken.out"
fi

# Ctrl-C while the copy is written (wine turns a SIGINT into the console's Ctrl-C event): the
# write finishes before the run ends, so the folder holds the save and either nothing else or the
# whole copy, never the temp file. The sample save padded with zeros to 8 MiB makes the write take
# a while; its copy is the sample's copy padded the same. Each run answers yes at once and is
# interrupted a moment after the question reaches the output, as the tool reads the answer.
ctrl_c="$saves/ctrl-c"
mkdir -p "$ctrl_c" "$work/ctrl-c"
"$fixture" "$work/ctrl-c/em.sav" "em.sav" "$work/ctrl-c"
big=$((8 << 20))
truncate -s "$big" "$work/ctrl-c/em.sav" "$work/ctrl-c/copy.sav"
printf 'y\r\n\r\n' >"$work/ctrl-c/answers"
interrupted=0
failed_before=$failed
for delay in 0 0.002 0.005 0.01 0.02 0.04; do
  find "$ctrl_c" -mindepth 1 -delete
  cp "$work/ctrl-c/em.sav" "$ctrl_c/"
  rm -f "$work/ctrl-c/out"
  # A job of this shell would start with SIGINT ignored.
  (cd "$ctrl_c" && exec env --default-signal=INT timeout 120 "$wine" "$exe" em.sav \
    <"$work/ctrl-c/answers" >"$work/ctrl-c/out" 2>"$work/stderr") &
  pid=$!
  for ((tries = 0; tries < 20000; tries++)); do # 20 s at most; wait_for's steps are too long
    [[ "$(tail -c 10 "$work/ctrl-c/out" 2>/dev/null)" == "Enter Y/N:" ]] && break
    # On a loaded machine the run may have gone past its question, and ended, unseen.
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.001
  done
  sleep "$delay"
  kill -INT "$pid" 2>/dev/null || true
  wait "$pid" || true
  names=$(names_in "$ctrl_c" | tr '\n' ' ')
  if [[ "$names" == "em.sav " ]] ||
    { [[ "$names" == "em.sav em_5A31.sav " ]] && cmp -s "$ctrl_c/em_5A31.sav" "$work/ctrl-c/copy.sav"; }; then
    if cmp -s "$ctrl_c/em.sav" "$work/ctrl-c/em.sav"; then
      [[ "$(tail -c 24 "$work/ctrl-c/out")" == *"Press enter to exit..." ]] || interrupted=$((interrupted + 1))
      continue
    fi
  fi
  fail "Ctrl-C $delay s after the question: the folder holds $names"
done
((failed > failed_before)) ||
  pass "Ctrl-C while the copy is written leaves the save and the whole copy or none ($interrupted of 6 runs interrupted)"

# The real files, each NAME.EXT with its now/NAME.expected, on a copy in a folder of its own
# with the time that now/file-times.txt gives it, by its name there, on this computer's clock in
# UTC, wine's clock (libfaketime; the files' times left as they are) at two nows: a minute after
# the file's time, with no option and with --forecast=65535, standard input at its end, and with
# --play-in=3 answered yes; 400 days and 5 hours after it, answered yes with no option and with
# --play-in=3. Each copy differs from the save in the daily state and the checksum alone.
now_dir="$real_saves/now"
if [[ -d "$real_saves" ]] && command -v faketime >/dev/null; then
  export TZ=UTC
  real=0
  for expected in "$now_dir"/*.expected; do
    name=${expected##*/}
    name=${name%.expected}
    [[ "$name" != *.* ]] || continue
    for file in "$real_saves/$name".*; do
      [[ "$file" != *.expected ]] || continue
      real=$((real + 1))
      dir="$work/real-$real"
      mkdir -p "$dir"
      cp "$file" "$dir/"
      modified=$(awk -v f="${file##*/}" '$1 == f { print $2 " " $3 }' "$now_dir/file-times.txt")
      [[ -n "$modified" ]] || { fail "real file ${file##*/}: no time in file-times.txt"; continue; }
      touch -d "$modified UTC" "$dir/${file##*/}"
      file_time=$(date -u -d "$modified" +%s)
      # Each run: the seconds after the file's time, the transcript's suffix, the option, the answer.
      for run in "60 . . no" "60 .forecast-65535 --forecast=65535 no" "60 .play-in-3 --play-in=3 yes" \
                 "$((400 * 86400 + 5 * 3600)) .later . yes" \
                 "$((400 * 86400 + 5 * 3600)) .later.play-in-3 --play-in=3 yes"; do
        read -r after suffix form answered <<<"$run"
        [[ "$suffix" != . ]] || suffix=
        [[ "$form" != . ]] || form=
        want="$now_dir/$name$suffix.expected"
        answer=/dev/null
        [[ "$answered" != yes ]] || { printf 'y\n\n' >"$work/yes"; answer="$work/yes"; }
        status=0
        (cd "$dir" && NO_FAKE_STAT=1 FAKETIME_FMT=%s timeout 120 \
          faketime -f "@$((file_time + after))" "$wine" "$exe" $form "${file##*/}" \
          <"$answer" 2>"$work/stderr") | cat >"$work/real.out" || status=$?
        copy=$(grep -ao 'Saved "[^"]*"' "$work/real.out" | sed 's/^Saved "//; s/"$//' || true)
        expected_names=${file##*/}
        [[ -z "$copy" ]] || expected_names=$(printf '%s\n%s\n' "${file##*/}" "$copy" | LC_ALL=C sort)
        label="real file ${file##*/} ${form:-(no option)} ${after} s after its time"
        if exited "$status" && same_transcript "$want" "$work/real.out" &&
          [[ "$(names_in "$dir")" == "$expected_names" ]] &&
          { [[ -z "$copy" ]] || (($(cmp -l "$dir/${file##*/}" "$dir/$copy" | wc -l) <= 6)); }; then
          pass "$label"
        else
          fail "$label"
          show_difference "$want" "$work/real.out"
        fi
        [[ -z "$copy" ]] || rm -f "$dir/$copy"
      done
    done
  done
  ((real > 0)) || fail "no real file with its transcript in $now_dir"
elif [[ -n "${QUORVEL_REQUIRE_REAL_SAVES:-}" ]]; then
  if [[ -d "$real_saves" ]]; then
    fail "faketime is not installed (Debian's faketime): the real files cannot be run at their nows"
  else
    fail "no real saves in $real_saves"
  fi
elif [[ -d "$real_saves" ]]; then
  echo "skip - faketime is not installed (Debian's faketime): the real files were not run at their nows"
else
  echo "skip - no real saves in $real_saves: the real files were not run"
fi

echo "wine end-to-end: $passed passed, $failed failed"
((failed == 0))
