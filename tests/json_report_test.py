#!/usr/bin/env python3
"""Runs `quorvel --json` as a script would and checks every document it prints.

    tests/json_report_test.py QUORVEL SCHEMA --fixtures FIXTURE_SAVES
    tests/json_report_test.py QUORVEL SCHEMA --real-saves DIR --libfaketime LIB

SCHEMA is docs/report.schema.json. Every run gets standard input on a pipe that stays open, so a
run that read it would never end; each must print one line, a JSON document that the schema
takes, Unicode in every string and read by jq too (when it is installed), and nothing on
standard error; its exit status must agree with the document, and the
run's folder must hold the save as it was and, when the document names a copy, that copy alone.

--fixtures: the saves FIXTURE_SAVES (the generator built from tests/fixture_saves.cpp) writes,
each read with no option, -r and -e, and asked plainly, with --forecast=65535 and with --change;
with a missing file, names the tool refuses, a file too short to be a save and a copy whose name
is too long to be written; every outcome must turn up. With standard output closed, full or a
pipe whose reader has gone, a run exits with 1 and says on standard error that the report was
not written and, with --change, that the copy was. Command lines of none of the --json forms
print one line on standard error, no document, and exit with 2. The schema must refuse
documents broken in the ways a fault of the tool would break them.

--real-saves: for each file NAME.EXT in DIR that has its transcript DIR/now/NAME.expected, run
with the file's time that DIR/now/file-times.txt gives (UTC) and TZ=UTC, with the tool's clock
(libfaketime LIB preloaded: QUORVEL must be linked dynamically) one minute after the file's time
and 400 days and 5 hours after it, the document says what the transcript of that now says
(NAME.expected, NAME.later.expected: the outcome, the game told, the notes, the value, the
matches, the day line, the days begun since and the change), that of --forecast=65535 what
NAME.forecast-65535.expected says (with each day's start), --change writes the very bytes that a
yes writes, and --change --play-in=3 those that a yes to --play-in=3 writes, at each now. Without
DIR, or without LIB, it says so and skips, unless QUORVEL_REQUIRE_REAL_SAVES is set.

Exit status: 0 when every check passed, 1 when one failed, 77 when skipped (said why).
"""

import argparse
import calendar
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The tool speaks English in these runs, whatever the locale of the one who runs them: the texts
# they compare are English.
os.environ["LC_ALL"] = "C"
os.environ.pop("LANGUAGE", None)

SKIPPED = 77
RUN_TIMEOUT = 20
MODES = ([], ["--forecast=65535"], ["--change"], ["--change", "--play-in=3"])
OPTIONS = ([], ["-r"], ["-e"])
OUTCOMES = {"ready", "bad_name", "not_loaded", "blank", "invalid", "no_quorvel"}

RULE = "-" * 54
BANNER = f"\n\n{RULE}\nQuorvel Value 1.7 by Harnoth\n\t(+ some enhancements by Pembrake)\n{RULE}\n"
FINAL_WAIT = "\n\nPress enter to exit..."
NOT_SPECIFIED = "Game not specified: "
GAME_KEYS = {"Ruby/Sapphire": "ruby_sapphire", "Emerald": "emerald",
             "Fire Red/Leaf Green": "firered_leafgreen"}
DETECTED = re.compile(r"^(.*) savegame detected\.$")
VALUE = re.compile(r"^Quorvel Value: ([0-9A-F]{4})$")
MATCH = re.compile(r"^The (.*) has a matching PID!$")
LATER_MATCH = re.compile(r"^In (\d+) days? \(Quorvel Value ([0-9A-F]{4})"
                         r"(?:; from (\d\d:\d\d:\d\d) on \w{3} (\d{4}-\d\d-\d\d))?\) "
                         r"the (.*) has a matching PID!$")
DAY_LINES = (
    (re.compile(r"^This save's game day ends (?:at|when) "), "running"),
    # A dated day that has ended since (none of the real saves had turned by its last step).
    (re.compile(r"^This save's game day ended at "), "running"),
    (re.compile(r"^The game's clock is not set in this save"), "not_set"),
    (re.compile(r"^The clock this save was played with was not running"), "stopped"),
    (re.compile(r"^The game's day has turned since"), "turned"),
    (re.compile(r"^This save's clock is at the game's last day"), "last_day"),
)
HEADING = re.compile(r"^Forecast for the next (?:day|(\d+) days):$")
CLOCK_LIMIT = re.compile(r"this save is on day (\d+), so the forecast ends after (\d+) days?\.$")
QUESTION = re.compile(r"^Do you want to change Quorvel Value to match PID from Pokemon in party "
                      r"slot 1 \(([0-9A-F]{4})\)( in \d+ days?| on the game's day now)?\?$")
