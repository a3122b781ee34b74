#!/usr/bin/python3
"""Browser tests of the page (build-web/quorvel.html) against the console tool.

    tests/browser/page_test.py PAGE QUORVEL FIXTURE_WRITER [--engine chromium|webkit]
                               [--axe AXE_MIN_JS] [--screenshot PNG]
                               [--chromium PATH] [--chromedriver PATH]
                               [--minibrowser PATH] [--webkitdriver PATH]

PAGE is the built page, QUORVEL the console tool, FIXTURE_WRITER the program
that writes the fixture saves (tests/quorvel_fixture_saves in a native build).
Every text the page must show is taken from a run of the console tool on the
same bytes under the same name. The page is opened from disk in headless
Chromium, or in WebKitGTK's MiniBrowser (--engine webkit, under xvfb-run -a);
one browser serves the whole run (WebKit starts a second, in dark mode, for
the audit). With --axe, axe-core audits the page's states against WCAG 2.1 A
and AA, in light and dark, at 390 and 1280 px. Prints one line per failure
and then "N passed, M failed" (N and M count checks); the exit status is 1 if
any check failed.
"""

import argparse
import base64
import glob
import hashlib
import html.parser
import json
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_transcript import GAMES, Console, TranscriptError  # noqa: E402
from headless import MINIBROWSER, start_browser, start_webkit  # noqa: E402

KIB = 1024
MIB = 1024 * KIB
LARGEST_SAVE = 16 * MIB           # the most the page reads
FILE_LOADING_FAILED = ["File loading failed!"]
FORECAST_DAYS_TYPED = ["1", "65535", "0", "65536"]
WAIT = 15                         # seconds for a report or a download


class Results:
    def __init__(self):
        self.passed = 0
        self.failures = []

    def check(self, ok, case, what, expected=None, got=None):
        if ok:
            self.passed += 1
            return True
        reason = f"FAIL {case}: {what}"
        if expected is not None or got is not None:
            reason += f"\n    expected: {shorten(expected)}\n    got:      {shorten(got)}"
        self.failures.append(reason)
        print(reason, flush=True)
        return False

    def equal(self, case, what, expected, got):
        return self.check(expected == got, case, what, expected, got)


def shorten(value, limit=600):
    text = repr(value)
    return text if len(text) <= limit else text[:limit] + f"... ({len(text)} characters)"


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


# --- The browser --------------------------------------------------------------------------------

# Installed before any script of each page that is opened: records every
# Content-Security-Policy violation, the ones during loading included.
VIOLATION_RECORDER = """
window.__cspViolations = [];
document.addEventListener('securitypolicyviolation', function (e) {
  window.__cspViolations.push(e.violatedDirective + ' blocked ' + e.blockedURI);
}, true);
"""

STATE = """
const lines = id => Array.from(document.getElementById(id).children, c => c.textContent);
const change = document.getElementById('change');
const noChange = document.getElementById('no-change');
return {
  report: lines('report'), forecast: lines('forecast'),
  changeHidden: change.hidden, changeDisabled: change.disabled, changeText: change.textContent,
  noChange: noChange.hidden || noChange.offsetParent === null ? null : noChange.textContent,
  ms: document.getElementById('report').dataset.ms, timing: window.quorvelTiming,
  game: document.getElementById('game').value,
  days: document.getElementById('forecast-days').value,
};
"""

# Drops files on the page: arguments[0] holds [name, bytes in base64] for each.
DROP = """
const files = new DataTransfer();
for (const [name, encoded] of arguments[0]) {
  const text = atob(encoded);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  files.items.add(new File([bytes], name));
}
document.body.dispatchEvent(new DragEvent('dragover', {dataTransfer: files, bubbles: true, cancelable: true}));
document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
"""


# Documents that are the browser's own (its start-up and new-tab pages), not the page's.
BROWSER_OWN = ("chrome:", "chrome-untrusted:", "chrome-search:", "devtools:")


# In WebKit: the URLs the page's document fetched (itself first), from its Resource Timing; nothing
# for a document that is not the page (the browser's own blank page before the first load).
RESOURCES = """
if (location.href !== arguments[0]) return [];
return performance.getEntries()
  .filter(e => e.entryType === 'navigation' || e.entryType === 'resource').map(e => e.name);
"""

# In WebKit: what the page hands to the browser to download, caught at the link it clicks:
# window.__handed gets {name, data (base64)} for each, and nothing is downloaded.
HANDED_CATCHER = """
window.__handed = [];
const blobs = new Map();
const makeUrl = URL.createObjectURL;
URL.createObjectURL = function (blob) {
  const url = makeUrl.call(URL, blob);
  blobs.set(url, blob);
  return url;
};
HTMLAnchorElement.prototype.click = function () {
  const blob = blobs.get(this.href), name = this.download;
  if (!blob || !name) return;
  blob.arrayBuffer().then(buffer => {
    const bytes = new Uint8Array(buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    window.__handed.push({name: name, data: btoa(text)});
  });
};
"""


