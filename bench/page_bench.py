#!/usr/bin/python3
"""Measures the page: its size, and how soon its report is shown after a save is chosen.

    bench/page_bench.py PAGE SAVE [--runs N] [--throttle RATE] [--doc MARKDOWN]
                        [--chromium PATH] [--chromedriver PATH]

Prints the size of PAGE in bytes and KiB, then opens it from disk in headless
Chromium, chooses SAVE N times (20 if not given) and prints the median and the
largest of the page's own timing (window.quorvelTiming: milliseconds from the
file being chosen to the report being in the page). With --throttle RATE, Chromium
runs the page's CPU RATE times slower (as a phone-class CPU would), RATE 1 or more.
Last it prints the machine's load while it measured.

With --doc MARKDOWN, it measures the page both at full speed and throttled (x4
unless --throttle says otherwise), and writes the command and what it printed
into MARKDOWN, between the lines DOC_START and DOC_END, so that the figures a
document quotes are measured, not typed.

The goals are printed beside the numbers; missing one is no failure. The exit
status is 1 only if the page does not load or does not report, or MARKDOWN has
no place for the figures.
"""

import argparse
import os
import pathlib
import shutil
import statistics
import sys
import tempfile

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "browser"))
from headless import start_browser  # noqa: E402

SIZE_GOAL_KIB = 100
REPORT_GOAL_MS = 20
DOC_THROTTLE = 4
DOC_START = "<!-- Written by bench/page_bench.py --doc: measured, not typed. -->"
DOC_END = "<!-- End of what bench/page_bench.py wrote. -->"


def timings(driver, page, save, runs, throttle):
    """The page's timing of each of `runs` choices of `save`, the CPU slowed `throttle` times."""
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": throttle})
    driver.get(pathlib.Path(page).resolve().as_uri())
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return document.body.dataset.ready === '1'"))
    chooser = driver.find_element(By.ID, "save-file")
    found = []
    for _ in range(runs):
        # The page stamps each report with its time; a new stamp is the new report.
        driver.execute_script("document.getElementById('report').removeAttribute('data-ms')")
        chooser.send_keys(str(save))
        WebDriverWait(driver, 15).until(lambda d: d.execute_script(
            "return document.getElementById('report').hasAttribute('data-ms')"))
        found.append(float(driver.execute_script("return window.quorvelTiming")))
    return found


def report_line(save_size, throttle, found):
    slowed = f", CPU throttled x{throttle:g}" if throttle != 1 else ""
    return (f"report after choosing a {save_size}-byte save{slowed}: median"
            f" {statistics.median(found):.1f} ms, max {max(found):.1f} ms over {len(found)} runs"
            f" (goal <= {REPORT_GOAL_MS} ms)")


def write_doc(doc, command, lines):
    """Puts `command` and the `lines` it printed, as a console block, between DOC_START and
    DOC_END in `doc`; False if `doc` has no such place."""
    text = doc.read_text(encoding="utf-8")
    start, end = text.find(DOC_START), text.find(DOC_END)
    if start < 0 or end < start:
        return False
    block = "\n".join([DOC_START, "```", f"$ {command}"] + lines + ["```", ""])
    doc.write_text(text[:start] + block + text[end:], encoding="utf-8")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("save", type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--throttle", type=float, default=None)
    parser.add_argument("--doc", type=pathlib.Path)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver",
                        default=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    if args.throttle is not None and args.throttle < 1:
        parser.error("--throttle must be at least 1")
    for path in [pathlib.Path(args.page), args.save] + ([args.doc] if args.doc else []):
        if not path.is_file():
            parser.error(f"no file {path}")
    if args.doc:
        throttles = [1, args.throttle or DOC_THROTTLE]
    else:
        throttles = [args.throttle or 1]

    size = os.path.getsize(args.page)
    printed = [f"page: {args.page}, {size} bytes ({size / 1024:.1f} KiB;"
               f" goal <= {SIZE_GOAL_KIB} KiB)"]
    print(printed[-1], flush=True)

    save_size = args.save.stat().st_size
    profile = tempfile.mkdtemp(prefix="quorvel-page-bench-")
    driver = None
    try:
        driver = start_browser(args.chromium, args.chromedriver, profile)
        for throttle in throttles:
            found = timings(driver, args.page, args.save.resolve(), args.runs, throttle)
            printed.append(report_line(save_size, throttle, found))
            print(printed[-1], flush=True)
    except (WebDriverException, OSError, ValueError, TypeError) as error:
        print(f"page_bench: the page did not load or report: {type(error).__name__}: {error}",
              file=sys.stderr)
        return 1
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

    load = os.getloadavg()[0]
    printed.append(f"load while measuring: {load:.1f} on {os.cpu_count()} cores")
    print(printed[-1])
    if args.doc:
        command = " ".join(["/usr/bin/python3", "bench/page_bench.py"] + sys.argv[1:])
        if not write_doc(args.doc, command, printed):
            print(f"page_bench: {args.doc} has no lines {DOC_START!r} ... {DOC_END!r}",
                  file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
