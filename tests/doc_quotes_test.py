#!/usr/bin/env python3
"""Runs what README.md and docs/guide.md quote of the tool's output, and compares.

    tests/doc_quotes_test.py QUORVEL SAMPLE_SAVE FIXTURE_SAVES DOC...

QUORVEL is the built tool, SAMPLE_SAVE the sample save the build makes (samples/emerald.sav),
FIXTURE_SAVES the generator built from tests/fixture_saves.cpp. What a document quotes is found
by the rules of "Quotes of the tool's output" in CONTRIBUTING.md: the sessions (a block that
begins with `$ COMMAND`) are run and compared whole, with the answers they show typed and echoed;
the parts of an output (a block after `<!-- $ COMMAND -->`) are found, line for line, in what
COMMAND prints; the commands of a document run in its order in one folder that holds
build/quorvel, build/samples/emerald.sav and `quorvel` on the PATH. Every other line quoted (the
lines of any other block with no language, and each span in backticks that begins with a capital
letter or `... ` and holds a space, but for a file's name and the spans of a line that holds
`<!-- not checked: WHY -->`) must be found in a line that some run prints, a `...` in it standing
for any text and each of PLACEHOLDERS for any text that is not empty.

The runs on the fixture saves: each read plainly (answered yes), with --forecast=65535 and with
--play-in=3 (answered yes), with no game option, -r and -e; the sample save and em.sav dated by
the emulator's clock in the file and by the file's time; the refusals of a command line (typed
as `quorvel`), a name and a file; the help and the version; a --json report that cannot be written. Every run has TZ=UTC
and, when faketime is installed, a fixed clock (QUORVEL must then be linked dynamically), the
dated saves' runs also at a now before their day ends; the files it reads have fixed times.

Exit status: 0 when every quote was found true, 1 when one was not, 77 when a session needs a
program that is not installed (said which) and nothing else failed.
"""

import bisect
import difflib
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

# The tool speaks English in these runs, whatever the locale of the one who runs them: the texts
# they compare are English.
os.environ["LC_ALL"] = "C"
os.environ.pop("LANGUAGE", None)

SKIPPED = 77
RUN_TIMEOUT = 60
PROMPT = "Enter Y/N:"
ELISION = "..."
NOT_CHECKED = "<!-- not checked:"
COMMAND_MARK = re.compile(r"^\s*<!--\s*\$ (.*?)\s*-->\s*$")
FENCE = re.compile(r"^(\s*)```\s*(\S*)\s*$")
SPAN = re.compile(r"`([^`]+)`")
# The words a doc writes in a message for what differs from run to run.
PLACEHOLDERS = ("XXXX", "NAME", "TOLD", "ASKED", "REASON", "DAY", "HH:MM:SS", "N", "B", "R", "S",
                "D", "L")
PLACEHOLDER = re.compile(r"\.\.\.|(?<![A-Za-z0-9])(?:" + "|".join(map(re.escape, PLACEHOLDERS)) +
                         r")(?![A-Za-z0-9])")
FILE_NAME = re.compile(r"\.(sav|srm)$", re.IGNORECASE)
# A fixed "now" for every run, and the time of every file it reads: nothing goes by the machine's
# clock. The sample's last daily step was at 20:00:00 on 2023-07-06 of the cartridge's clock; a
# file time within the hour after it, and an emulator's clock footer reading a time in that hour,
# date its day.
FIXED_NOW = "2026-01-01 12:00:00"
DATED_NOW = "2023-07-06 20:02:30"  # a minute after the dated file's time: its day has not ended
FIXED_FILE_TIME = 1767265200  # 2026-01-01 11:00:00 UTC
DATED_FILE_TIME = 1688673690  # 2023-07-06 20:01:30 UTC
DATED_FOOTER = bytes([0x23, 0x07, 0x06, 0x04, 0x20, 0x30, 0x00, 0x40]) + bytes(8)
LARGER_THAN_ANY_SAVE = 17 << 20


def environment(work=None):
    """TZ=UTC, and the folder's build/ first on the PATH, so that `quorvel` is the built tool."""
    env = dict(os.environ, TZ="UTC")
    if work:
        env["PATH"] = os.path.join(work, "build") + os.pathsep + env.get("PATH", "")
    return env


def run(command, cwd, env, stdin="", now=FIXED_NOW):
    """The output, standard output and error together, of the shell command line `command` with
    the clock at `now` (the files' times left as they are); then every file in `cwd` gets the
    fixed file time, the copies it wrote too."""
    clock = ["faketime", "-f", "@" + now] if now and shutil.which("faketime") else []
    env = dict(env, NO_FAKE_STAT="1")
    done = subprocess.run(clock + ["sh", "-c", command], cwd=cwd, env=env, input=stdin.encode(),
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=RUN_TIMEOUT)
    for folder, _, files in os.walk(cwd):
        for name in files:
            if not name.endswith("_dated_by_file.sav"):
                os.utime(os.path.join(folder, name), (FIXED_FILE_TIME, FIXED_FILE_TIME),
                         follow_symlinks=False)
    return done.stdout.decode("utf-8", "replace")