class Page:
    """The page in the browser, and everything it did that the privacy checks look at.

    In Chromium the browser's own logs tell every request, and downloads land in a folder. In
    WebKit the page's Resource Timing tells its requests, and what the page hands to the browser
    to download is caught in the page (WebKitGTK's driver can neither log nor download)."""

    def __init__(self, driver, engine, page_path, download_dir):
        self.driver = driver
        self.engine = engine
        self.path = pathlib.Path(page_path).resolve()
        self.uri = self.path.as_uri()
        self.downloads = pathlib.Path(download_dir)
        self.requests = []      # every URL the browser asked for on the page's behalf
        self.severe = []        # SEVERE entries of the browser log
        self.violations = []    # Content-Security-Policy violations
        if engine == "chromium":
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": VIOLATION_RECORDER})

    def collect(self):
        """Takes in the logs and the violations so far (before leaving a page)."""
        try:
            self.violations += self.driver.execute_script("return window.__cspViolations || []")
        except WebDriverException:
            pass
        if self.engine == "webkit":
            self.requests += self.driver.execute_script(RESOURCES, self.uri)
            return
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            params = message.get("params", {})
            if message["method"] == "Network.requestWillBeSent":
                url = params["request"]["url"]
                if url.startswith(BROWSER_OWN) or params.get("documentURL", "").startswith(
                        BROWSER_OWN):
                    continue  # a document of the browser's own, such as its new-tab page
                self.requests.append(url)
            elif message["method"] == "Network.webSocketCreated":
                self.requests.append(params.get("url", "?"))
        self.severe += [e["message"] for e in self.driver.get_log("browser")
                        if e.get("level") == "SEVERE"]

    def mark(self):
        """Where the requests and log entries seen so far end, for set_apart."""
        self.collect()
        return len(self.requests), len(self.severe)

    def set_apart(self, mark, requests=(), logged=None):
        """Drops what a test brought about on purpose since `mark`: the `requests` (URLs), and
        the SEVERE log entries that hold `logged`."""
        self.collect()
        since_requests, since_severe = mark
        self.requests[since_requests:] = [url for url in self.requests[since_requests:]
                                          if url not in requests]
        self.severe[since_severe:] = [entry for entry in self.severe[since_severe:]
                                      if not (logged and logged in entry)]

    def load(self):
        self.collect()
        self.driver.get(self.uri)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return document.body.dataset.ready === '1'"),
            "the page was not ready within 10 s")
        if self.engine == "webkit":
            self.driver.execute_script(VIOLATION_RECORDER + HANDED_CATCHER)

    def _reported(self, act):
        """Runs `act` and waits for the report it brings (the page stamps each report's time)."""
        self.driver.execute_script("document.getElementById('report').removeAttribute('data-ms')")
        act()
        self.wait_for_report()

    def wait_for_report(self):
        WebDriverWait(self.driver, WAIT).until(lambda d: d.execute_script(
            "return document.getElementById('report').hasAttribute('data-ms')"),
            f"no report within {WAIT} s")

    def choose(self, path):
        self._reported(lambda: self.driver.find_element(By.ID, "save-file").send_keys(str(path)))

    def drop(self, path, name, *others):
        """Drops the file at `path` named `name`, and with it each other (path, name)."""
        files = [[n, base64.b64encode(pathlib.Path(p).read_bytes()).decode("ascii")]
                 for p, n in [(path, name)] + list(others)]
        self._reported(lambda: self.driver.execute_script(DROP, files))

    def select_game(self, game):
        self._reported(lambda: Select(self.driver.find_element(By.ID, "game")).select_by_value(game))

    def type_days(self, text):
        days = self.driver.find_element(By.ID, "forecast-days")
        days.clear()
        days.send_keys(text)

    def state(self):
        state = self.driver.execute_script(STATE)
        state["changeShown"] = (not state["changeHidden"]
                                and self.driver.find_element(By.ID, "change").is_displayed())
        return state

    def press_change(self):
        self.driver.find_element(By.ID, "change").click()

    def clear_downloads(self):
        if self.engine == "webkit":
            self.driver.execute_script("window.__handed = []")
            return
        for f in self.downloads.iterdir():
            f.unlink(missing_ok=True)  # one still being written may be renamed meanwhile

    @staticmethod
    def being_written(name):
        """Whether `name` is one of Chromium's names for a download it is still writing: a hidden
        temporary file first, then NAME.crdownload, renamed to NAME once it is whole."""
        return name.startswith(".org.chromium.") or name.endswith(".crdownload")

    def downloading(self):
        """The names of the downloads that Chromium is still writing."""
        if self.engine == "webkit":
            return []
        return sorted(f.name for f in self.downloads.iterdir() if self.being_written(f.name))

    def downloads_now(self):
        """The files downloaded so far: name -> bytes. A file still being written, or one that
        vanishes between the listing and its reading (renamed as it completes), is not yet a
        download."""
        if self.engine == "webkit":
            return {d["name"]: base64.b64decode(d["data"])
                    for d in self.driver.execute_script("return window.__handed || []")}
        files = {}
        for f in self.downloads.iterdir():
            if self.being_written(f.name):
                continue
            try:
                files[f.name] = f.read_bytes()
            except FileNotFoundError:
                continue
        return files

    def downloaded(self, name=None):
        """The files downloaded once `name` (without a name: any file) is complete among them and
        nothing is still being written, or the wait is over."""
        end = time.monotonic() + WAIT
        while True:
            files = self.downloads_now()
            done = (name in files if name else bool(files)) and not self.downloading()
            if done or time.monotonic() > end:
                return files
            time.sleep(0.05)

    def view(self, width, height):
        """Shows the page `width` CSS pixels wide (in WebKit, as near as its window goes); returns
        the width it got."""
        if self.engine == "chromium":
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 2, "mobile": width < 600})
        else:
            self.driver.set_window_size(width, height)
        return self.driver.execute_script("return window.innerWidth")

    def full_view(self):
        if self.engine == "chromium":
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        else:
            self.driver.set_window_size(1280, 900)

    def color_scheme(self, scheme):
        """Chromium emulates the scheme; a WebKit browser keeps the one it was started in."""
        if self.engine == "chromium":
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": scheme}]})
        return "dark" if self.driver.execute_script(
            "return matchMedia('(prefers-color-scheme: dark)').matches") else "light"


# --- What the page shows, against the console ---------------------------------------------------

def broke(results, case, error):
    """A case that could not go on: the browser or the console did not do what it was asked."""
    text = getattr(error, "msg", None) or str(error)
    results.check(False, case, f"ran to the end ({type(error).__name__}: {text.splitlines()[0]})")


def expected_label(value):
    return f"Change the value to {value} (party slot 1)"