BEGUN = re.compile(r"; (\d+) game days? ha(?:s|ve) begun since, .* to ([0-9A-F]{4})\.$")
INSTEAD_OF_QUESTION = {
    "There is no Pokemon in your party yet, so there is no PID to change the value to.":
        "no_creature",
    "No change is offered: the copy would change another part of this save's data.": "wrong_game",
    "No change is offered: the game would not load this save, and a copy would make its damage "
    "look whole.": "damaged",
}
REFUSED = "Only raw (.sav) and uncompressed No$GBA (.sav) save files are supported."
OUTCOME_LINES = {REFUSED: "bad_name", "File loading failed!": "not_loaded",
                 "No game has been saved in this file yet (it is blank).": "blank",
                 "This is not a valid Ru/Sa/Em save file!": "invalid",
                 "These games don't have Quorvel!": "no_quorvel"}


class Failures:
    def __init__(self):
        self.count = 0

    def check(self, holds, what):
        if not holds:
            self.count += 1
            print(f"FAILED: {what}")
        return holds


def load_validator(schema_path):
    try:
        import jsonschema
    except ImportError:
        print("skipped: no jsonschema module for", sys.executable,
              "(Debian: apt-get install python3-jsonschema)")
        sys.exit(SKIPPED)
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


def unicode_throughout(value):
    """No string of the document, key or value, holds a lone surrogate, which a document of
    UTF-8 cannot carry and strict readers refuse even as an escape."""
    if isinstance(value, dict):
        return all(unicode_throughout(k) and unicode_throughout(v) for k, v in value.items())
    if isinstance(value, list):
        return all(unicode_throughout(v) for v in value)
    if isinstance(value, str):
        try:
            value.encode("utf-8")
        except UnicodeEncodeError:
            return False
    return True


def is_unicode(name):
    """Whether a file name (str, with the bytes that are not UTF-8 as lone surrogates, as Python
    gives them) is Unicode text."""
    try:
        name.encode("utf-8")
        return True
    except UnicodeEncodeError:
        return False


def named(obj, key):
    """The file a name member of the document names: its KEY_bytes when present (a name that is
    not Unicode text, given as its bytes), else KEY itself."""
    if key + "_bytes" in obj:
        return os.fsdecode(bytes.fromhex(obj[key + "_bytes"]))
    return obj[key]


def files_in(folder):
    names = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            names[name] = f.read()
    return names


# The real saves' transcripts were made with the clock of this computer on UTC.
RUN_ENV = dict(os.environ, TZ="UTC")
# libfaketime, when the runs are given a clock of their own.
FAKETIME = {"lib": None}
LATER = 400 * 86400 + 5 * 3600  # the second now, after the file's time


def env_at(now):
    """The environment of a run whose clock starts at `now` (seconds since 1970), or of one on
    the machine's clock (None). libfaketime leaves the files' times as they are (NO_FAKE_STAT)."""
    if now is None:
        return RUN_ENV
    return dict(RUN_ENV, LD_PRELOAD=FAKETIME["lib"], FAKETIME=f"@{now}", FAKETIME_FMT="%s",
                NO_FAKE_STAT="1")


def run_tool(tool, args, folder, answers=None, now=None):
    """Runs the tool in `folder`; without `answers` its standard input is a pipe kept open."""
    if answers is not None:
        done = subprocess.run([tool] + args, cwd=folder, input=answers, capture_output=True,
                              timeout=RUN_TIMEOUT, env=env_at(now))
        return done.returncode, done.stdout, done.stderr
    read_end, write_end = os.pipe()
    try:
        done = subprocess.run([tool] + args, cwd=folder, stdin=read_end, capture_output=True,
                              timeout=RUN_TIMEOUT, env=env_at(now))
    finally:
        os.close(read_end)
        os.close(write_end)
    return done.returncode, done.stdout, done.stderr


