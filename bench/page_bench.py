#!/usr/bin/python3
"""Measures the page as a player meets it: its size, how soon it is ready, and how soon its first
report is painted after a save is chosen, beside a trivial page measured in the same run.

    bench/page_bench.py PAGE SAVE [--runs N] [--doc MARKDOWN]
                        [--chromium PATH] [--chromedriver PATH]

Prints the size of PAGE in bytes and KiB. Then it opens PAGE, and a trivial page (one file
control that reads the file's bytes and paints one line), from disk in headless Chromium, N times
each (9 if not given, at least 9), turn about, in four ways: cold (each time in a new tab) and
warm (the same tab, reloaded), at full speed and with the CPU slowed four times (Chromium's CPU
throttling, as on a phone-class CPU). For each way it prints the median and the largest of:

  ready    from the start of the navigation to the page taking a file (the page sets
           data-ready on its body);
  shown    from the start of the navigation to the page's first contentful paint;
  painted  from the file chosen (the change event, half a second after the page is ready, as
           soon as a hand could) to the first frame after the report is in the page (the
           report's data-ms attribute set), that is, the report painted;
  whole    the same, to the first frame after the rest is in the page too (the day to play on
           and the forecast, which the page adds a frame after the report: data-whole), the
           quorvel page only;
  report   the page's own timing of its report (window.quorvelTiming: from the choice to the
           report in the page), the quorvel page only.

The goals (ready within 150 ms cold at x4; painted within 1.5 times the trivial page's) are
printed beside the numbers; missing one is no failure. The machine is shared and loaded: the
trivial page is measured in the same run so that the two are compared under the same load, and
the medians are what to read. Last it prints the machine's load while it measured.

With --doc MARKDOWN it writes the command and what it printed into MARKDOWN, between the lines
DOC_START and DOC_END, so that the figures a document quotes are measured, not typed.

The exit status is 1 only if a page does not load or does not report, or MARKDOWN has no place
for the figures.
"""

import argparse
import os
import pathlib
import shutil
import statistics
import sys
import tempfile
import time

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "browser"))
from headless import start_browser  # noqa: E402

SIZE_GOAL_KIB = 180
READY_GOAL_MS = 150          # cold, at x4
PAINTED_GOAL_RATIO = 1.5     # against the trivial page, cold at x4
LEAST_RUNS = 9
THROTTLES = [1, 4]
GOAL_THROTTLE = 4
WAIT = 30                    # seconds for a page to be ready or to report
CHOOSE_AFTER_S = 0.5         # a file is chosen this long after the page is ready, as by a hand
DOC_START = "<!-- Written by bench/page_bench.py --doc: measured, not typed. -->"
DOC_END = "<!-- End of what bench/page_bench.py wrote. -->"

# The trivial page: one file control; the file's bytes read and one line painted.
TRIVIAL_PAGE = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Trivial page</title></head>
<body><input type="file" id="save-file"><p id="report"></p>
<script>
var input = document.getElementById('save-file');
input.addEventListener('change', function () {
  var file = input.files[0];
  file.arrayBuffer().then(function (buffer) {
    var report = document.getElementById('report');
    report.textContent = file.name + ': ' + buffer.byteLength + ' bytes';
    report.dataset.ms = '1';
  });
});
document.body.dataset.ready = '1';
</script></body></html>
"""

# Put in each document before its own scripts: when the page is ready, when a file is chosen,
# and the first frame after the report is in the page. Both pages are measured by the same
# script.
MEASURE = """
window.__bench = {};
document.addEventListener('change', function (event) {
  window.__bench.chosen = performance.now();
}, true);
new MutationObserver(function (records) {
  records.forEach(function (record) {
    var bench = window.__bench;
    if (record.attributeName === 'data-ready' && bench.ready === undefined) {
      bench.ready = performance.now();
    }
    if (record.attributeName === 'data-ms' && record.target.hasAttribute('data-ms') &&
        bench.chosen !== undefined && bench.reported === undefined) {
      bench.reported = performance.now();
      afterFrame(function () { bench.painted = performance.now(); });
    }
    if (record.attributeName === 'data-whole' && record.target.hasAttribute('data-whole') &&
        bench.chosen !== undefined && bench.whole === undefined) {
      afterFrame(function () { bench.whole = performance.now(); });
    }
  });
}).observe(document, {attributes: true, subtree: true,
                      attributeFilter: ['data-ready', 'data-ms', 'data-whole']});