def check_report(results, case, state, lines, asked, forecast, instead=None):
    """#report, #change, #no-change and #forecast as the console's run says they must be."""
    results.equal(case, "#report lines", lines, state["report"])
    if results.equal(case, "#change shown exactly when the console asks",
                      asked is not None, state["changeShown"]) and asked is not None:
        results.equal(case, "#change label", expected_label(asked), state["changeText"])
        results.check(not state["changeDisabled"], case, "#change can be pressed")
    results.equal(case, "#no-change: what the console says instead of asking", instead,
                  state["noChange"])
    results.equal(case, "#forecast lines", forecast, state["forecast"])


def check_like_console(results, case, page, console, save, name, option):
    no = console.no_run(save, name, option)
    forecast = console.forecast(save, name, option)
    check_report(results, case, page.state(), no.lines, no.asked, forecast, no.instead)
    return no


def check_forecast_days(results, case, page, console, save, name, option):
    """Days typed into #forecast-days; then back to the first 365."""
    for days in FORECAST_DAYS_TYPED:
        page.type_days(days)
        results.equal(f"{case}, {days} days typed", "#forecast lines",
                      console.forecast(save, name, option, days), page.state()["forecast"])
    page.type_days("365")


def check_change(results, case, page, console, save, name, option):
    """Presses #change: the console's copy is downloaded, the yes-run's lines are shown."""
    yes = console.yes_run(save, name, option)
    if not results.equal(case, "the console's yes-run writes one copy", 1, len(yes.copies)):
        return
    [(copy_name, copy_bytes)] = yes.copies.items()
    before = sha256(save)
    page.clear_downloads()
    page.press_change()
    state = page.state()
    results.equal(case, "#report after pressing #change", yes.lines, state["report"])
    results.check(state["changeDisabled"], case, "#change is disabled once pressed")
    results.equal(case, "focus after pressing #change", "report",
                  page.driver.execute_script("return document.activeElement.id"))
    files = page.downloaded(copy_name)
    if results.equal(case, "downloaded files", [copy_name], sorted(files)):
        got = files[copy_name]
        results.check(got == copy_bytes, case, "downloaded copy is the console's copy, byte for byte",
                      f"{len(copy_bytes)} bytes, sha256 {hashlib.sha256(copy_bytes).hexdigest()}",
                      f"{len(got)} bytes, sha256 {hashlib.sha256(got).hexdigest()}")
    results.equal(case, "the chosen file is unchanged", before, sha256(save))
    page.clear_downloads()


# The saves that the games wrote themselves, kept beside the project (never in its tree).
REAL_SAVES = pathlib.Path(__file__).resolve().parents[2].parent / "shared" / "saves"


def real_saves(work):
    """Copies of the real saves, run like the fixture saves; none when their folder is absent
    (a failure when QUORVEL_REQUIRE_REAL_SAVES is set)."""
    if not REAL_SAVES.is_dir():
        if os.environ.get("QUORVEL_REQUIRE_REAL_SAVES"):
            raise RuntimeError(f"no real saves in {REAL_SAVES}")
        print(f"no real saves in {REAL_SAVES}: skipped")
        return []
    copies = work / "real"
    copies.mkdir()
    # Every file that has its transcript, NAME.expected, whatever its extension.
    for expected in REAL_SAVES.glob("*.expected"):
        name = expected.name[:-len(".expected")]
        for save in REAL_SAVES.glob(glob.escape(name) + ".*"):
            if not save.name.endswith(".expected"):
                shutil.copyfile(save, copies / save.name)
    return sorted(copies.iterdir())


def open_with(page, save, game):
    """A fresh page with `game` chosen, then `save`."""
    page.load()
    if game != "detect":
        Select(page.driver.find_element(By.ID, "game")).select_by_value(game)
    page.choose(save)


def fixture_cases(results, page, console, fixtures):
    """Every fixture save with every game choice. The first choice of each save
    is made before the file is chosen, the others change the choice afterwards."""
    for number, save in enumerate(fixtures):
        name = save.name
        order = GAMES[number % len(GAMES):] + GAMES[:number % len(GAMES)]
        open_with(page, save, order[0][0])
        state = page.state()
        try:
            results.check(float(state["ms"]) >= 0 and float(state["ms"]) == state["timing"],
                          name, "#report's data-ms equals window.quorvelTiming",
                          "the same number", (state["ms"], state["timing"]))
        except (TypeError, ValueError):
            results.check(False, name, "#report's data-ms is a number", "a number", state["ms"])
        for index, (game, option) in enumerate(order):
            case = f"{name} ({game})"
            try:
                if index > 0:
                    page.select_game(game)
                no = check_like_console(results, case, page, console, save, name, option)
                if no.asked is None and no.instead is None:
                    continue  # no value, no forecast: the days cannot be typed
                check_forecast_days(results, case, page, console, save, name, option)
                if no.asked is not None:
                    check_change(results, case, page, console, save, name, option)
            except (WebDriverException, TranscriptError) as error:
                broke(results, case, error)
                open_with(page, save, game)


def mebibytes(size):
    return f"{size // MIB} MiB" if size % MIB == 0 else f"{size / MIB:.1f} MiB"


def too_large(size):
    """The page's lines for a file larger than it reads: the console's for an unreadable file,
    then the file's size and the limit."""
    return FILE_LOADING_FAILED + [
        f"The file is {mebibytes(size)} ({size} bytes), larger than the largest save the page "
        f"reads, {mebibytes(LARGEST_SAVE)} ({LARGEST_SAVE} bytes)."]