class Runner:
    def __init__(self, tool, validator, work, failures):
        self.tool = tool
        self.validator = validator
        self.work = work
        self.failures = failures
        self.runs = 0
        self.outcomes = set()
        self.jq = shutil.which("jq")
        if not self.jq:
            print("note: no jq on PATH (Debian: apt-get install jq); the documents are read by "
                  "python alone")

    def jq_parses(self, out, what):
        """jq, as the README's scripts use it, reads the document (when jq is installed)."""
        if not self.jq:
            return True
        done = subprocess.run([self.jq, "-e", "type == \"object\""], input=out,
                              capture_output=True, timeout=RUN_TIMEOUT)
        return self.failures.check(done.returncode == 0 and done.stdout == b"true\n",
                                   f"{what}: jq does not read {out!r}: {done.stderr!r}")

    def folder_with(self, name, data, modified=None):
        """A folder of its own holding `data` as `name`, last modified at `modified` (seconds
        since 1970, UTC) when given."""
        self.runs += 1
        folder = os.path.join(self.work, f"run{self.runs}")
        os.mkdir(folder)
        if data is not None:
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            if modified is not None:
                os.utime(path, (modified, modified))
        return folder

    def document(self, words, name, data, modified=None, now=None):
        """Runs `quorvel --json WORDS... NAME` on `data` (None: no such file) in a folder of its
        own, with its clock at `now` when given, and checks what every run must hold; returns
        the document, or None."""
        folder = self.folder_with(name, data, modified)
        args = ["--json"] + words + [name]
        status, out, err = run_tool(self.tool, args, folder, now=now)
        what = " ".join(args)
        check = self.failures.check
        if not (check(err == b"", f"{what}: standard error holds {err!r}") and
                check(out.endswith(b"\n") and out.count(b"\n") == 1,
                      f"{what}: not one line: {out!r}")):
            return None
        try:
            doc = json.loads(out.decode("utf-8"))
        except ValueError as error:
            check(False, f"{what}: no JSON document in UTF-8 ({error}): {out!r}")
            return None
        if not (check(unicode_throughout(doc), f"{what}: a string that is not Unicode: {out!r}")
                and self.jq_parses(out, what)):
            return None
        errors = sorted(self.validator.iter_errors(doc), key=str)
        if not check(not errors, f"{what}: the schema refuses {out!r}: " +
                     "; ".join(e.message for e in errors)):
            return None
        self.outcomes.add(doc["outcome"])
        check(named(doc, "file") == name and ("file_bytes" in doc) == (not is_unicode(name)),
              f"{what}: file is {doc['file']!r}, file_bytes {doc.get('file_bytes')!r}")
        copied = "copy" in doc and "name" in doc["copy"]
        change = "--change" in words
        expected = 0 if doc["outcome"] == "ready" and (copied or not change) else 1
        check(status == expected, f"{what}: exit status {status}, not {expected}, for {out!r}")
        forecast = any(w.startswith("--forecast") for w in words)
        check(("forecast" in doc) == (forecast and doc["outcome"] == "ready"),
              f"{what}: forecast present or missing: {out!r}")
        check(("copy" in doc) == (change and doc.get("change", {}).get("offered", False)),
              f"{what}: copy present or missing: {out!r}")
        if copied:
            later = "--play-in=3" in words
            begun = doc.get("day", {}).get("days_begun", 0) > 0
            check(("play_in" in doc["copy"]) == later and
                  ("state_written" in doc["copy"]) == (later or begun),
                  f"{what}: the copy's day and state present or missing: {out!r}")
        if "forecast" in doc:
            f = doc["forecast"]
            days = [m["in_days"] for m in f["matches"]]
            check(f["days"] <= f["days_asked"] and days == sorted(days) and
                  all(d <= f["days"] for d in days), f"{what}: forecast out of order: {f}")
        after = files_in(folder)
        expected_names = {name} if data is not None else set()
        if copied:
            copy_name = named(doc["copy"], "name")
            check(("name_bytes" in doc["copy"]) == (not is_unicode(copy_name)),
                  f"{what}: the copy's name_bytes present or missing: {out!r}")
            expected_names.add(copy_name)
        check(set(after) == expected_names, f"{what}: the folder holds {sorted(after)}")
        if data is not None:
            check(after.get(name) == data, f"{what}: the save changed")
        doc["_copy_name"] = named(doc["copy"], "name") if copied else None
        doc["_copy_bytes"] = after.get(doc["_copy_name"]) if copied else None
        return doc