// The frame with what changed is drawn after this callback; a message posted from the next
// animation frame arrives once it is.
function afterFrame(then) {
  requestAnimationFrame(function () {
    var channel = new MessageChannel();
    channel.port1.onmessage = then;
    channel.port2.postMessage(0);
  });
}
"""


def until(driver, script, what):
    return WebDriverWait(driver, WAIT).until(lambda d: d.execute_script(script), what)


def measure_once(driver, uri, save, whole):
    """Opens `uri` in the current tab (already throttled and measuring), chooses `save`, and
    returns {ready, painted, whole (when `whole`: the page marks it), report, shown} in
    milliseconds."""
    driver.get(uri)
    ready = until(driver, "return window.__bench && window.__bench.ready", f"{uri} not ready")
    time.sleep(CHOOSE_AFTER_S)
    driver.find_element(By.ID, "save-file").send_keys(str(save))
    until(driver, "return window.__bench.painted !== undefined", f"{uri} did not report")
    if whole:
        until(driver, "return window.__bench.whole !== undefined", f"{uri} was not whole")
    bench = driver.execute_script("return window.__bench")
    report = driver.execute_script("return window.quorvelTiming")
    shown = driver.execute_script(
        "var p = performance.getEntriesByName('first-contentful-paint')[0];"
        "return p ? p.startTime : null")
    return {"ready": ready, "painted": bench["painted"] - bench["chosen"],
            "whole": bench["whole"] - bench["chosen"] if whole else None,
            "report": float(report) if report is not None else None, "shown": shown}


def prepare_tab(driver, throttle):
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": throttle})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MEASURE})


def measure(driver, pages, save, runs, throttle, cold):
    """Each of `pages` (name -> uri) measured `runs` times, turn about: in a new tab each time
    when `cold`, else reloaded in one tab after a first load that is not counted."""
    found = {name: [] for name in pages}
    home = driver.current_window_handle
    warm_tabs = {}
    if not cold:
        for name, uri in pages.items():
            driver.switch_to.new_window("tab")
            prepare_tab(driver, throttle)
            measure_once(driver, uri, save, name == "quorvel")
            warm_tabs[name] = driver.current_window_handle
    for _ in range(runs):
        for name, uri in pages.items():
            if cold:
                driver.switch_to.new_window("tab")
                prepare_tab(driver, throttle)
            else:
                driver.switch_to.window(warm_tabs[name])
            found[name].append(measure_once(driver, uri, save, name == "quorvel"))
            if cold:
                driver.close()
                driver.switch_to.window(home)
    for handle in warm_tabs.values():
        driver.switch_to.window(handle)
        driver.close()
    driver.switch_to.window(home)
    return found


def spread(values):
    return f"median {statistics.median(values):.1f} ms, max {max(values):.1f} ms"


def lines_of(way, found, with_goals):
    quorvel, trivial = found["quorvel"], found["trivial"]
    ready = [run["ready"] for run in quorvel]
    trivial_ready = [run["ready"] for run in trivial]
    painted = [run["painted"] for run in quorvel]
    trivial_painted = [run["painted"] for run in trivial]
    ratio = statistics.median(painted) / statistics.median(trivial_painted)
    ready_goal = f" (goal <= {READY_GOAL_MS} ms)" if with_goals else ""
    ratio_goal = f" (goal <= {PAINTED_GOAL_RATIO:g})" if with_goals else ""
    return [
        f"{way}, {len(ready)} runs each:",
        f"  ready:   page {spread(ready)}{ready_goal}; trivial page {spread(trivial_ready)}",
        f"  shown:   page {spread([run['shown'] for run in quorvel])};"
        f" trivial page {spread([run['shown'] for run in trivial])}",
        f"  painted: page {spread(painted)}; trivial page {spread(trivial_painted)};"
        f" {ratio:.2f} times the trivial page's{ratio_goal}",
        f"  whole:   page {spread([run['whole'] for run in quorvel])}",
        f"  report:  page {spread([run['report'] for run in quorvel])}",
    ]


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
    parser.add_argument("--runs", type=int, default=LEAST_RUNS)
    parser.add_argument("--doc", type=pathlib.Path)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver",
                        default=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    args = parser.parse_args()
    if args.runs < LEAST_RUNS:
        parser.error(f"--runs must be at least {LEAST_RUNS}")
    for path in [pathlib.Path(args.page), args.save] + ([args.doc] if args.doc else []):
        if not path.is_file():
            parser.error(f"no file {path}")

    size = os.path.getsize(args.page)
    printed = [f"page: {args.page}, {size} bytes ({size / 1024:.1f} KiB;"
               f" goal <= {SIZE_GOAL_KIB} KiB)",
               f"save: {args.save.name}, {args.save.stat().st_size} bytes"]
    for line in printed:
        print(line, flush=True)

    work = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-page-bench-"))
    trivial = work / "trivial.html"
    trivial.write_text(TRIVIAL_PAGE, encoding="utf-8")
    pages = {"quorvel": pathlib.Path(args.page).resolve().as_uri(), "trivial": trivial.as_uri()}
    driver = None
    try:
        driver = start_browser(args.chromium, args.chromedriver, work / "profile")
        for throttle in THROTTLES:
            for cold in [True, False]:
                way = (f"{'cold (a new tab)' if cold else 'warm (the tab reloaded)'}, "
                       f"{f'CPU x{throttle}' if throttle != 1 else 'full speed'}")
                found = measure(driver, pages, args.save.resolve(), args.runs, throttle, cold)
                for line in lines_of(way, found, cold and throttle == GOAL_THROTTLE):
                    printed.append(line)
                    print(line, flush=True)
    except (WebDriverException, OSError, ValueError, TypeError, KeyError) as error:
        print(f"page_bench: a page did not load or report: {type(error).__name__}: {error}",
              file=sys.stderr)
        return 1
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(work, ignore_errors=True)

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
