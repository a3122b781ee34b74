#!/usr/bin/python3
"""Browser tests of the page (build-web/quorvel.html) against the console tool.

    tests/browser/page_test.py PAGE QUORVEL FIXTURE_WRITER [--screenshot PNG]
                               [--chromium PATH] [--chromedriver PATH]

PAGE is the built page, QUORVEL the console tool, FIXTURE_WRITER the program
that writes the fixture saves (tests/quorvel_fixture_saves in a native build).
Every text the page must show is taken from a run of the console tool on the
same bytes under the same name. The page is opened from disk in headless
Chromium; one browser serves the whole run. Prints one line per failure and
then "N passed, M failed" (N and M count checks); the exit status is 1 if any
check failed.
"""

import argparse
import base64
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
from headless import start_browser  # noqa: E402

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
return {
  report: lines('report'), forecast: lines('forecast'),
  changeHidden: change.hidden, changeDisabled: change.disabled, changeText: change.textContent,
  ms: document.getElementById('report').dataset.ms, timing: window.quorvelTiming,
  game: document.getElementById('game').value,
  days: document.getElementById('forecast-days').value,
};
"""

DROP = """
const [name, encoded] = arguments;
const text = atob(encoded);
const bytes = new Uint8Array(text.length);
for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
const files = new DataTransfer();
files.items.add(new File([bytes], name));
document.body.dispatchEvent(new DragEvent('dragover', {dataTransfer: files, bubbles: true, cancelable: true}));
document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
"""


class Page:
    """The page in the browser, and everything it did that the privacy checks look at."""

    def __init__(self, driver, page_path, download_dir):
        self.driver = driver
        self.uri = pathlib.Path(page_path).resolve().as_uri()
        self.downloads = pathlib.Path(download_dir)
        self.requests = []      # every URL the browser asked for on the page's behalf
        self.severe = []        # SEVERE entries of the browser log
        self.violations = []    # Content-Security-Policy violations
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": VIOLATION_RECORDER})

    def collect(self):
        """Takes in the logs and the violations so far (before leaving a page)."""
        try:
            self.violations += self.driver.execute_script("return window.__cspViolations || []")
        except WebDriverException:
            pass
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            params = message.get("params", {})
            if message["method"] == "Network.requestWillBeSent":
                if params.get("documentURL", "").startswith("chrome://"):
                    continue  # the browser's own start-up page
                self.requests.append(params["request"]["url"])
            elif message["method"] == "Network.webSocketCreated":
                self.requests.append(params.get("url", "?"))
        self.severe += [e["message"] for e in self.driver.get_log("browser")
                        if e.get("level") == "SEVERE"]

    def load(self):
        self.collect()
        self.driver.get(self.uri)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return document.body.dataset.ready === '1'"),
            "the page was not ready within 10 s")

    def _reported(self, act):
        """Runs `act` and waits for the report it brings (the page stamps each report's time)."""
        self.driver.execute_script("document.getElementById('report').removeAttribute('data-ms')")
        act()
        WebDriverWait(self.driver, WAIT).until(lambda d: d.execute_script(
            "return document.getElementById('report').hasAttribute('data-ms')"),
            f"no report within {WAIT} s")

    def choose(self, path):
        self._reported(lambda: self.driver.find_element(By.ID, "save-file").send_keys(str(path)))

    def drop(self, path, name):
        encoded = base64.b64encode(pathlib.Path(path).read_bytes()).decode("ascii")
        self._reported(lambda: self.driver.execute_script(DROP, name, encoded))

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
        for f in self.downloads.iterdir():
            f.unlink()

    def downloaded(self, name):
        """The files in the download folder once `name` is complete there (or the wait is over)."""
        end = time.monotonic() + WAIT
        while True:
            files = sorted(f.name for f in self.downloads.iterdir())
            done = name in files and not any(f.endswith(".crdownload") for f in files)
            if done or time.monotonic() > end:
                return files
            time.sleep(0.05)


# --- What the page shows, against the console ---------------------------------------------------

def broke(results, case, error):
    """A case that could not go on: the browser or the console did not do what it was asked."""
    text = getattr(error, "msg", None) or str(error)
    results.check(False, case, f"ran to the end ({type(error).__name__}: {text.splitlines()[0]})")


def expected_label(value):
    return f"Change the value to {value} (party slot 1)"


def check_report(results, case, state, lines, asked, forecast):
    """#report, #change and #forecast as the console's run says they must be."""
    results.equal(case, "#report lines", lines, state["report"])
    if results.equal(case, "#change shown exactly when the console asks",
                      asked is not None, state["changeShown"]) and asked is not None:
        results.equal(case, "#change label", expected_label(asked), state["changeText"])
        results.check(not state["changeDisabled"], case, "#change can be pressed")
    results.equal(case, "#forecast lines", forecast, state["forecast"])


def check_like_console(results, case, page, console, save, name, option):
    no = console.no_run(save, name, option)
    forecast = console.forecast(save, name, option)
    check_report(results, case, page.state(), no.lines, no.asked, forecast)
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
    files = page.downloaded(copy_name)
    if results.equal(case, "downloaded files", [copy_name], files):
        got = (page.downloads / copy_name).read_bytes()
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
    for save in sorted(REAL_SAVES.glob("*.sav")):
        shutil.copyfile(save, copies / save.name)
    return sorted(copies.glob("*.sav"))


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
                if no.asked is None:
                    continue  # no question, no forecast: the days cannot be typed
                check_forecast_days(results, case, page, console, save, name, option)
                check_change(results, case, page, console, save, name, option)
            except (WebDriverException, TranscriptError) as error:
                broke(results, case, error)
                open_with(page, save, game)


def bad_input_cases(results, page, console, work, good):
    """Files the page cannot take: each reported as the console does (or, for a file
    the page will not read, with the console's message for an unreadable file), nothing
    offered, and a good save chosen next reports right again."""
    em = good.read_bytes()
    rng = random.Random(0x5A31)
    cases = [
        # label, name the page sees, bytes, whether the page refuses to read it
        ("empty file", "game.sav", b"", False),
        ("short file", "game.sav", rng.randbytes(1000), False),
        ("random bytes of save size", "game.sav", rng.randbytes(128 * KIB), False),
        ("8 MiB of random bytes", "big.sav", rng.randbytes(8 * MIB), False),
        ("Fire Red save, detected", "frlg.sav", (good.parent / "frlg.sav").read_bytes(), False),
        ("upper-case extension", "game.SAV", em, False),
        ("another extension", "game.txt", em, False),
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
                check_report(results, case, page.state(), FILE_LOADING_FAILED, None, [])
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
                  sorted(f.name for f in page.downloads.iterdir()))


def other_ways_in(results, page, console, work, good):
    """Names and sizes at the edges, and a save dropped on the page."""
    em = good.read_bytes()
    cases = [
        # label, name the page sees, bytes, dropped instead of chosen
        ("name with letters beyond ASCII", "Smaragd ü.sav", em, False),
        ("name without an extension", "emerald", em, False),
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


def fresh_page(results, page):
    page.load()
    state = page.state()
    results.check(state["report"] == [] and state["forecast"] == [] and not state["changeShown"]
                  and state["game"] == "detect" and state["days"] == "365",
                  "fresh page", "nothing reported, nothing offered, detect and 365 days chosen",
                  None, state)


def phone_view(results, page, console, good, screenshot):
    """The report of a match with its forecast on a phone's screen."""
    page.load()
    page.choose(good)
    check_like_console(results, "phone view", page, console, good, good.name, [])
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    try:
        width = page.driver.execute_script(
            "return [document.documentElement.scrollWidth, window.innerWidth]")
        results.check(width[0] <= width[1], "phone view", "no sideways scrolling at 390 px",
                      "scroll width <= viewport width", width)
        if screenshot:
            results.check(page.driver.save_screenshot(str(screenshot)), "phone view",
                          f"screenshot saved to {screenshot}")
    finally:
        page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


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
    """The URL references and the security policy of the page's HTML (script
    bodies are not markup, so their text is not taken for tags)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.references = []
        self.policies = []       # (policy, whether a script came before it)
        self.scripts = 0
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        values = {name: (value or "") for name, value in attrs}
        for name, value in values.items():
            if name in URL_ATTRIBUTES and not value.strip().lower().startswith(LOCAL_URL):
                self.references.append(f"<{tag} {name}={value[:80]!r}>")
            if name == "style" and CSS_URL.search(value):
                self.references.append(f"<{tag} style={value[:80]!r}>")
        equiv = values.get("http-equiv", "").lower()
        if tag == "meta" and equiv == "content-security-policy":
            self.policies.append((values.get("content", ""), self.scripts > 0))
        if tag == "meta" and equiv == "refresh":
            self.references.append(f"<meta http-equiv=refresh content={values.get('content')!r}>")
        if tag == "script":
            self.scripts += 1
        self.in_style = tag == "style"

    def handle_endtag(self, tag):
        self.in_style = False

    def handle_data(self, data):
        if self.in_style:
            for found in CSS_URL.finditer(data):
                self.references.append(f"style: {data[found.start():found.start() + 80]!r}")


def self_contained(results, page_path):
    text = pathlib.Path(page_path).read_text(encoding="utf-8")
    scan = PageScan()
    scan.feed(text)
    scan.close()
    results.equal("page file", "URL references besides data: and blob:", [], scan.references)
    if not results.equal("page file", "Content-Security-Policy meta tags", 1, len(scan.policies)):
        return
    policy, after_script = scan.policies[0]
    directives = {}
    for directive in policy.split(";"):
        words = directive.split()
        if words:
            directives[words[0].lower()] = words[1:]
    results.equal("page file", "the policy's connect-src", ["'none'"], directives.get("connect-src"))
    results.check(not after_script, "page file", "the policy comes before every script")


# --- The run ------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("quorvel")
    parser.add_argument("fixture_writer")
    parser.add_argument("--screenshot", type=pathlib.Path)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver",
                        default=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    args = parser.parse_args()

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
        driver = start_browser(args.chromium, args.chromedriver, work / "profile", downloads,
                               logs=True)
        page = Page(driver, args.page, downloads)

        fresh_page(results, page)
        fixture_cases(results, page, console, fixtures)
        bad_input_cases(results, page, console, work, good)
        other_ways_in(results, page, console, work, good)
        phone_view(results, page, console, good, args.screenshot)
        privacy(results, page)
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