def bad_input_cases(results, page, console, work, good):
    """Files the page cannot take: each reported as the console does (or, for a file
    the page will not read, with the console's message for an unreadable file and the
    file's size against the limit), nothing offered, and a good save chosen next reports
    right again."""
    em = good.read_bytes()
    rng = random.Random(0x5A31)
    cases = [
        # label, name the page sees, bytes, whether the page refuses to read it
        ("empty file", "game.sav", b"", False),
        ("short file", "game.sav", rng.randbytes(1000), False),
        ("random bytes of save size", "game.sav", rng.randbytes(128 * KIB), False),
        ("8 MiB of random bytes", "big.sav", rng.randbytes(8 * MIB), False),
        ("Fire Red save, detected", "frlg.sav", (good.parent / "frlg.sav").read_bytes(), False),
        ("another extension", "game.txt", em, False),
        ("an emulator's savestate", "game.ss1", em, False),
        ("one byte over 16 MiB", "over.sav", em + bytes(LARGEST_SAVE + 1 - len(em)), True),
        ("17 MiB of zeros", "huge.sav", bytes(17 * MIB), True),
    ]
    page.load()
    page.clear_downloads()
    page.choose(good)
    for number, (label, name, data, unread) in enumerate(cases):
        path = work / f"bad-{number}" / name
        path.parent.mkdir()
        path.write_bytes(data)
        case = f"{label} ({name}, {len(data)} bytes)"
        try:
            page.choose(path)
            if unread:
                check_report(results, case, page.state(), too_large(len(data)), None, [])
            else:
                check_like_console(results, case, page, console, path, name, [])
            page.choose(good)
            check_like_console(results, f"{good.name} chosen after the {label}", page, console,
                               good, good.name, [])
        except (WebDriverException, TranscriptError) as error:
            broke(results, case, error)
            page.load()
        path.unlink()
    time.sleep(0.5)
    results.equal("bad input", "nothing downloaded", [],
                  sorted(page.downloads_now()) + page.downloading())


def other_ways_in(results, page, console, work, good):
    """Names and sizes at the edges, and a save dropped on the page."""
    em = good.read_bytes()
    cases = [
        # label, name the page sees, bytes, dropped instead of chosen
        ("name with letters beyond ASCII", "Smaragd ü.sav", em, False),
        ("name without an extension", "emerald", em, False),
        ("upper-case extension", "EMERALD.SAV", em, False),
        ("RetroArch's extension", "emerald.srm", em, False),
        ("exactly 16 MiB", "limit.sav", em + bytes(LARGEST_SAVE - len(em)), False),
        ("dropped on the page", "dropped.sav", em, True),
    ]
    for number, (label, name, data, dropped) in enumerate(cases):
        path = work / f"other-{number}" / name
        path.parent.mkdir()
        path.write_bytes(data)
        case = f"{label} ({name})"
        try:
            page.load()
            if dropped:
                page.drop(path, name)
            else:
                page.choose(path)
            no = check_like_console(results, case, page, console, path, name, [])
            if no.asked is not None:
                check_change(results, case, page, console, path, name, [])
        except (WebDriverException, TranscriptError) as error:
            broke(results, case, error)
        path.unlink()


def several_files(results, page, console, work, good):
    """Two saves dropped at once: the page says it reads one at a time and reads neither; one
    dropped next is read."""
    other = good.parent / "rs.sav"
    page.load()
    try:
        page.drop(good, good.name, (other, other.name))
        check_report(results, "two files dropped", page.state(), [
            "The page reads one save at a time and read none of these 2 files: choose or drop "
            "just one."], None, [])
        results.equal("two files dropped", "#file-name", "",
                      page.driver.execute_script(
                          "return document.getElementById('file-name').textContent"))
        page.drop(good, good.name)
        check_like_console(results, "one file dropped after two", page, console, good, good.name,
                           [])
    except (WebDriverException, TranscriptError) as error:
        broke(results, "two files dropped", error)


# The characters a name shows as escapes: they would turn the text round or show nothing.
HIDDEN_CHARACTERS = re.compile(
    "[\x00-\x1f\x7f-\x9f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]")


def escaped(text):
    return HIDDEN_CHARACTERS.sub(lambda found: f"\\u{ord(found.group()):04X}", text)


# Records the name of every file the page hands to the browser (and hands it on).
NAMES_HANDED = """
window.__namesHanded = [];
const click = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () {
  window.__namesHanded.push(this.download);
  return click.call(this);
};
"""

# How the page shows the names: the text of every <bdi> shown and whether each is isolated, and
# how the line that hands the copy over draws it: whether the four digits of `arguments[0]` (the
# copy's value) come left to right side by side, and the text after the name comes after it.
NAMES_SHOWN = """
const value = arguments[0];
const names = Array.from(document.querySelectorAll('bdi'))
  .filter(b => b.closest('[hidden]') === null)
  .map(b => [b.closest('[id]').id, b.textContent, getComputedStyle(b).unicodeBidi]);
// The box a character is drawn in (WebKit adds an empty one where the direction changes).
const box = (node, at) => {
  const range = document.createRange();
  range.setStart(node, at);
  range.setEnd(node, at + 1);
  return Array.from(range.getClientRects()).find(r => r.width > 0);
};
const line = Array.from(document.querySelectorAll('#report p')).find(p => p.querySelector('bdi'));
let drawn = null;
if (line) {
  const name = line.querySelector('bdi');
  const inName = document.createTreeWalker(name, NodeFilter.SHOW_TEXT);
  let digits = null;
  while (inName.nextNode() && !digits) {
    const at = inName.currentNode.data.indexOf('_' + value);
    if (at >= 0) digits = [1, 2, 3, 4].map(i => box(inName.currentNode, at + i));
  }
  const after = box(name.nextSibling, 0), whole = name.getBoundingClientRect();
  drawn = {
    // Side by side to a pixel or two (WebKit gives whole pixels).
    digitsInOrder: digits !== null && digits.every((d, i) => i === 0 ||
      (Math.abs(d.left - digits[i - 1].right) <= 2 && Math.abs(d.top - digits[i - 1].top) < 1)),
    afterTheName: Math.abs(after.top - whole.top) < 1 ? after.left >= whole.right - 1
                                                       : after.top > whole.top,
  };
}
return {names: names, drawn: drawn};
"""


