#!/usr/bin/env bash
# The built tool against a real disk that fails. On a small tmpfs mounted for the test, a
# yes-run on a save when the disk is too full for the copy, the same with a file of the copy's
# name already there, and the same after a read-only remount. Each run must print the failure
# with the system's reason, keep the file that was there byte for byte, leave no temporary
# file, have loaded the save, and end with the final wait.
#
#   tests/disk_faults.sh QUORVEL FIXTURE_SAVES
#
# QUORVEL is the tool's binary, FIXTURE_SAVES the generator built from tests/fixture_saves.cpp.
# Mounting needs root: without it (or where mounting is not allowed) the tests are skipped with
# a message and the script succeeds. The tmpfs is unmounted on every way out.
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 QUORVEL FIXTURE_SAVES" >&2
  exit 2
fi
tool=$(realpath "$1")
fixture_saves=$(realpath "$2")

# What the generator's em.sav holds: party slot 1's PID low half is 5A31, the value 0777.
save=em.sav
copy=em_5A31.sav
loaded=$'\nQuorvel Value: 0777\n'

closing=$'\n\nPress enter to exit...'
disk_size=512k
room_left=16K # less than the copy needs

work=$(mktemp -d)
disk=$work/disk
cleanup() {
  if mountpoint -q "$disk" 2>/dev/null; then
    umount "$disk" 2>/dev/null || umount -l "$disk"
  fi
  # Never delete through a mount that is still there.
  mountpoint -q "$disk" 2>/dev/null || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

if ((EUID != 0)); then
  echo "skipped: the disk fault tests mount a tmpfs, which needs root"
  exit 0
fi
mkdir "$disk"
if ! mount -t tmpfs -o "size=$disk_size,mode=0755" tmpfs "$disk" 2>/dev/null; then
  echo "skipped: the disk fault tests cannot mount a tmpfs here"
  exit 0
fi

"$fixture_saves" "$work/saves"
mkdir "$work/kept"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs `quorvel -e em.sav` in directory $1, answering yes, into $output and $status.
run_tool() {
  status=0
  (cd "$1" && printf 'y\n\n' | timeout 20 "$tool" -e "$save") >"$work/output" || status=$?
  output=$(
    cat "$work/output"
    printf x
  )
  output=${output%x}
}

# A run with room to spare gives the transcript up to the outcome of the write.
mkdir "$work/roomy"
cp "$work/saves/$save" "$work/roomy/"
run_tool "$work/roomy"
[[ $status == 0 && $output == *")...done!"$'\n\n'"Saved \"$copy\""* ]] || {
  echo "FAIL: the run with room to spare did not save:" >&2
  printf '%s\n' "$output" >&2
  exit 1
}
before_outcome=${output%%done!*}

# Empties the disk and puts the save on it.
fresh_disk() {
  find "$disk" -mindepth 1 -delete
  cp "$work/saves/$save" "$disk/"
}

# A file of the copy's name, with other bytes than any copy would have.
existing_copy() {
  cp "$work/saves/rs.sav" "$disk/$copy"
}

# Fills the disk, then frees less room than the copy needs.
fill_disk() {
  dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
  truncate -s "-$room_left" "$disk/filler"
}

# Runs the tool on the disk as it is and checks the outcome against `reason`.
expect_failure() {
  local case=$1 reason=$2
  local names_before
  names_before=$(ls -A "$disk")
  rm -f "$work/kept/"*
  cp -p "$disk/$save" "$work/kept/"
  [[ -e $disk/$copy ]] && cp -p "$disk/$copy" "$work/kept/"

  run_tool "$disk"
  local expected="${before_outcome}failed!"$'\n\n'"Could not save \"$copy\": $reason"$'\n'"$closing"
  local before=$failures
  ((status == 0)) || fail "$case: exit status $status"
  [[ $output == "$expected" ]] || {
    fail "$case: the transcript differs"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$output") >&2 || true
  }
  [[ $output == *"$loaded"* ]] || fail "$case: the save was not loaded"
  [[ $(ls -A "$disk") == "$names_before" ]] ||
    fail "$case: the files changed (a temporary file left?): $(ls -A "$disk" | tr '\n' ' ')"
  local kept
  for kept in "$work/kept/"*; do
    cmp -s "$kept" "$disk/$(basename "$kept")" || fail "$case: $(basename "$kept") changed"
  done
  ((failures == before)) && echo "ok: $case"
  return 0
}

fresh_disk
fill_disk
expect_failure "disk too full for the copy" "No space left on device"

fresh_disk
existing_copy
fill_disk
expect_failure "disk too full, a file of the copy's name there" "No space left on device"

fresh_disk
existing_copy
mount -o remount,ro "$disk"
expect_failure "read-only disk, a file of the copy's name there" "Read-only file system"
mount -o remount,rw "$disk"

if ((failures)); then
  echo "disk fault tests: $failures failure(s)" >&2
  exit 1
fi
echo "disk fault tests passed"
