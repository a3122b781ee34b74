"""The driver of the page's browser suites: the page in the browser (Chromium or WebKit) with
what it did that the privacy checks look at, the results of the checks, and the checks that
every suite makes of what the page shows against the console's run."""

import base64
import contextlib
import hashlib
import json
import os
import pathlib
import signal
import socket
import sys
import threading
import time

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.remote.remote_connection import RemoteConnection
from urllib3.exceptions import MaxRetryError, ReadTimeoutError
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

FORECAST_DAYS_TYPED = ["1", "65535", "0", "65536"]
WAIT = 45                         # seconds for a report or a download, on a loaded machine too
REPORT_POLL_S = 0.02              # seconds between looks for a report


class Results:
    """The checks' outcome: the number passed and a line for each failure, printed as it is
    found unless `echo` is off (then `merge` prints them, when the results are taken)."""

    def __init__(self, echo=True):
        self.passed = 0
        self.failures = []
        self.echo = echo

    def check(self, ok, case, what, expected=None, got=None):
        if ok:
            self.passed += 1
            return True
        reason = f"FAIL {case}: {what}"
        if expected is not None or got is not None:
            reason += f"\n    expected: {shorten(expected)}\n    got:      {shorten(got)}"
        self.failures.append(reason)
        if self.echo:
            print(reason, flush=True)
        return False

    def merge(self, other):
        """Takes in the results of `other`, printing its failures."""
        self.passed += other.passed
        self.failures += other.failures
        for reason in other.failures:
            print(reason, flush=True)

    def equal(self, case, what, expected, got):
        return self.check(expected == got, case, what, expected, got)


def shorten(value, limit=600):
    text = repr(value)
    return text if len(text) <= limit else text[:limit] + f"... ({len(text)} characters)"


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


# --- How long the browser may take --------------------------------------------------------------

WAITING_SAID_S = 30     # a command unanswered this long is said, with where the suite is
NO_ANSWER_S = 120       # a command unanswered this long ends the browser, and the suite fails
SUITE_S = 300           # a suite that runs longer ends the browser too, and fails
# Should ending the browser not end the wait, the connection to its driver gives up later.
RemoteConnection.set_timeout(NO_ANSWER_S + 30)

HERE = os.path.dirname(os.path.abspath(__file__))


def where_in(frame):
    """Where the suites' own code stands in the stack from `frame`: the innermost line of a suite
    (FILE:LINE in FUNCTION), and the driver's method it called, if it is in one; or None."""
    lines = []  # innermost first
    while frame is not None:
        code = frame.f_code
        if os.path.dirname(os.path.abspath(code.co_filename)) == HERE:
            name = os.path.basename(code.co_filename)
            lines.append((name, f"{name}:{frame.f_lineno} in {code.co_name}"))
        frame = frame.f_back
    driver = None
    for name, line in lines:
        if name != "page_driver.py":
            return f"{line} ({driver})" if driver else line
        driver = line
    return driver


class NoAnswer(Exception):
    """The browser did not answer in time (and was ended), or the suite ran too long. No suite
    catches it: the suite ends, and fails, saying where it was."""


def descendants(pid):
    """The processes started by process `pid`, and by those, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def end_browser(driver):
    """Ends the browser's driver and every process it started, by their ids."""
    process = getattr(getattr(driver, "service", None), "process", None)
    if process is None:
        return
    for pid in [process.pid] + descendants(process.pid):
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


def timed_out(error):
    """Whether `error`, raised by the connection to the browser's driver, is its giving up."""
    if isinstance(error, MaxRetryError):
        error = error.reason
    return isinstance(error, (ReadTimeoutError, socket.timeout, TimeoutError))