def lines_of(output):
    lines = output.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [line.rstrip() for line in lines]


def fits(expected, actual):
    """Whether `actual` is `expected` line for line, a line "..." standing for any lines."""
    # reach[j]: the first i lines of `expected` can cover the first j lines of `actual`.
    reach = [True] + [False] * len(actual)
    for line in expected:
        if line == ELISION:
            for j in range(1, len(reach)):
                reach[j] = reach[j] or reach[j - 1]
        else:
            reach = [False] + [reach[j] and actual[j] == line for j in range(len(actual))]
    return reach[-1]


def echoed(output, answers):
    """The output as a terminal shows it: each answer and its Enter after the question."""
    shown, rest = [], output
    for answer in answers:
        at = rest.find(PROMPT)
        if at < 0:
            break
        shown.append(rest[:at + len(PROMPT)] + answer + "\n")
        rest = rest[at + len(PROMPT):]
    return "".join(shown) + rest


class quote:
    def __init__(self, doc, line, kind, text, command=None):
        self.doc, self.line, self.kind, self.text, self.command = doc, line, kind, text, command

    def where(self):
        return f"{self.doc}:{self.line}"


def quotes_of(doc, text):
    """The sessions, the parts of outputs and the message lines that `text` quotes."""
    found, prose = [], []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        fence = FENCE.match(lines[i])
        if not fence:
            prose.append((i + 1, lines[i]))
            i += 1
            continue
        indent, language = fence.group(1), fence.group(2)
        end = i + 1
        while end < len(lines) and not FENCE.match(lines[end]):
            end += 1
        body = [line[len(indent):] if line.startswith(indent) else line.strip()
                for line in lines[i + 1:end]]
        mark = COMMAND_MARK.match(lines[i - 1]) if i > 0 else None
        if language:
            pass  # code, not output
        elif body and body[0].startswith("$ "):
            found.append(quote(doc, i + 2, "session", body[1:], body[0][2:]))
        elif mark:
            found.append(quote(doc, i + 2, "part", body, mark.group(1)))
        else:
            for n, line in enumerate(body):
                if line.strip():
                    found.append(quote(doc, i + 2 + n, "line", line.strip()))
        prose.append((i + 1, ""))
        for n in range(i + 1, min(end + 1, len(lines))):
            prose.append((n + 1, ""))
        i = end + 1
    # Spans may run over the end of a line of their paragraph.
    numbers = [n for n, _ in prose]
    joined = "\n".join(line for _, line in prose)
    starts = [0]
    for _, line in prose:
        starts.append(starts[-1] + len(line) + 1)
    for span in SPAN.finditer(joined):
        if "\n\n" in span.group(1):
            continue
        row = bisect.bisect_right(starts, span.start()) - 1
        if NOT_CHECKED in prose[row][1]:
            continue
        said = re.sub(r"\s+", " ", span.group(1)).strip()
        if ((said[:1].isupper() or said.startswith(ELISION + " ")) and " " in said
                and not FILE_NAME.search(said)):
            found.append(quote(doc, numbers[row], "line", said))
    return found


def form(said):
    """A regular expression for a message line as a doc writes it, with its placeholders."""
    pattern, at = "", 0
    for word in PLACEHOLDER.finditer(said):
        pattern += re.escape(said[at:word.start()]) + (".*?" if word.group() == ELISION else ".+?")
        at = word.end()
    return re.compile(pattern + re.escape(said[at:]))


def place_sample(work, quorvel, sample):
    """The folder of a document's commands: build/quorvel and build/samples/emerald.sav."""
    os.makedirs(os.path.join(work, "build", "samples"))
    # A script that runs the tool by its path: under the sanitizers, libfaketime waits forever
    # on a program started by a bare name. The documents' runs print no line that names it.
    script = os.path.join(work, "build", "quorvel")
    with open(script, "w", encoding="utf-8") as f:
        f.write(f"#!/bin/sh\nexec {shlex.quote(os.path.abspath(quorvel))} \"$@\"\n")
    os.chmod(script, 0o755)
    shutil.copyfile(sample, os.path.join(work, "build", "samples", "emerald.sav"))