def names_shown(results, page, console, work, good):
    """Names in a script written right to left, and with characters that turn text round or hide:
    every name the page shows is isolated, with those characters as escapes, the copy's value
    reads as it is, and the copy is handed over under its real name, the console's bytes."""
    cases = [
        ("a Hebrew name", "פוקימון אמרלד.sav"),
        ("a name with U+202E", "evil\u202egpj.sav"),
        ("a name with an isolate, a mark and a tab", "a\u2067b\u200fc\td.sav"),
    ]
    for number, (label, name) in enumerate(cases):
        path = work / f"named-{number}" / "save.sav"
        path.parent.mkdir()
        path.write_bytes(good.read_bytes())
        try:
            page.load()
            page.driver.execute_script(NAMES_HANDED)
            page.drop(path, name)
            no = check_like_console(results, label, page, console, path, name, [])
            yes = console.yes_run(path, name, [])
            [(copy_name, copy_bytes)] = yes.copies.items()
            page.clear_downloads()
            page.press_change()
            results.equal(label, "#report after pressing #change, the names shown with escapes",
                          [escaped(line) for line in yes.lines], page.state()["report"])
            shown = page.driver.execute_script(NAMES_SHOWN, no.asked)
            results.equal(label, "the names shown, each in an isolated <bdi>", [
                ["file-name", escaped(name), "isolate"],
                ["report", escaped(copy_name), "isolate"],
                ["next-step", escaped(name), "isolate"],
                ["next-step", escaped(copy_name), "isolate"],
                ["next-step", escaped(name), "isolate"]], shown["names"])
            results.equal(label, "the copy's value and the text after its name, as drawn",
                          {"digitsInOrder": True, "afterTheName": True}, shown["drawn"])
            results.equal(label, "the name the copy is handed over under", [copy_name],
                          page.driver.execute_script("return window.__namesHanded"))
            files = page.downloaded()
            results.check(list(files.values()) == [copy_bytes], label,
                          "the one file downloaded is the console's copy",
                          f"{len(copy_bytes)} bytes", {n: len(b) for n, b in files.items()})
            page.clear_downloads()
        except (WebDriverException, TranscriptError, ValueError) as error:
            broke(results, label, error)
        shutil.rmtree(path.parent)


# The steps shown after the copy is handed over, with the names in them.
NEXT_STEP = """
const part = document.getElementById('next-step');
return {shown: part.offsetParent !== null,
        saveNames: Array.from(part.querySelectorAll('.save-name'), b => b.textContent),
        copyNames: Array.from(part.querySelectorAll('.copy-name'), b => b.textContent)};
"""


def after_the_copy(results, page, console, good):
    """Once the copy is handed over, the steps after it name the save and the copy, and the same
    copy can be downloaded again; a new report takes them away."""
    case = "after the copy"
    yes = console.yes_run(good, good.name, [])
    [(copy_name, copy_bytes)] = yes.copies.items()
    try:
        page.load()
        page.choose(good)
        results.check(not page.driver.execute_script(NEXT_STEP)["shown"], case,
                      "no steps before the copy is handed over")
        page.clear_downloads()
        page.press_change()
        page.downloaded(copy_name)
        results.equal(case, "the steps, with the save's and the copy's names",
                      {"shown": True, "saveNames": [good.name, good.name],
                       "copyNames": [copy_name]},
                      page.driver.execute_script(NEXT_STEP))
        page.clear_downloads()
        page.driver.find_element(By.ID, "again").click()
        files = page.downloaded(copy_name)
        results.check(files == {copy_name: copy_bytes}, case,
                      "the same copy downloaded again", copy_name, sorted(files))
        page.clear_downloads()
        page.select_game("emerald")
        results.check(not page.driver.execute_script(NEXT_STEP)["shown"], case,
                      "a new report takes the steps away")
    except (WebDriverException, TranscriptError) as error:
        broke(results, case, error)


# Markup that would run or restyle the page if the policy let it: each part that runs puts its
# name in window.__injected.
INJECT = """
window.__injected = [];
document.getElementById('report').insertAdjacentHTML('beforeend',
  '<img src="data:," onerror="window.__injected.push(\\'inline handler\\')">' +
  '<a id="injected-link" href="javascript:window.__injected.push(\\'javascript: link\\')">x</a>' +
  '<style>#choose { display: none }</style>');
const script = document.createElement('script');
script.textContent = "window.__injected.push('inline script')";
document.body.appendChild(script);
"""
BLOCKED = """
const blocked = (window.__cspViolations || []).map(v => v.split(' ')[0]);
return {script: blocked.filter(d => d.startsWith('script-src')).length,
        style: blocked.filter(d => d.startsWith('style-src')).length};
"""


def injected_markup(results, page, console, good):
    """Markup that reached the page with an inline handler, a javascript: link, an inline script
    and an inline style: the policy blocks each, nothing of it runs, and the page still works."""
    case = "injected markup"
    try:
        page.load()
        mark = page.mark()
        page.driver.execute_script(INJECT)
        page.driver.find_element(By.ID, "injected-link").click()
        try:
            WebDriverWait(page.driver, WAIT).until(lambda d: (
                lambda n: n["script"] >= 3 and n["style"] >= 1)(d.execute_script(BLOCKED)))
        except WebDriverException:
            pass  # the counts below tell what was blocked
        results.equal(case, "violations of script-src and style-src", {"script": 3, "style": 1},
                      page.driver.execute_script(BLOCKED))
        results.equal(case, "what of it ran", [],
                      page.driver.execute_script("return window.__injected"))
        results.check(page.driver.find_element(By.ID, "choose").is_displayed(), case,
                      "the injected style is not applied")
        # What the policy blocked here is checked above; the privacy check wants nothing else.
        page.driver.execute_script("window.__cspViolations = []")
        page.set_apart(mark, ["data:,"], "Content Security Policy")
        page.choose(good)
        check_like_console(results, f"{case}, then a save", page, console, good, good.name, [])
    except (WebDriverException, TranscriptError) as error:
        broke(results, case, error)


