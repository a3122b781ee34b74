#!/usr/bin/python3
"""Browser tests of the page (build-web/quorvel.html) against the console tool.

    tests/browser/page_test.py PAGE QUORVEL FIXTURE_WRITER [--engine chromium|webkit]
                               [--axe AXE_MIN_JS] [--screenshot PNG]
                               [--languages LANGUAGES_PAGE]
                               [--chromium PATH] [--chromedriver PATH]
                               [--minibrowser PATH] [--webkitdriver PATH]

PAGE is the built page, QUORVEL the console tool, FIXTURE_WRITER the program
that writes the fixture saves (tests/quorvel_fixture_saves in a native build).
Every text the page must show is taken from a run of the console tool on the
same bytes under the same name. The page is opened from disk in headless
Chromium, or in WebKitGTK's MiniBrowser (--engine webkit, under xvfb-run -a);
one browser serves the whole run (WebKit starts a second, in dark mode, for
the audit), unless it is lost: then a new one runs that suite again, and the
line "again: ..." says so. A browser command unanswered for 30 s is said
("waiting: ..."); one unanswered for 120 s, or a suite past 300 s, ends the
browser and fails the suite, saying where it was. With --axe, axe-core audits
the page's states against WCAG 2.1 A and AA, in light and dark, at 390 and
1280 px. With --languages, the page built with the tests' catalogues
(-DQUORVEL_CATALOGUES=tests/catalogues) is checked in each of their
languages; the rest runs on PAGE in an English browser. Prints one line
per failure and then "N passed, M failed" (N and M
count checks); the exit status is 1 if any check failed.

This file runs the suites; page_driver.py holds the browser session, the
results and the checks they share, and each suite_*.py one subject: the saves
against the console (suite_saves), files the page cannot take and other ways
in (suite_input), the names it shows (suite_names), what it trusts and sends
(suite_safety), its views (suite_views), accessibility (suite_accessibility),
the page file itself (suite_page_file) and its languages (suite_languages).
"""

import argparse
import contextlib
import io
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_transcript import Console  # noqa: E402
from headless import MINIBROWSER, start_browser, start_webkit  # noqa: E402
from page_driver import NoAnswer, Page, Results, Watch, broke  # noqa: E402
from suite_accessibility import accessibility  # noqa: E402
from suite_input import bad_input_cases, other_ways_in, several_files  # noqa: E402
from suite_languages import german_report, languages  # noqa: E402
from suite_names import after_the_copy, copy_not_taken, names_shown  # noqa: E402
from suite_page_file import self_contained  # noqa: E402
from suite_safety import injected_markup, no_script, privacy  # noqa: E402
from suite_saves import fixture_cases, now_transcripts, real_saves, summer_jump  # noqa: E402
from suite_views import (core_trapped, fresh_page, module_decoding, module_late,  # noqa: E402
                         module_not_started, phone_view, slow_read)


class Runner:
    """Runs each suite on the page and takes in its results. A browser lost during a suite (its
    page process crashed: the session answers nothing more) is replaced and the suite runs
    again, once, in the new one; the line "again: SUITE: ..." says so, and what the
    first run found is shown, set aside. A suite that loses its browser a second time fails.
    A browser that stops answering (page_driver.NO_ANSWER_S without an answer), or a suite
    that runs past page_driver.SUITE_S, is ended, and the suite fails at once, saying where it
    was; the suites after it run in a new browser."""

    def __init__(self, results, page):
        self.results = results
        self.page = page

    def __call__(self, suite, *args):
        found, trace = self.attempt(suite, args)
        if found is None:
            self.results.merge(trace)
            self.page.renew(unanswering=True)
            return
        if not self.page.alive():
            print(f"again: {suite.__name__}: the browser stopped answering during it; the "
                  "suite ran again in a new browser", flush=True)
            for reason in found.failures:
                print("  set aside: " + reason.replace("\n", "\n  "), flush=True)
            self.page.renew()
            found, trace = self.attempt(suite, args)
            if found is None:
                self.results.merge(trace)
                self.page.renew(unanswering=True)
                return
            if not self.page.alive():
                found.check(False, suite.__name__, "the browser stopped answering during it "
                            "again, in the new browser")
                self.page.renew()  # the suites after this one need a browser
        if trace:
            print(trace, end="", flush=True)
        self.results.merge(found)

    def attempt(self, suite, args):
        """One run of the suite: its results, and the trace of what it raised, if it did; or,
        when it stopped answering, None and its results, which end with why."""
        found = Results(echo=False)
        self.page.watch.begin(suite.__name__, self.page.driver)
        try:
            suite(found, self.page, *args)
        except NoAnswer as error:
            found.check(False, suite.__name__, f"stopped answering: {error}")
            return None, found
        except Exception as error:  # noqa: BLE001 - one failure, with its trace
            broke(found, suite.__name__, error)
            return found, traceback.format_exc()
        finally:
            self.page.watch.end()
        return found, None


def stops_answering(results, page):
    """A suite whose browser stops answering: its driver is stopped (as a hung browser leaves
    it) before the page is loaded."""
    os.kill(page.driver.service.process.pid, signal.SIGSTOP)
    page.load()


def answers(results, page):
    page.load()
    results.check(True, "answers", "the page loaded")