def fixture_runs(runner, writer):
    saves = os.path.join(runner.work, "saves")
    subprocess.run([writer, saves], check=True, timeout=RUN_TIMEOUT)
    for name in sorted(os.listdir(saves)):
        with open(os.path.join(saves, name), "rb") as f:
            data = f.read()
        for option in OPTIONS:
            for mode in MODES:
                runner.document(mode + option, name, data)
    with open(os.path.join(saves, "em.sav"), "rb") as f:
        sample = f.read()
    runner.document([], "missing.sav", None)
    runner.document([], "notes.txt", sample)
    runner.document([], "state.ss1", sample)
    runner.document(["-e"], "short.sav", bytes(1000))
    # The copy's name, the save's less ".sav" and then "_5A31.sav", is one byte more than a
    # file system takes: nothing is left behind and the status says so.
    doc = runner.document(["--change", "-e"], "n" * 247 + ".sav", sample)
    runner.failures.check(doc is not None and "error" in doc.get("copy", {}),
                          f"the copy with too long a name: {doc}")
    name_runs(runner, sample)
    missing = OUTCOMES - runner.outcomes
    runner.failures.check(not missing, f"no run gave the outcomes {sorted(missing)}")
    copied = runner.document(["--change"], "em.sav", sample)
    if runner.failures.check(copied is not None and copied.get("copy", {}).get("name"),
                             f"em.sav --change wrote no copy: {copied}"):
        unwritable_output(runner, sample, copied["copy"]["name"], copied["_copy_bytes"])


def unwritable_output(runner, sample, copy_name, copy_bytes):
    """Standard output closed, full, or a pipe whose reader has gone (as `| true` leaves it):
    the document cannot be written, and the run says so, with the status 1 and a line on
    standard error that names the copy when one was written, which is then whole in place. The
    pipe's signal does not end the run."""
    def closed(args, folder):
        return subprocess.run(["sh", "-c", 'exec "$@" >&-', "sh", runner.tool] + args, cwd=folder,
                              stdin=subprocess.DEVNULL, capture_output=False,
                              stderr=subprocess.PIPE, timeout=RUN_TIMEOUT)

    def full(args, folder):
        with open("/dev/full", "wb") as out:
            return subprocess.run([runner.tool] + args, cwd=folder, stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=subprocess.PIPE, timeout=RUN_TIMEOUT)

    def reader_gone(args, folder):
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            return subprocess.run([runner.tool] + args, cwd=folder, stdin=subprocess.DEVNULL,
                                  stdout=write_end, stderr=subprocess.PIPE, timeout=RUN_TIMEOUT)
        finally:
            os.close(write_end)

    outputs = (("closed", closed, "Bad file descriptor"),
               ("full", full, "No space left on device"),
               ("a reader gone", reader_gone, "Broken pipe"))
    for what, run, reason in outputs:
        for change in (False, True):
            folder = runner.folder_with("em.sav", sample)
            args = ["--json"] + (["--change"] if change else []) + ["em.sav"]
            done = run(args, folder)
            said = (f"Could not write the report to standard output ({reason}); the copy "
                    f'"{copy_name}" was written.\n' if change else
                    f"Could not write the report to standard output: {reason}\n")
            label = f"{' '.join(args)}, standard output {what}"
            runner.failures.check(done.returncode == 1,
                                  f"{label}: exit status {done.returncode}, not 1")
            runner.failures.check(done.stderr == said.encode(),
                                  f"{label}: standard error holds {done.stderr!r}")
            expected = {"em.sav": sample, **({copy_name: copy_bytes} if change else {})}
            runner.failures.check(files_in(folder) == expected,
                                  f"{label}: the folder holds {sorted(files_in(folder))}")