class Watch:
    """Watches the browser's commands while a suite runs, from a thread of its own: a command
    unanswered for `waiting_said_s` is said ("waiting: ..."), with the line of the suite that
    waits; one unanswered for `no_answer_s`, or a suite that runs past `suite_s`, ends the
    browser, so that the wait ends and the suite fails (NoAnswer), saying where it was."""

    def __init__(self, waiting_said_s=WAITING_SAID_S, no_answer_s=NO_ANSWER_S, suite_s=SUITE_S):
        self.waiting_said_s, self.no_answer_s, self.suite_s = waiting_said_s, no_answer_s, suite_s
        self.lock = threading.Lock()
        self.suite = None          # the suite running, and since when
        self.suite_since = 0.0
        self.command = None        # the command waiting for its answer, and since when
        self.since = 0.0
        self.said = 0              # how many "waiting" lines this wait has had
        self.ended = None          # why the browser was ended, once it was
        self.driver = None
        threading.Thread(target=self._run, daemon=True).start()

    def begin(self, suite, driver):
        with self.lock:
            self.suite, self.suite_since = suite, time.monotonic()
            self.ended, self.driver = None, driver

    def end(self):
        with self.lock:
            self.suite = None

    def watched(self, driver):
        """`driver`, each of its commands watched."""
        executor = driver.command_executor
        execute = executor.execute

        def watched_execute(command, params):
            with self.lock:
                self.command, self.since, self.said = command, time.monotonic(), 0
            try:
                return execute(command, params)
            except WebDriverException:
                if self.ended:
                    raise NoAnswer(self.ended) from None
                raise
            except Exception as error:  # noqa: BLE001 - the connection to the driver broke
                if self.ended:
                    raise NoAnswer(self.ended) from None
                if not timed_out(error):
                    raise
                raise NoAnswer(f"the browser did not answer {command} before the connection "
                               f"gave up, at {where_in(sys._getframe()) or '?'}") from error
            finally:
                with self.lock:
                    self.command = None

        executor.execute = watched_execute
        return driver

    def _where(self):
        return where_in(sys._current_frames().get(threading.main_thread().ident)) or "?"

    def _run(self):
        while True:
            time.sleep(1)
            with self.lock:
                ending = self._look()
                driver = self.driver
            if ending:
                end_browser(driver)

    def _look(self):
        """(Under the lock.) Says a long wait; whether the browser is to be ended now."""
        if self.suite is None or self.ended:
            return False
        now = time.monotonic()
        waited = now - self.since if self.command else 0
        if waited >= self.no_answer_s:
            self.ended = (f"the browser did not answer {self.command} for {self.no_answer_s} s, "
                          f"at {self._where()}; it was ended")
        elif now - self.suite_since >= self.suite_s:
            self.ended = (f"the suite ran for more than {self.suite_s} s, at {self._where()}; "
                          "the browser was ended")
        elif waited >= self.waiting_said_s * (self.said + 1):
            self.said += 1
            print(f"waiting: {self.suite}: no answer from the browser to {self.command} for "
                  f"{int(waited)} s, at {self._where()}", flush=True)
        return self.ended is not None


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
  game: document.querySelector('#game input:checked').value,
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
    to download is caught in the page (WebKitGTK's driver can neither log nor download).

    `start` starts the browser, and again when one has been lost (`renew`); `watch` watches its
    commands (by default with the suites' limits)."""

    def __init__(self, start, engine, page_path, download_dir, watch=None):
        self.start = start
        self.watch = watch or Watch()
        self.driver = self.watch.watched(start())
        self.engine = engine
        self.path = pathlib.Path(page_path).resolve()
        self.uri = self.path.as_uri()
        self.downloads = pathlib.Path(download_dir)
        self.requests = []      # every URL the browser asked for on the page's behalf
        self.severe = []        # SEVERE entries of the browser log
        self.violations = []    # Content-Security-Policy violations
        self._record_violations()

    def _record_violations(self):
        if self.engine == "chromium":
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": VIOLATION_RECORDER})

    def alive(self):
        """Whether the browser still answers: one whose page process crashed has lost its
        session, and answers nothing more."""
        try:
            return self.driver.execute_script("return 1") == 1
        except Exception:  # noqa: BLE001 - a lost browser, or its driver's connection, fails so
            return False

    def renew(self, unanswering=False):
        """A new browser in place of the current one, which is quit if it still can be (one that
        does not answer is ended first). What the old one was seen to request, log and block
        stays for the privacy checks."""
        if unanswering:
            end_browser(self.driver)
        try:
            self.driver.quit()
        except Exception:  # noqa: BLE001 - a lost browser may fail to quit in any way
            pass
        self.driver = self.watch.watched(self.start())
        self._record_violations()

    def quit(self):
        self.driver.quit()

    @contextlib.contextmanager
    def scripts_first(self, source):
        """Within the block, every page opened runs `source` before its own scripts (Chromium
        only: WebKit's driver cannot)."""
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": source})
        try:
            yield
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": added["identifier"]})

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

    def load(self, fragment=""):
        """The page opened anew (with `fragment` in its address, "#lang=de"), once ready."""
        self.collect()
        if fragment:
            self.driver.get("about:blank")  # a new fragment alone would not open it anew
        self.driver.get(self.uri + fragment)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return document.body.dataset.ready === '1'"),
            "the page was not ready within 10 s")
        if self.engine == "webkit":
            self.driver.execute_script(VIOLATION_RECORDER + HANDED_CATCHER)

    def _reported(self, act):
        """Runs `act` and waits for the report it brings (the page stamps each report's time,
        and marks it whole once the day to play on and the forecast, a frame later, are in)."""
        self.driver.execute_script("document.getElementById('report').removeAttribute('data-ms')")
        act()
        self.wait_for_report()

    def wait_for_report(self):
        # Polled often: a report is whole a frame or two after it is asked for, and the default
        # half second between polls would be most of each wait.
        WebDriverWait(self.driver, WAIT, poll_frequency=REPORT_POLL_S).until(
            lambda d: d.execute_script(
                "var report = document.getElementById('report');"
                "return report.hasAttribute('data-ms') && report.hasAttribute('data-whole')"),
            f"no report within {WAIT} s")

    def fix_now(self, ms):
        """The page's clock, Date.now(), reads `ms` from here on: the page reads it as a file is
        taken, so it holds for the file chosen next."""
        self.driver.execute_script("var ms = arguments[0]; Date.now = function () { return ms; };",
                                   ms)

    def choose(self, path):
        self._reported(lambda: self.driver.find_element(By.ID, "save-file").send_keys(str(path)))

    def drop(self, path, name, *others):
        """Drops the file at `path` named `name`, and with it each other (path, name)."""
        files = [[n, base64.b64encode(pathlib.Path(p).read_bytes()).decode("ascii")]
                 for p, n in [(path, name)] + list(others)]
        self._reported(lambda: self.driver.execute_script(DROP, files))

    def select_game(self, game):
        self._reported(lambda: self.pick_game(game))

    def pick_game(self, game):
        self.driver.find_element(By.CSS_SELECTOR, f"#game input[value='{game}']").click()

    def type_days(self, text):
        days = self.driver.find_element(By.ID, "forecast-days")
        days.clear()
        days.send_keys(text)
        # The field holds every key typed before the page is looked at: a driver need not wait
        # for the page to have taken the last one.
        WebDriverWait(self.driver, WAIT, poll_frequency=REPORT_POLL_S).until(
            lambda driver: days.get_property("value") == text)

    def settled_state(self, settled):
        """The page's state once `settled(state)` holds, or as it is when WAIT has passed: what
        a key or a press sets off is waited for, not taken as done once the driver answers."""
        give_up = time.monotonic() + WAIT
        state = self.state()
        while not settled(state) and time.monotonic() < give_up:
            time.sleep(REPORT_POLL_S)
            state = self.state()
        return state

    def state(self):
        state = self.driver.execute_script(STATE)
        state["changeShown"] = (not state["changeHidden"]
                                and self.driver.find_element(By.ID, "change").is_displayed())
        return state

    def press_change(self):
        self.driver.find_element(By.ID, "change").click()

    def play_days(self):
        """The labels of "When will you play?", by days from now; none while it is hidden."""
        if not self.driver.find_element(By.ID, "play-day-field").is_displayed():
            return []
        # The select lies unseen over the day it shows, so its options' text is not "visible"
        # text to the driver: their labels are read from the page.
        return self.driver.execute_script(
            "return Array.from(document.getElementById('play-day').options, o => o.text)")

    def choose_play_day(self, days):
        Select(self.driver.find_element(By.ID, "play-day")).select_by_value(str(days))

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
    text = (getattr(error, "msg", None) or str(error)).strip()
    first = text.splitlines()[0] if text else "no message"
    results.check(False, case, f"ran to the end ({type(error).__name__}: {first})")


def expected_label(value, day=""):
    """The button's label, which says the day as the console's question does."""
    return f"Change the value to {value} (party slot 1){day}"


def check_report(results, case, state, lines, asked, forecast, instead=None, day=""):
    """#report, #change, #no-change and #forecast as the console's run says they must be."""
    results.equal(case, "#report lines", lines, state["report"])
    if results.equal(case, "#change shown exactly when the console asks",
                      asked is not None, state["changeShown"]) and asked is not None:
        results.equal(case, "#change label", expected_label(asked, day), state["changeText"])
        results.check(not state["changeDisabled"], case, "#change can be pressed")
    results.equal(case, "#no-change: what the console says instead of asking", instead,
                  state["noChange"])
    results.equal(case, "#forecast lines", forecast, state["forecast"])


def check_like_console(results, case, page, console, save, name, option):
    no = console.no_run(save, name, option)
    forecast = console.forecast(save, name, option)
    check_report(results, case, page.state(), no.lines, no.asked, forecast, no.instead, no.day)
    return no


# How the days field and the forecast's live region stand.
DAYS_FIELD = """
const days = document.getElementById('forecast-days');
return {invalid: days.getAttribute('aria-invalid'),
        busy: document.getElementById('forecast').getAttribute('aria-busy')};
"""

# Counts the changes to the forecast's lines from now on, in window.__forecastChanges.
COUNT_FORECAST_CHANGES = """
window.__forecastChanges = 0;
new MutationObserver(() => { window.__forecastChanges += 1; })
  .observe(document.getElementById('forecast'), {childList: true, subtree: true,
                                                  characterData: true});
"""


def check_forecast_days(results, case, page, console, save, name, option):
    """Days typed into #forecast-days, the field marked invalid when the core refuses them and
    the live region busy until they are given (the field left); then back to the first 365,
    and the same days again change no line, so that the live region says nothing again."""
    for days in FORECAST_DAYS_TYPED:
        page.type_days(days)
        typed = f"{case}, {days} days typed"
        expected = console.forecast(save, name, option, days)
        results.equal(typed, "#forecast lines", expected,
                      page.settled_state(lambda state: state["forecast"] == expected)["forecast"])
        refused = days in ("0", "65536")
        results.equal(typed, "the days field's aria-invalid, and the forecast busy while typed",
                      {"invalid": "true" if refused else None, "busy": "true"},
                      page.driver.execute_script(DAYS_FIELD))
        page.driver.execute_script("document.getElementById('forecast-days').blur()")
        results.equal(typed, "the forecast no longer busy once the field is left", None,
                      page.driver.execute_script(DAYS_FIELD)["busy"])
    page.type_days("365")
    page.driver.execute_script(COUNT_FORECAST_CHANGES)
    page.driver.execute_script("document.getElementById('forecast-days')"
                               ".dispatchEvent(new Event('input'))")
    results.equal(f"{case}, the same days again", "changes to the forecast's lines", 0,
                  page.driver.execute_script("return window.__forecastChanges"))


def check_change(results, case, page, console, save, name, option):
    """Presses #change: the console's copy is downloaded, the yes-run's lines are shown."""
    yes = console.yes_run(save, name, option)
    if not results.equal(case, "the console's yes-run writes one copy", 1, len(yes.copies)):
        return
    [(copy_name, copy_bytes)] = yes.copies.items()
    before = sha256(save)
    page.clear_downloads()
    page.press_change()
    state = page.settled_state(lambda state: state["report"] == yes.lines)
    results.equal(case, "#report after pressing #change", yes.lines, state["report"])
    results.check(state["changeDisabled"], case, "#change is disabled once pressed")
    results.equal(case, "focus after pressing #change: the steps after the copy", "next-step",
                  page.driver.execute_script("return document.activeElement.id"))
    results.equal(case, "#change says what was done", f"Made the copy with the value {yes.asked}"
                  f" (party slot 1){yes.day}", state["changeText"])
    files = page.downloaded(copy_name)
    if results.equal(case, "downloaded files", [copy_name], sorted(files)):
        got = files[copy_name]
        results.check(got == copy_bytes, case, "downloaded copy is the console's copy, byte for byte",
                      f"{len(copy_bytes)} bytes, sha256 {hashlib.sha256(copy_bytes).hexdigest()}",
                      f"{len(got)} bytes, sha256 {hashlib.sha256(got).hexdigest()}")
    results.equal(case, "the chosen file is unchanged", before, sha256(save))
    page.clear_downloads()
