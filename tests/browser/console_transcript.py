"""What the console tool prints for a save, turned into what the page must show.

The page shows the console's own lines for a file and game choice, less what
belongs to the console alone: the banner, the "Game not specified: " prefix
(the detection line that follows it stays), the question, the Y/N prompt, the
final wait and the empty lines; two lines it words as its own (in_page_words).
What the console says instead of the question, when it offers no change, the
page shows where its change button would be. The page says first that a file
whose name it refuses is a savestate, then the refusal, which the console says
first.
Every expectation of the browser tests comes
from a real run of the console tool through this module.
"""

import os
import re
import shutil
import subprocess
import tempfile
from dataclasses import dataclass, field

RULE = "-" * 54
BANNER = f"\n\n{RULE}\nQuorvel Value 1.7 by Harnoth\n\t(+ some enhancements by Pembrake)\n{RULE}\n"
NOT_SPECIFIED = "Game not specified: "
QUESTION = re.compile(
    r"\nDo you want to change Quorvel Value to match PID from Pokemon in party slot 1 "
    r"\(([0-9A-F]{4})\)( in \d+ days?| on the game's day now)?\?\n\nEnter Y/N:"
)
FINAL_WAIT = "\n\nPress enter to exit..."
# Said instead of the question when no change is offered: the game would not load the save, the
# party is empty, or the save is read as another game than it tells.
INSTEAD = re.compile(
    r"\n(No change is offered: the game would not load this save, and a copy would make its "
    r"damage look whole\."
    r"|There is no Pokemon in your party yet, so there is no PID to change the value to\."
    r"|No change is offered: the copy would change another part of this save's data\.)\n"
)

# Two lines the page words as its own: it hands the copy to the browser to download and cannot
# know where the file went, and its days come from a field, not from --forecast=DAYS.
CONSOLE_SAVED = re.compile(r'^Saved "(.*)"$')
PAGE_HANDED = 'Handed the copy to your browser to download as "{}": look for it among your downloads.'
CONSOLE_BAD_DAYS = "Please give the days as a number from 1 to 65535, like --forecast=365."
PAGE_BAD_DAYS = "Please type the days to look ahead as a whole number from 1 to 65535."

# The line that says a file is an emulator's savestate.
SAVESTATE = ("This is an emulator's savestate, not the game's save: load it, save in the game, "
             "close the emulator and give the tool the game's save file.")


def in_page_words(line):
    """The page's line for a line of the console."""
    if line == CONSOLE_BAD_DAYS:
        return PAGE_BAD_DAYS
    saved = CONSOLE_SAVED.match(line)
    return PAGE_HANDED.format(saved.group(1)) if saved else line


# The game choices of the page and the console's option for each.
GAMES = [("detect", []), ("ruby_sapphire", ["-r"]), ("emerald", ["-e"])]


class TranscriptError(Exception):
    """The console printed something this module cannot take apart."""


@dataclass
class Transcript:
    lines: list           # what the page's #report must hold
    asked: str = None     # the value the question names, or None when there is no question
    instead: str = None   # what is said instead of the question, if anything
    copies: dict = field(default_factory=dict)  # files the run wrote: name -> bytes
    day: str = ""         # the day the question names after the value (" on the game's day now")


def page_lines(output):
    """The page's lines, the question's value and what is said instead of the question, from
    one console transcript."""
    if not output.startswith(BANNER):
        raise TranscriptError(f"no banner at the start: {output[:120]!r}")
    if not output.endswith(FINAL_WAIT):
        raise TranscriptError(f"no final wait at the end: {output[-120:]!r}")
    body = output[len(BANNER):-len(FINAL_WAIT)]
    prefix = re.match(r"\n*" + re.escape(NOT_SPECIFIED), body)
    if prefix:
        body = body[:prefix.end() - len(NOT_SPECIFIED)] + body[prefix.end():]
    asked = None
    question = QUESTION.search(body)
    if question:
        asked = question.group(1)
        body = body[:question.start()] + "\n" + body[question.end():]
    if QUESTION.search(body):
        raise TranscriptError("the question is asked twice")
    instead = INSTEAD.search(body)
    if instead:
        if asked is not None:
            raise TranscriptError("the question is asked and a line said instead of it")
        body = body[:instead.start()] + "\n" + body[instead.end():]
        instead = instead.group(1)
    lines = [in_page_words(line) for line in body.split("\n") if line]
    lines.sort(key=lambda line: line != SAVESTATE)  # stable: the rest keep their order
    return lines, asked, instead


class Console:
    """Runs the console tool on a save under the name the page sees, in a
    directory of its own, so that a yes-run's copy lands there."""

    def __init__(self, program, work_dir):
        self.program = program
        self.work_dir = work_dir
        self.cache = {}

    def run(self, save, name, option, answer="n\n", forecast=None):
        key = (save, name, tuple(option), answer, forecast)
        if key not in self.cache:
            self.cache[key] = self._run(save, name, option, answer, forecast)
        return self.cache[key]

    def _run(self, save, name, option, answer, forecast):
        run_dir = tempfile.mkdtemp(dir=self.work_dir, prefix="console-")
        try:
            shutil.copy2(save, os.path.join(run_dir, name))  # with the file's time
            args = [self.program] + ([forecast] if forecast else []) + list(option) + [name]
            done = subprocess.run(args, cwd=run_dir, input=answer.encode(),
                                  capture_output=True, timeout=60)
            lines, asked, instead = page_lines(done.stdout.decode("utf-8"))
            copies = {}
            for written in os.listdir(run_dir):
                if written != name:
                    with open(os.path.join(run_dir, written), "rb") as f:
                        copies[written] = f.read()
            question = QUESTION.search(done.stdout.decode("utf-8"))
            day = (question.group(2) or "") if question else ""
            return Transcript(lines, asked, instead, copies, day)
        finally:
            shutil.rmtree(run_dir, ignore_errors=True)

    def no_run(self, save, name, option):
        return self.run(save, name, option, "n\n")

    def yes_run(self, save, name, option):
        return self.run(save, name, option, "y\n")

    def forecast(self, save, name, option, days=None):
        """#forecast's lines for the days typed (None: the page's first 365,
        the console's bare --forecast): the lines after the match lines, or
        the complaint about the days; nothing when the console shows no value (it neither asks
        nor says why it does not)."""
        report = self.no_run(save, name, option)
        if report.asked is None and report.instead is None:
            return []
        flag = "--forecast" if days is None else f"--forecast={days}"
        lines = self.run(save, name, option, "", flag).lines
        if lines[:len(report.lines)] == report.lines:
            return lines[len(report.lines):]
        return lines  # the complaint, printed before the save is read