def name_runs(runner, sample):
    """Names of every kind, as a POSIX system holds them: the document's names are Unicode text,
    U+FFFD where a name is not, with the exact bytes beside it; the copy's name is cut by
    characters, and by bytes only where the name is not UTF-8."""
    names = (
        (b"\x1b[31mred.sav", b"\x1b[31mred_5A31.sav"),
        ("\u202eevil\u200f.sav".encode(), "\u202eevil\u200f_5A31.sav".encode()),
        (b"a\xc2\x85b.sav", b"a\xc2\x85b_5A31.sav"),
        (b"Pok\xe9mon.sav", b"Pok\xe9mon_5A31.sav"),
        (b"x\xed\xa0\x80.sav", b"x\xed\xa0\x80_5A31.sav"),
        ("ポケモン".encode(), b"_5A31.sav"),
        ("abcポケ".encode(), b"a_5A31.sav"),
        (b"\xe3\x83\x9d\xe3\x83\x9d\xe3", b"\xe3\x83\x9d_5A31.sav"),
    )
    for name, copy in names:
        doc = runner.document(["--change", "-e"], os.fsdecode(name), sample)
        if doc is None:
            continue
        runner.failures.check(doc["_copy_name"] == os.fsdecode(copy),
                              f"{name!r}: the copy is {doc['_copy_name']!r}, not {copy!r}")
        for shown, real in ((doc["file"], name), (doc["copy"]["name"], copy)):
            runner.failures.check(("\ufffd" in shown) == (not is_unicode(os.fsdecode(real))),
                                  f"{real!r} is given as {shown!r}")


def refused_command_lines(runner):
    folder = runner.folder_with("em.sav", b"")
    for words in ([], ["-e"], ["--change"], ["em.sav", "more.sav"], ["-x", "em.sav"],
                  ["--forecast=0", "em.sav"], ["--change", "--forecast", "em.sav"],
                  ["--play-in=3", "em.sav"], ["--play-in=3", "--play-in=3", "--change", "em.sav"],
                  ["--forcast", "em.sav"], ["--forecast", "30", "em.sav"], ["--change", "--change", "em.sav"],
                  ["--change", "--play-in=0", "em.sav"], ["--change", "--play-in", "em.sav"],
                  ["--forecast", "--play-in=3", "em.sav"]):
        args = ["--json"] + words
        status, out, err = run_tool(runner.tool, args, folder)
        runner.failures.check(status == 2 and out == b"" and err.endswith(b"\n") and
                              err.count(b"\n") == 1,
                              f"{' '.join(args)}: status {status}, out {out!r}, err {err!r}")


def broken_documents(runner):
    """The schema has teeth: each document here breaks the form the way a fault would."""
    good = {"quorvel_report": 1, "file": "em.sav", "outcome": "ready", "told": "emerald",
            "game": "emerald", "notes": [], "value": "2F8A",
            "matches": [{"place": "box", "box": 2, "row": 3, "slot": 6}],
            "change": {"offered": True, "value": "91D3"},
            "copy": {"name": "em_91D3.sav", "checksum": "FE8C"}}
    runner.failures.check(runner.validator.is_valid(good), "the schema refuses a good document")
    left = dict(good, copy={"error": "Could not save \"em_91D3.sav\": Input/output error",
                            "left_behind": "em_91D3.sav.a1B2c3"})
    runner.failures.check(runner.validator.is_valid(left),
                          "the schema refuses a failed copy that left its temporary file")
    breaks = {
        "no value": lambda d: d.pop("value"),
        "a value in small letters": lambda d: d.update(value="2f8a"),
        "another version": lambda d: d.update(quorvel_report=2),
        "an unknown outcome": lambda d: d.update(outcome="done"),
        "a member not in the form": lambda d: d.update(extra=True),
        "a value with an invalid save": lambda d: d.update(outcome="invalid"),
        "a box 15": lambda d: d["matches"][0].update(box=15),
        "a place of another kind": lambda d: d["matches"][0].update(place="pc"),
        "a copy with an error too": lambda d: d["copy"].update(error="x"),
        "a copy written that left its temporary file":
            lambda d: d["copy"].update(left_behind="em_91D3.sav.a1B2c3"),
        "a copy of a change not offered":
            lambda d: d.update(change={"offered": False, "reason": "no_creature"}),
        "a change offered without a value": lambda d: d["change"].pop("value"),
        "a reason of a file that was read": lambda d: d.update(reason="x"),
        "a game read as without the game told": lambda d: d.pop("told"),
        "a change not offered for no reason":
            lambda d: d.update(change={"offered": False}),
        "a day in no known state":
            lambda d: d.update(day={"state": "late", "turns_at": "14:00:00", "line": "x"}),
        "a day's end with no clock named":
            lambda d: d.update(day={"state": "running", "turns_at": "14:00:00",
                                    "ends": "2023-07-07T14:00:00", "line": "x"}),
        "a day turning at 24:00:00":
            lambda d: d.update(day={"state": "running", "turns_at": "24:00:00", "line": "x"}),
        "a copy's state of seven digits":
            lambda d: d["copy"].update(play_in=3, state_written="1234567"),
        "a copy's day without its state": lambda d: d["copy"].update(play_in=3),
    }
    for what, spoil in breaks.items():
        doc = json.loads(json.dumps(good))
        spoil(doc)
        runner.failures.check(not runner.validator.is_valid(doc), f"the schema takes {what}")