def silent_browser(results, start, engine, page_path, downloads):
    """The runner's own limits, a few seconds here (the suites' are minutes): a suite whose
    browser stops answering is said to wait, then fails, saying where it was, with no second
    run; the suite after it runs in a new browser."""
    case = "a suite whose browser stops answering"
    watch = Watch(waiting_said_s=1, no_answer_s=4, suite_s=60)
    page = Page(start, engine, page_path, downloads, watch)
    found = Results(echo=False)
    said = io.StringIO()
    began = time.monotonic()
    try:
        with contextlib.redirect_stdout(said):
            run = Runner(found, page)
            run(stops_answering)
            ended = time.monotonic() - began
            run(answers)
    finally:
        page.quit()
    lines = said.getvalue().splitlines()
    results.check(any(line.startswith("waiting: stops_answering: no answer from the browser to ")
                      and " for 1 s, at page_test.py:" in line and "in stops_answering "
                      "(page_driver.py:" in line for line in lines), case,
                  "it is said to wait, and where", "a waiting: line", lines)
    results.check(not any(line.startswith("again:") for line in lines), case,
                  "it is not run again", None, lines)
    results.check(len(found.failures) == 1 and found.failures[0].startswith(
        "FAIL stops_answering: stopped answering: the browser did not answer ")
        and " for 4 s, at page_test.py:" in found.failures[0]
        and " in stops_answering (page_driver.py:" in found.failures[0]
        and " in load); it was ended" in found.failures[0], case,
        "it fails, saying where it was", "one failure of stops_answering", found.failures)
    results.check(ended < 30, case, "it fails within its limit", "less than 30 s",
                  f"{ended:.1f} s")
    results.equal(case, "the suite after it passes, in a new browser", 1, found.passed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("quorvel")
    parser.add_argument("fixture_writer")
    parser.add_argument("--engine", choices=["chromium", "webkit"], default="chromium")
    parser.add_argument("--axe", type=pathlib.Path,
                        help="axe-core's axe.min.js: audit the page's accessibility with it")
    parser.add_argument("--screenshot", type=pathlib.Path)
    parser.add_argument("--languages", type=pathlib.Path,
                        help="the page built with the tests' catalogues: check its languages")
    parser.add_argument("--minibrowser", default=MINIBROWSER)
    parser.add_argument("--webkitdriver",
                        default=shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver",
                        default=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    args = parser.parse_args()
    axe_source = args.axe.read_text(encoding="utf-8") if args.axe else None
    # The console and the browsers read the files' times on UTC, as the real saves' transcripts
    # were made.
    os.environ["TZ"] = "UTC"
    # And in English, as the page's checks but those of its languages expect.
    os.environ["LANGUAGE"] = "en_US"

    results = Results()
    started = time.monotonic()
    work = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-page-test-"))
    page = None
    try:
        self_contained(results, args.page)

        fixture_dir = work / "fixtures"
        subprocess.run([args.fixture_writer, str(fixture_dir)], check=True, timeout=60)
        real = real_saves(work)
        fixtures = sorted(fixture_dir.glob("*.sav")) + real
        good = fixture_dir / "em.sav"
        if not good.is_file():
            raise RuntimeError(f"{args.fixture_writer} wrote no {good.name}")
        console = Console(os.path.abspath(args.quorvel), str(work))

        downloads = work / "downloads"
        downloads.mkdir()
        if args.engine == "chromium":
            def start(profile="profile"):
                return start_browser(args.chromium, args.chromedriver, work / profile,
                                     downloads, logs=True)
        else:
            def start(profile=None):
                return start_webkit(args.minibrowser, args.webkitdriver)
        page = Page(start, args.engine, args.page, downloads)
        browser = page.driver.capabilities
        print(f"{browser.get('browserName')} {browser.get('browserVersion')}", flush=True)

        run = Runner(results, page)
        run(fresh_page)
        silent_browser(results, lambda: start("profile-silent"), args.engine, args.page,
                       downloads)
        run(module_decoding, console, good)
        run(module_not_started)
        run(module_late, console, good)
        run(fixture_cases, console, fixtures)
        run(now_transcripts, real)
        run(summer_jump, args.engine, fixture_dir, work)
        run(bad_input_cases, console, work, good)
        run(other_ways_in, console, work, good)
        run(several_files, console, work, good)
        run(names_shown, console, work, good)
        run(after_the_copy, console, good, work)
        run(copy_not_taken, console, good)
        run(injected_markup, console, good)
        run(no_script, work, axe_source)
        run(phone_view, console, good, work, args.screenshot)
        run(slow_read, console, good)
        run(core_trapped, console, good)
        if axe_source and args.engine == "chromium":
            run(accessibility, good, axe_source, ["light", "dark"])
        elif axe_source:
            run(accessibility, good, axe_source, ["light"])
        run(german_report, console, good, args.engine)
        if args.languages:
            run(languages, args.languages, args.engine)
        run(privacy)
        if axe_source and args.engine == "webkit":
            # WebKitGTK takes its colour scheme at start: a second browser, in dark mode.
            page.quit()
            page = Page(lambda: start_webkit(args.minibrowser, args.webkitdriver, dark=True),
                        args.engine, args.page, downloads)
            run = Runner(results, page)
            run(accessibility, good, axe_source, ["dark"])
            run(privacy)
    except Exception as error:  # the suite itself broke: one failure, with its trace
        traceback.print_exc()
        results.check(False, "suite", f"ran to the end ({type(error).__name__}: {error})")
    finally:
        if page is not None:
            page.quit()
        shutil.rmtree(work, ignore_errors=True)

    print(f"({time.monotonic() - started:.1f} s)")
    print(f"{results.passed} passed, {len(results.failures)} failed")
    return 1 if results.failures else 0


if __name__ == "__main__":
    sys.exit(main())