# The page in a frame where scripts cannot run (as with JavaScript off), and what it shows.
WITHOUT_SCRIPTS = """
const frame = document.createElement('iframe');
frame.sandbox = 'allow-same-origin';
frame.srcdoc = arguments[0];
frame.onload = () => { window.__loaded = true; };
document.body.appendChild(frame);
"""
SHOWN_WITHOUT_SCRIPTS = """
const doc = document.querySelector('iframe').contentDocument;
const said = doc.getElementById('no-script');
return {said: said !== null && said.getClientRects().length > 0 ? said.textContent : null,
        ready: doc.body.dataset.ready || null};
"""


def no_script(results, page, work, axe_source):
    """Without scripts the page says that it needs them and sends nothing anywhere; with
    --axe, that state passes the audit too."""
    case = "without scripts"
    text = page.path.read_text(encoding="utf-8")
    mark = page.mark()
    try:
        host = work / "host.html"
        host.write_text("<!doctype html><title>host</title>", encoding="utf-8")
        page.driver.get(host.as_uri())
        page.driver.execute_script(WITHOUT_SCRIPTS, text)
        WebDriverWait(page.driver, WAIT).until(
            lambda d: d.execute_script("return window.__loaded === true"), "the frame did not load")
        shown = page.driver.execute_script(SHOWN_WITHOUT_SCRIPTS)
        said = " ".join((shown["said"] or "").split())
        results.check(shown["ready"] is None and "needs JavaScript" in said
                      and "sends nothing anywhere" in said, case,
                      "the page, not started, says it needs JavaScript and sends nothing",
                      None, shown)
        # A snapshot saved from the page keeps no scripts: opened with scripts on, it says the
        # same; with --axe that state is audited.
        shown_page = work / "without-scripts.html"
        shown_page.write_text(re.sub(r"<script>.*?</script>", "", text, flags=re.S),
                              encoding="utf-8")
        page.driver.get(shown_page.as_uri())
        said = page.driver.execute_script(
            "const p = document.getElementById('no-script');"
            " return p.getClientRects().length > 0 ? p.textContent : null;")
        results.check("needs JavaScript" in " ".join((said or "").split()), "a snapshot",
                      "the page without its scripts says it needs JavaScript", None, said)
        if axe_source:
            audit(results, page, axe_source, case)
        # The documents made here are the test's own, and the frame blocks scripts on purpose.
        page.set_apart(mark, [host.as_uri(), (work / "without-scripts.html").as_uri()],
                       "Blocked script execution in 'about:srcdoc'")
    except WebDriverException as error:
        broke(results, case, error)


def fresh_page(results, page):
    page.load()
    state = page.state()
    results.check(state["report"] == [] and state["forecast"] == [] and not state["changeShown"]
                  and state["noChange"] is None
                  and state["game"] == "detect" and state["days"] == "365",
                  "fresh page", "nothing reported, nothing offered, detect and 365 days chosen",
                  None, state)
    hidden = page.driver.execute_script(
        "return document.getElementById('no-script').getClientRects().length === 0")
    results.check(hidden, "fresh page", "the word for a page without scripts is hidden")
    live = page.driver.execute_script("""
      return Array.from(document.querySelectorAll('[aria-live]'), e => [
        e.id || e.querySelector('[id]').id, e.closest('[hidden]') === null]);""")
    results.equal("fresh page", "live regions of the report and the forecast, none hidden",
                  [["file-name", True], ["forecast", True]], live)


# The page's width. A phone's browser widens its viewport to fit a page that is too wide, so the
# page is measured against the width the view was given.
SIDEWAYS = "return document.documentElement.scrollWidth"


def phone_view(results, page, console, good, screenshot):
    """The report of a match with its forecast on a phone's screen, and on a narrow one with the
    text at twice its size (a default font of 32 px instead of 16), before and after the change.
    WebKit's window goes no narrower than its toolbar allows: there the text is made larger in
    proportion, which shows the same layout."""
    page.load()
    page.choose(good)
    check_like_console(results, "phone view", page, console, good, good.name, [])
    try:
        width = page.view(390, 844)
        results.check(page.driver.execute_script(SIDEWAYS) <= width, "phone view",
                      f"no sideways scrolling at {width} px", f"at most {width} px",
                      page.driver.execute_script(SIDEWAYS))
        if screenshot:
            results.check(page.driver.save_screenshot(str(screenshot)), "phone view",
                          f"screenshot saved to {screenshot}")
        width = page.view(320, 700)
        percent = 200 * width / 320
        page.driver.execute_script(
            "document.documentElement.style.fontSize = arguments[0] + '%'", percent)
        results.check(page.driver.execute_script(SIDEWAYS) <= width, "large text",
                      f"no sideways scrolling at {width} px with the text at {percent:.0f}%",
                      f"at most {width} px", page.driver.execute_script(SIDEWAYS))
        page.clear_downloads()
        page.press_change()
        results.check(page.driver.execute_script(SIDEWAYS) <= width, "large text, after the change",
                      f"no sideways scrolling at {width} px with the steps after the copy",
                      f"at most {width} px", page.driver.execute_script(SIDEWAYS))
        page.downloaded()
        page.clear_downloads()
    finally:
        page.full_view()


# Makes File.arrayBuffer take `arguments[0]` ms longer, as a slow disk or a phone would.
SLOW_READS = """
const read = File.prototype.arrayBuffer, later = arguments[0];
File.prototype.arrayBuffer = function () {
  const reading = read.call(this);
  return new Promise(done => setTimeout(() => done(reading), later));
};
"""


def slow_read(results, page, console, good):
    """While a slow file is read the page says so and offers nothing; then it reports."""
    page.load()
    page.choose(good)
    page.driver.execute_script(SLOW_READS, 1500)
    page.driver.execute_script("document.getElementById('report').removeAttribute('data-ms')")
    page.driver.find_element(By.ID, "save-file").send_keys(str(good))
    try:
        WebDriverWait(page.driver, WAIT).until(
            lambda d: page.state()["report"] == ["Reading\u2026"], "no Reading state")
        state = page.state()
        results.check(not state["changeShown"] and state["noChange"] is None
                      and state["forecast"] == [], "slow read",
                      "nothing offered and no forecast while reading", None, state)
        page.wait_for_report()
        check_like_console(results, "slow read, then", page, console, good, good.name, [])
    except WebDriverException as error:
        broke(results, "slow read", error)