def place_of(phrase):
    for pattern, make in (
            (r"^Pokemon in slot (\d+) in your party$",
             lambda m: {"place": "party", "slot": int(m[1])}),
            (r"^Pokemon in box (\d+), row (\d+), slot (\d+)$",
             lambda m: {"place": "box", "box": int(m[1]), "row": int(m[2]), "slot": int(m[3])}),
            (r"^(first|second) Pokemon at the Day Care$",
             lambda m: {"place": "day_care", "slot": 1 if m[1] == "first" else 2})):
        found = re.match(pattern, phrase)
        if found:
            return make(found)
    raise ValueError(f"no place in {phrase!r}")


def transcript_lines(text):
    if not text.startswith(BANNER) or not text.endswith(FINAL_WAIT):
        raise ValueError("not a whole transcript")
    body = text[len(BANNER):-len(FINAL_WAIT)]
    lines = [line for line in body.split("\n") if line]
    if lines and lines[0].startswith(NOT_SPECIFIED):
        lines[0] = lines[0][len(NOT_SPECIFIED):]
    return [line for line in lines if line and line != "Enter Y/N:"]


def said_in(text):
    """What a transcript of a run without an option says, in the document's terms."""
    lines = transcript_lines(text)
    said = {"notes": []}
    values = [i for i, line in enumerate(lines) if VALUE.match(line)]
    if not values:
        outcomes = [OUTCOME_LINES[line] for line in lines if line in OUTCOME_LINES]
        said["outcome"] = outcomes[0]
        if said["outcome"] == "bad_name":  # what is said of the name after the refusal
            said["notes"] = lines[lines.index(REFUSED) + 1:]
        return said
    at = values[0]
    said["outcome"] = "ready"
    said["value"] = VALUE.match(lines[at])[1]
    told = [i for i, line in enumerate(lines[:at]) if DETECTED.match(line)]
    if told:
        said["told"] = GAME_KEYS[DETECTED.match(lines[told[-1]])[1]]
    said["notes"] = lines[told[-1] + 1 if told else 0:at]
    said["matches"] = [place_of(MATCH.match(line)[1]) for line in lines[at + 1:]
                       if MATCH.match(line)]
    for line in lines[at + 1:]:
        question = QUESTION.match(line)
        if question:
            said["change"] = {"offered": True, "value": question[1]}
        elif line in INSTEAD_OF_QUESTION:
            said["change"] = {"offered": False, "reason": INSTEAD_OF_QUESTION[line]}
        for pattern, state in DAY_LINES:
            if pattern.match(line):
                said["day"] = {"state": state, "line": line, "days_begun": 0}
                begun = BEGUN.search(line)
                if begun:
                    said["day"].update(days_begun=int(begun[1]), value_now=begun[2])
    return said


def forecast_in(text):
    """The forecast a --forecast transcript shows: its days, the save's day when it says it,
    and its matches."""
    lines = transcript_lines(text)
    said = {"days": 0, "matches": []}
    for line in lines:
        heading, limit, later = HEADING.match(line), CLOCK_LIMIT.search(line), LATER_MATCH.match(line)
        if heading:
            said["days"] = int(heading[1] or 1)
        elif limit:
            said["day"] = int(limit[1])
        elif later:
            match = {"in_days": int(later[1]), "value": later[2], "place": place_of(later[5])}
            if later[3]:
                match["starts"] = f"{later[4]}T{later[3]}"
            said["matches"].append(match)
    return said


