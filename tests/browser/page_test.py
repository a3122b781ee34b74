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

This file runs the suites; page_driver.py holds the browser session, the
results and the checks they share, and each suite_*.py one subject: the saves
against the console (suite_saves), files the page cannot take and other ways
in (suite_input), the names it shows (suite_names), what it trusts and sends
(suite_safety), its views (suite_views), accessibility (suite_accessibility)
and the page file itself (suite_page_file).
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_transcript import Console  # noqa: E402
from headless import MINIBROWSER, start_browser, start_webkit  # noqa: E402
from page_driver import Page, Results  # noqa: E402
from suite_accessibility import accessibility  # noqa: E402
from suite_input import bad_input_cases, other_ways_in, several_files  # noqa: E402
from suite_names import after_the_copy, copy_not_taken, names_shown  # noqa: E402
from suite_page_file import self_contained  # noqa: E402
from suite_safety import injected_markup, no_script, privacy  # noqa: E402
from suite_saves import dated_transcripts, fixture_cases, real_saves  # noqa: E402
from suite_views import (fresh_page, module_decoding, module_late, module_not_started,  # noqa: E402
                         phone_view, slow_read)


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
    # The console and the browsers read the files' times on UTC, as the real saves' transcripts
    # were made.
    os.environ["TZ"] = "UTC"

    results = Results()
    started = time.monotonic()
    work = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-page-test-"))
    driver = None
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
            driver = start_browser(args.chromium, args.chromedriver, work / "profile", downloads,
                                   logs=True)
        else:
            driver = start_webkit(args.minibrowser, args.webkitdriver)
        browser = driver.capabilities
        print(f"{browser.get('browserName')} {browser.get('browserVersion')}", flush=True)
        page = Page(driver, args.engine, args.page, downloads)

        fresh_page(results, page)
        module_decoding(results, page, console, good)
        module_not_started(results, page)
        module_late(results, page, console, good)
        fixture_cases(results, page, console, fixtures)
        dated_transcripts(results, page, real)
        bad_input_cases(results, page, console, work, good)
        other_ways_in(results, page, console, work, good)
        several_files(results, page, console, work, good)
        names_shown(results, page, console, work, good)
        after_the_copy(results, page, console, good, work)
        copy_not_taken(results, page, console, good)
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