# --- Accessibility ------------------------------------------------------------------------------

AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]
AXE_RUN = """
const done = arguments[arguments.length - 1];
axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})
  .then(r => done(r.violations.map(v => v.id + ': ' + v.help + ' at '
                                        + v.nodes.map(n => n.target.join(' ')).join(', '))),
        e => done(['axe-core did not run: ' + e]));
"""
# The outline colour of every enabled control, and the page's background behind it.
CONTROL_LINES = """
const back = getComputedStyle(document.body).backgroundColor;
return Array.from(document.querySelectorAll('button, select, input:not([type=file])'))
  .filter(c => !c.disabled && c.offsetParent !== null)
  .map(c => [c.id, getComputedStyle(c).borderTopColor, back]);
"""


def luminance(css_colour):
    red, green, blue = (int(v) / 255 for v in re.findall(r"[\d.]+", css_colour)[:3])
    linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
              for c in (red, green, blue)]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(first, second):
    light, dark = sorted((luminance(first), luminance(second)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def audit(results, page, axe_source, case):
    """axe-core's WCAG 2.1 A and AA rules, and the outlines of the controls at 3:1 (which
    axe-core leaves to people)."""
    driver = page.driver
    if not driver.execute_script("return typeof axe !== 'undefined'"):
        driver.execute_script(axe_source)
    results.equal(case, "axe-core WCAG 2.1 A/AA violations", [],
                  driver.execute_async_script(AXE_RUN, AXE_TAGS))
    weak = [(name, line, back, round(contrast(line, back), 2))
            for name, line, back in driver.execute_script(CONTROL_LINES)
            if contrast(line, back) < 3]
    results.equal(case, "controls outlined at less than 3:1", [], weak)


def accessibility(results, page, good, axe_source, schemes):
    """The page before a report, after one, with a bad days value, after the change (for a name
    with an escape too) and with two files dropped, in each colour scheme at a phone's and a
    desktop's width."""
    driver = page.driver
    driver.set_script_timeout(60)
    for scheme in schemes:
        got = page.color_scheme(scheme)
        if not results.equal(f"{scheme} scheme", "the page sees the colour scheme", scheme, got):
            continue
        for width, height in ((390, 844), (1280, 900)):
            try:
                page.load()
                seen = page.view(width, height)
                where = f"{scheme}, {seen} px"
                audit(results, page, axe_source, f"before a report ({where})")
                page.choose(good)
                audit(results, page, axe_source, f"after a report ({where})")
                page.type_days("0")
                audit(results, page, axe_source, f"with a bad days value ({where})")
                page.type_days("365")
                page.clear_downloads()
                page.press_change()
                audit(results, page, axe_source, f"after the change ({where})")
                page.downloaded()
                page.clear_downloads()
                page.drop(good, "evil\u202egpj.sav")
                page.press_change()
                audit(results, page, axe_source,
                      f"a name with an escape, after the change ({where})")
                page.downloaded()
                page.clear_downloads()
                page.drop(good, good.name, (good, good.name))
                audit(results, page, axe_source, f"two files dropped ({where})")
            except WebDriverException as error:
                broke(results, f"accessibility ({scheme}, {width} px)", error)
            finally:
                page.full_view()
    page.color_scheme("light")


def privacy(results, page):
    """Over the whole run: no request beyond the page, nothing blocked, nothing kept."""
    page.collect()
    results.equal("whole run", "requests other than the page itself", [],
                  sorted({url for url in page.requests if url != page.uri}))
    results.check(page.uri in page.requests, "whole run", "the page's own request is seen",
                  page.uri, sorted(set(page.requests)))
    results.equal("whole run", "SEVERE browser log entries", [], page.severe)
    results.equal("whole run", "Content-Security-Policy violations", [], page.violations)
    kept = page.driver.execute_script("""
      const stored = name => { try { return window[name].length; }
                               catch (e) { if (e.name === 'SecurityError') return 0; throw e; } };
      return {cookie: document.cookie, localStorage: stored('localStorage'),
              sessionStorage: stored('sessionStorage')};""")
    results.equal("whole run", "cookie and storage",
                  {"cookie": "", "localStorage": 0, "sessionStorage": 0}, kept)


# --- The page file ------------------------------------------------------------------------------

URL_ATTRIBUTES = {"src", "href", "action", "formaction", "poster", "srcset", "imagesrcset",
                  "data", "background", "cite", "longdesc", "manifest", "ping", "codebase",
                  "icon", "xlink:href"}
CSS_URL = re.compile(r"url\(\s*(?![\"']?\s*(?:data:|blob:|#))|@import", re.IGNORECASE)
LOCAL_URL = ("data:", "blob:", "#")


class PageScan(html.parser.HTMLParser):
    """The URL references, the security policy and the inline scripts and styles of the page's
    HTML (script bodies are not markup, so their text is not taken for tags)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.references = []
        self.policies = []       # (policy, whether a script came before it)
        self.scripts = 0
        self.blocks = {"script": [], "style": []}  # the text of each inline block
        self.inside = None       # "script" or "style" while in one

    def handle_starttag(self, tag, attrs):
        values = {name: (value or "") for name, value in attrs}
        for name, value in values.items():
            if name in URL_ATTRIBUTES and not value.strip().lower().startswith(LOCAL_URL):
                self.references.append(f"<{tag} {name}={value[:80]!r}>")
            if name == "style" and CSS_URL.search(value):
                self.references.append(f"<{tag} style={value[:80]!r}>")
            if name == "style" or (name.startswith("on") and name != "open"):
                self.references.append(f"<{tag} {name}=...>: an inline attribute the policy blocks")
        equiv = values.get("http-equiv", "").lower()
        if tag == "meta" and equiv == "content-security-policy":
            self.policies.append((values.get("content", ""), self.scripts > 0))
        if tag == "meta" and equiv == "refresh":
            self.references.append(f"<meta http-equiv=refresh content={values.get('content')!r}>")
        if tag == "script":
            self.scripts += 1
        if tag in self.blocks:
            self.inside = tag
            self.blocks[tag].append("")

    def handle_endtag(self, tag):
        self.inside = None

    def handle_data(self, data):
        if self.inside:
            self.blocks[self.inside][-1] += data
        if self.inside == "style":
            for found in CSS_URL.finditer(data):
                self.references.append(f"style: {data[found.start():found.start() + 80]!r}")


# The directives that fall back to default-src when they are not given.
FETCH_DIRECTIVES = {"child-src", "connect-src", "font-src", "frame-src", "img-src",
                    "manifest-src", "media-src", "object-src", "script-src", "style-src",
                    "worker-src"}


def inline_hashes(blocks):
    return sorted({"'sha256-" + base64.b64encode(hashlib.sha256(b.encode()).digest()).decode()
                   + "'" for b in blocks})


def self_contained(results, page_path):
    """The page loads nothing and connects nowhere, and its policy lets run only its own inline
    scripts and styles, by their hashes, naming no source twice."""
    text = pathlib.Path(page_path).read_text(encoding="utf-8")
    scan = PageScan()
    scan.feed(text)
    scan.close()
    results.equal("page file", "URL references and inline attributes besides data: and blob:", [],
                  scan.references)
    if not results.equal("page file", "Content-Security-Policy meta tags", 1, len(scan.policies)):
        return
    policy, after_script = scan.policies[0]
    directives = {}
    repeated = []
    for directive in policy.split(";"):
        words = directive.split()
        if words and words[0].lower() in directives:
            repeated.append(words[0])
        elif words:
            directives[words[0].lower()] = words[1:]
    default = directives.get("default-src")
    results.equal("page file", "the policy's default-src", ["'none'"], default)
    repeated += [name for name, sources in directives.items()
                 if name in FETCH_DIRECTIVES and sources == default]
    results.equal("page file", "directives given twice or as default-src gives them", [], repeated)
    results.equal("page file", "the policy's connect-src, given or from default-src", ["'none'"],
                  directives.get("connect-src", default))
    for tag in ("script", "style"):
        hashes = sorted(s for s in directives.get(f"{tag}-src", []) if s.startswith("'sha256-"))
        others = [s for s in directives.get(f"{tag}-src", []) if not s.startswith("'sha256-")]
        results.equal("page file", f"the policy's {tag}-src hashes: those of the inline {tag}s",
                      inline_hashes(scan.blocks[tag]), hashes)
        results.equal("page file", f"the policy's {tag}-src besides hashes",
                      ["'wasm-unsafe-eval'"] if tag == "script" else [], others)
    results.check(not after_script, "page file", "the policy comes before every script")


# --- The run ------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("quorvel")
    parser.add_argument("fixture_writer")
    parser.add_argument("--engine", choices=["chromium", "webkit"], default="chromium")
    parser.add_argument("--axe", type=pathlib.Path,
                        help="axe-core's axe.min.js: audit the page's accessibility with it")
    parser.add_argument("--screenshot", type=pathlib.Path)
    parser.add_argument("--minibrowser", default=MINIBROWSER)
    parser.add_argument("--webkitdriver",
                        default=shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver",
                        default=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    args = parser.parse_args()
    axe_source = args.axe.read_text(encoding="utf-8") if args.axe else None

    results = Results()
    started = time.monotonic()
    work = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-page-test-"))
    driver = None
    try:
        self_contained(results, args.page)

        fixture_dir = work / "fixtures"
        subprocess.run([args.fixture_writer, str(fixture_dir)], check=True, timeout=60)
        fixtures = sorted(fixture_dir.glob("*.sav")) + real_saves(work)
        good = fixture_dir / "em.sav"
        if not good.is_file():
            raise RuntimeError(f"{args.fixture_writer} wrote no {good.name}")
        console = Console(os.path.abspath(args.quorvel), str(work))

        downloads = work / "downloads"
        downloads.mkdir()
        if args.engine == "chromium":
            driver = start_browser(args.chromium, args.chromedriver, work / "profile", downloads,
                                   logs=True)
        else:
            driver = start_webkit(args.minibrowser, args.webkitdriver)
        browser = driver.capabilities
        print(f"{browser.get('browserName')} {browser.get('browserVersion')}", flush=True)
        page = Page(driver, args.engine, args.page, downloads)

        fresh_page(results, page)
        fixture_cases(results, page, console, fixtures)
        bad_input_cases(results, page, console, work, good)
        other_ways_in(results, page, console, work, good)
        several_files(results, page, console, work, good)
        names_shown(results, page, console, work, good)
        after_the_copy(results, page, console, good)
        injected_markup(results, page, console, good)
        no_script(results, page, work, axe_source)
        phone_view(results, page, console, good, args.screenshot)
        slow_read(results, page, console, good)
        if axe_source and args.engine == "chromium":
            accessibility(results, page, good, axe_source, ["light", "dark"])
        elif axe_source:
            accessibility(results, page, good, axe_source, ["light"])
        privacy(results, page)
        if axe_source and args.engine == "webkit":
            # WebKitGTK takes its colour scheme at start: a second browser, in dark mode.
            driver.quit()
            driver = start_webkit(args.minibrowser, args.webkitdriver, dark=True)
            dark = Page(driver, args.engine, args.page, downloads)
            accessibility(results, dark, good, axe_source, ["dark"])
            privacy(results, dark)
    except Exception as error:  # the suite itself broke: one failure, with its trace
        traceback.print_exc()
        results.check(False, "suite", f"ran to the end ({type(error).__name__}: {error})")
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(work, ignore_errors=True)

    print(f"({time.monotonic() - started:.1f} s)")
    print(f"{results.passed} passed, {len(results.failures)} failed")
    return 1 if results.failures else 0


if __name__ == "__main__":
    sys.exit(main())