def file_times(folder):
    """file-times.txt: each file's name and its time in UTC, as seconds since 1970."""
    times = {}
    with open(os.path.join(folder, "file-times.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) == 3:
                when = datetime.datetime.strptime(fields[1] + " " + fields[2], "%Y-%m-%d %H:%M:%S")
                times[fields[0]] = calendar.timegm(when.timetuple())
    return times


def real_save_runs(runner, saves_dir):
    check = runner.failures.check
    now_dir = os.path.join(saves_dir, "now")
    transcripts = sorted(n for n in os.listdir(now_dir)
                         if n.endswith(".expected") and n.count(".") == 1)
    check(transcripts, f"no NAME.expected in {now_dir}")
    times = file_times(now_dir)
    for transcript in transcripts:
        stem = transcript[:-len(".expected")]
        files = [n for n in os.listdir(saves_dir)
                 if n.startswith(stem + ".") and not n.endswith(".expected")]
        if not check(len(files) == 1, f"{transcript}: the saves of its name: {files}"):
            continue
        name = files[0]
        if not check(name in times, f"{name}: no time in file-times.txt"):
            continue
        modified = times[name]
        with open(os.path.join(saves_dir, name), "rb") as f:
            data = f.read()
        for now, said_file in ((modified + 60, transcript), (modified + LATER, stem + ".later.expected")):
            with open(os.path.join(now_dir, said_file), encoding="utf-8") as f:
                said = said_in(f.read())
            doc = runner.document([], name, data, modified, now)
            if doc is not None:
                told = {k: doc[k] for k in ("outcome", "told", "notes", "value", "matches", "change")
                        if k in doc}
                if "day" in doc:
                    told["day"] = {k: doc["day"][k] for k in ("state", "line", "days_begun")}
                    if doc["day"]["days_begun"] > 0:
                        told["day"]["value_now"] = doc["day"]["value_now"]
                if "told" not in said:
                    told.pop("told", None)
                check(told == said, f"{name} at {now}: the document says {told}, the transcript {said}")

            # --change writes what a yes writes, or nothing when nothing is offered; with
            # --play-in=3, what a yes to --play-in=3 writes.
            for later in ([], ["--play-in=3"]):
                changed = runner.document(["--change"] + later, name, data, modified, now)
                yes_folder = runner.folder_with(name, data, modified)
                run_tool(runner.tool, later + [name], yes_folder, answers=b"y\n\n", now=now)
                written = {n: b for n, b in files_in(yes_folder).items() if n != name}
                if changed is not None:
                    by_json = {changed["copy"]["name"]: changed["_copy_bytes"]} if changed.get(
                        "copy", {}).get("name") else {}
                    check(by_json == written,
                          f"{name} {later} at {now}: --json --change wrote {sorted(by_json)}, a yes "
                          f"{sorted(written)}" + (" (other bytes)" if set(by_json) == set(written)
                                                  else ""))

        with open(os.path.join(now_dir, stem + ".forecast-65535.expected"),
                  encoding="utf-8") as f:
            forecast_text = f.read()
        doc = runner.document(["--forecast=65535"], name, data, modified, modified + 60)
        if doc is not None and "forecast" in doc:
            expected = forecast_in(forecast_text)
            got = {k: doc["forecast"][k] for k in ("days", "matches")}
            if "day" in expected:
                got["day"] = doc["forecast"]["day"]
            check(got == expected, f"{name} --forecast=65535: {got} against {expected}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tool")
    parser.add_argument("schema")
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--fixtures", metavar="FIXTURE_SAVES")
    which.add_argument("--real-saves", metavar="DIR")
    parser.add_argument("--libfaketime", metavar="LIB", default="")
    args = parser.parse_args()

    if args.real_saves and not os.path.isdir(args.real_saves):
        if os.environ.get("QUORVEL_REQUIRE_REAL_SAVES"):
            print(f"FAILED: no real saves in {args.real_saves}")
            return 1
        print(f"skipped: no real saves in {args.real_saves}; nothing compared")
        return SKIPPED
    if args.real_saves and not args.libfaketime:
        why = "libfaketime is not installed (Debian's faketime): no run can be given its now"
        if os.environ.get("QUORVEL_REQUIRE_REAL_SAVES"):
            print(f"FAILED: {why}")
            return 1
        print(f"skipped: {why}; nothing compared")
        return SKIPPED
    FAKETIME["lib"] = args.libfaketime
    validator = load_validator(args.schema)
    failures = Failures()
    work = tempfile.mkdtemp(prefix="quorvel-json-")
    try:
        runner = Runner(os.path.abspath(args.tool), validator, work, failures)
        if args.fixtures:
            fixture_runs(runner, os.path.abspath(args.fixtures))
            refused_command_lines(runner)
            broken_documents(runner)
        else:
            real_save_runs(runner, args.real_saves)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{runner.runs} runs, {failures.count} failed")
    return 1 if failures.count else 0


if __name__ == "__main__":
    sys.exit(main())