def fixture_runs(quorvel, sample, fixture_saves, env):
    """What the tool prints on the fixture saves, the dated saves, refusals and failures."""
    printed = []
    with tempfile.TemporaryDirectory(prefix="doc-quotes-fixtures-") as work:
        subprocess.run([fixture_saves, work], check=True)
        with open(os.path.join(work, "em.sav"), "rb") as em, open(sample, "rb") as emerald:
            saves = {"em": em.read(), "emerald": emerald.read()}
        for name, data in saves.items():
            with open(os.path.join(work, name + "_dated_by_file.sav"), "wb") as f:
                f.write(data)
            os.utime(f.name, (DATED_FILE_TIME, DATED_FILE_TIME))
            with open(os.path.join(work, name + "_dated_by_footer.sav"), "wb") as f:
                f.write(data + DATED_FOOTER)
        names = sorted(n for n in os.listdir(work) if n.endswith(".sav"))
        for name in names:
            for game in ("", "-r ", "-e "):
                for mode, answers in (("", "y\n\n"), ("--forecast=65535 ", "\n"),
                                      ("--play-in=3 ", "y\n\n")):
                    printed.append(run(f"{quorvel} {mode}{game}{name}", work, env, answers))
                    if "_dated_" in name:
                        printed.append(run(f"{quorvel} {mode}{game}{name}", work, env, answers,
                                           DATED_NOW))
        with open(os.path.join(work, "big.sav"), "wb") as f:
            f.truncate(LARGER_THAN_ANY_SAVE)
        with open(os.path.join(work, "short.sav"), "wb") as f:
            f.write(bytes(range(256)))
        for refused in ("game.gba", "game.ss1", "game.state"):
            shutil.copyfile(os.path.join(work, "em.sav"), os.path.join(work, refused))
        os.mkdir(os.path.join(work, "folder.sav"))
        long_name = "l" * (255 - len(".sav")) + ".sav"  # its copy's name is too long
        shutil.copyfile(os.path.join(work, "em.sav"), os.path.join(work, long_name))
        for args in ("", "em.sav rs.sav", "missing.sav", "big.sav", "short.sav", "folder.sav",
                     "game.gba", "game.ss1", "game.state", "--forecast=0 em.sav",
                     "--play-in=x em.sav", "--play-in em.sav", long_name, "--help", "--version",
                     "--json", "--json --change " + long_name, "--json em.sav >/dev/full",
                     "--json --change em.sav >/dev/full"):
            printed.append(run(f"{quorvel} {args}", work, env, "y\n\n"))
        # The refused command lines, typed as `quorvel` on the PATH, which their lines name.
        on_path = os.path.join(work, "on-path")
        os.mkdir(on_path)
        os.symlink(os.path.abspath(shlex.split(quorvel)[0]), os.path.join(on_path, "quorvel"))
        typed = dict(env, PATH=on_path + os.pathsep + env.get("PATH", ""))
        for args in ("--forcast em.sav", "em.sav --forecast 30", "--play-in=3 --play-in=3 em.sav",
                     "--play-in=3 em.sav --forecast", "--json --change --forecast em.sav",
                     "--change em.sav", "--json --play-in=3 em.sav", "a b c"):
            # No clock of its own: these read no day, and libfaketime would wait forever on a
            # program named without its path as a build under the sanitizers starts.
            printed.append(run(f"quorvel {args}", work, typed, "\n", None))
    return printed


def main():
    if len(sys.argv) < 5:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    quorvel, sample, fixture_saves, docs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    failures, skipped, printed, lines = [], [], [], []
    for doc in docs:
        with open(doc, encoding="utf-8") as f:
            quoted = quotes_of(os.path.relpath(doc, os.path.dirname(docs[0])), f.read())
        with tempfile.TemporaryDirectory(prefix="doc-quotes-") as work:
            place_sample(work, quorvel, sample)
            run("true", work, environment(work))  # the sample's fixed time
            env = environment(work)
            for q in quoted:
                if q.kind == "line":
                    lines.append(q)
                    continue
                needs = [p for p in ("jq",) if re.search(rf"\b{p}\b", q.command)
                         and not shutil.which(p)]
                if needs:
                    skipped.append(f"{q.where()}: `{q.command}` needs {', '.join(needs)}")
                    continue
                if q.kind == "session":
                    answers = [l[len(PROMPT):] for l in q.text if l.startswith(PROMPT)]
                    output = echoed(run(q.command, work, env,
                                        "".join(a + "\n" for a in answers) + "\n"), answers)
                    expected = q.text
                else:
                    output = run(q.command, work, env)
                    expected = [ELISION] + q.text + [ELISION]
                printed.append(output)
                if not fits(expected, lines_of(output)):
                    diff = "\n".join(difflib.unified_diff(q.text, lines_of(output), "quoted",
                                                          "printed", lineterm=""))
                    failures.append(f"{q.where()}: `{q.command}` prints otherwise:\n{diff}")
    printed += fixture_runs(shlex.quote(os.path.abspath(quorvel)), sample, fixture_saves,
                            environment())
    every_line = {line for output in printed for line in lines_of(output)}
    for q in lines:
        pattern = form(q.text)
        if not any(pattern.search(line) for line in every_line):
            failures.append(f"{q.where()}: no run prints `{q.text}`")
    for failure in failures:
        print("FAIL", failure)
    print(f"{len(lines)} quoted lines found in {len(printed)} runs' output")
    if failures:
        return 1
    if skipped:
        for s in skipped:
            print("skipped:", s)
        return SKIPPED
    return 0


if __name__ == "__main__":
    sys.exit(main())
