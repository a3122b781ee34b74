"""Suite: the page's states and views: fresh, on a phone's screen and with large text, and while a
slow file is read."""

import calendar
import os
import shutil

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from page_driver import WAIT, broke, check_change, check_like_console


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
    results.check(page.driver.execute_script(
        "return document.querySelector('main').offsetParent !== null"), "fresh page",
        "the page is shown once ready")
    # Above the file control: what to do before choosing the save; under it, what is read.
    said = page.driver.execute_script("""
      const shown = id => { const e = document.getElementById(id);
                            return e.offsetParent !== null ? e.textContent : null; };
      const above = document.getElementById('first').compareDocumentPosition(
        document.getElementById('choose')) & Node.DOCUMENT_POSITION_FOLLOWING;
      return {first: shown('first'), hint: shown('hint'), above: above !== 0};""")
    first = " ".join((said["first"] or "").split())
    results.check(said["above"] and first.startswith(
        "Save in the game, close the game and the emulator, then choose the save"),
        "fresh page", "the line before choosing, above the file control", None, said)
    results.check(".sav or .srm" in (said["hint"] or ""), "fresh page",
                  "the hint names both extensions the page reads", None, said["hint"])
    # Once ready, the page warms up on a blank save and lays a report out unseen: after that,
    # nothing of it is left in the page, no id is there twice, and nothing is reported.
    left = page.driver.execute_async_script("""
      const done = arguments[arguments.length - 1];
      setTimeout(() => {
        const ids = Array.from(document.querySelectorAll('[id]'), e => e.id);
        done({left: document.querySelectorAll('.rehearsal, [aria-hidden=true] p').length,
              twice: ids.filter((id, at) => ids.indexOf(id) !== at),
              report: document.getElementById('report').childNodes.length,
              forecast: document.getElementById('forecast').childNodes.length,
              fileName: document.getElementById('file-name').childNodes.length,
              fieldHidden: document.getElementById('forecast-field').hidden,
              dayHidden: document.getElementById('play-day-field').hidden,
              dayChoices: document.getElementById('play-day').length,
              changeHidden: document.getElementById('change').hidden});
      }, 100);""")
    results.equal("fresh page", "after the warm-up: nothing left of it, nothing reported",
                  {"left": 0, "twice": [], "report": 0, "forecast": 0, "fileName": 0,
                   "fieldHidden": True, "dayHidden": True, "dayChoices": 0,
                   "changeHidden": True}, left)
    live = page.driver.execute_script("""
      return Array.from(document.querySelectorAll('[aria-live]'), e => [
        e.id || e.querySelector('[id]').id, e.closest('[hidden]') === null]);""")
    results.equal("fresh page", "live regions of the report and the forecast, none hidden",
                  [["file-name", True], ["forecast", True]], live)


# The page's width. A phone's browser widens its viewport to fit a page that is too wide, so the
# page is measured against the width the view was given.
SIDEWAYS = "return document.documentElement.scrollWidth"


# The game choices whose name does not fit in its line or in the page's width.
CHOICES_CUT = """
return Array.from(document.querySelectorAll('#game label'))
  .filter(l => l.scrollWidth > l.clientWidth + 1 || l.getBoundingClientRect().right > arguments[0])
  .map(l => l.textContent.trim());
"""

# Where the focus is, and whether the steps after the copy begin within the screen: scrolled to,
# their top may stand a fraction of a pixel above it, where the page's layout falls between the
# device's pixels.
STEPS_IN_VIEW = """
const top = document.getElementById('next-step').getBoundingClientRect().top;
return {focused: document.activeElement.id, inView: top > -1 && top < innerHeight};
"""


# The fixture saves' last daily update came at 20:00:00 on 2023-07-06 by the cartridge's clock: a
# file written 90 seconds later (by this computer's clock, on UTC while the suites run) dates the
# game's days, and "When will you play?" names each by its date, its longest labels.
DATED_FILE_TIME = calendar.timegm((2023, 7, 6, 20, 1, 30))


def dated_copy(good, work):
    """A copy of the save `good` whose file's time dates its days."""
    dated = work / "dated" / good.name
    dated.parent.mkdir(exist_ok=True)
    shutil.copyfile(good, dated)
    os.utime(dated, (DATED_FILE_TIME, DATED_FILE_TIME))
    return dated


# Where the report's last line, "When will you play?" and the button stand against the screen.
REPORT_END_IN_VIEW = """
const within = e => { const r = e.getBoundingClientRect();
                      return r.top >= -1 && r.bottom <= innerHeight + 1; };
const lines = document.getElementById('report').children;
return {lastLine: within(lines[lines.length - 1]),
        dayChoice: within(document.getElementById('play-day-field')),
        button: within(document.getElementById('change'))};
"""

# How "When will you play?" shows each day it offers, closed, as chosen in turn: the day whole
# (in the box the select lies over, its text as the option's, nothing cut or outside the page),
# and the select over all of that box, so that a press on the day opens the choice.
DAY_CHOICE_SHOWN = """
const select = document.getElementById('play-day');
const shown = document.getElementById('play-day-shown');
const cut = [];
for (const option of Array.from(select.options)) {
  select.value = option.value;
  select.dispatchEvent(new Event('change'));
  const box = shown.getBoundingClientRect(), over = select.getBoundingClientRect();
  const problems = [];
  if (shown.textContent !== option.text) problems.push('shows ' + JSON.stringify(shown.textContent));
  if (shown.scrollWidth > shown.clientWidth + 1 || shown.scrollHeight > shown.clientHeight + 1)
    problems.push('cut');
  if (box.left < -1 || box.right > arguments[0] + 1) problems.push('outside the page');
  if (Math.abs(box.left - over.left) > 1 || Math.abs(box.right - over.right) > 1
      || Math.abs(box.top - over.top) > 1 || Math.abs(box.bottom - over.bottom) > 1)
    problems.push('the select not over it');
  const middle = document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  if (box.top >= 0 && box.bottom <= innerHeight && middle !== select)
    problems.push('a press on it goes to ' + (middle ? middle.id || middle.tagName : null));
  if (problems.length) cut.push(option.text + ': ' + problems.join(', '));
}
select.value = '0';
select.dispatchEvent(new Event('change'));
return cut;
"""


def check_day_choice(results, case, page, width):
    """Every day "When will you play?" offers, readable whole as chosen before the press; and the
    last, chosen as a person chooses it, shown."""
    days = page.play_days()
    if not results.check(len(days) > 1, case, "days to play on offered", "more than one", days):
        return
    results.equal(case, f"each day offered shown whole once chosen, at {width} px", [],
                  page.driver.execute_script(DAY_CHOICE_SHOWN, width))
    page.choose_play_day(len(days) - 1)
    results.equal(case, "the last day, once chosen, shown", days[-1], page.driver.execute_script(
        "return document.getElementById('play-day-shown').textContent"))
    page.choose_play_day(0)


def phone_view(results, page, console, good, work, screenshot):
    """The report of a match with its forecast on a phone's screen, and on a narrow one with the
    text at twice its size (a default font of 32 px instead of 16), before and after the change;
    the save's file dates its days, so that the days to play on are named by their dates. On a
    phone, once a file is chosen, the report's end, the day to play on and the button come into
    view. WebKit's window goes no narrower than its toolbar allows: there the text is made larger
    in proportion, which shows the same layout."""
    dated = dated_copy(good, work)
    try:
        width = page.view(360, 740)
        page.load()
        page.choose(dated)
        results.equal("a file chosen on a phone", f"at {width} px, the report's end, the day to "
                      "play on and the button in view",
                      {"lastLine": True, "dayChoice": True, "button": True},
                      page.driver.execute_script(REPORT_END_IN_VIEW))
        check_day_choice(results, "a file chosen on a phone", page, width)
    except WebDriverException as error:
        broke(results, "a file chosen on a phone", error)
    finally:
        page.full_view()
    page.load()
    page.choose(dated)
    check_like_console(results, "phone view", page, console, dated, dated.name, [])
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
        results.equal("large text", f"each game's name whole at {width} px", [],
                      page.driver.execute_script(CHOICES_CUT, width))
        check_day_choice(results, "large text", page, width)
        page.clear_downloads()
        page.press_change()
        results.check(page.driver.execute_script(SIDEWAYS) <= width, "large text, after the change",
                      f"no sideways scrolling at {width} px with the steps after the copy",
                      f"at most {width} px", page.driver.execute_script(SIDEWAYS))
        results.equal("large text, after the change",
                      "the steps after the copy in view, with the focus",
                      {"focused": "next-step", "inView": True},
                      page.driver.execute_script(STEPS_IN_VIEW))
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


# What of a report, its copy and its forecast the page shows.
SHOWN_PARTS = """
const shown = id => { const e = document.getElementById(id);
                      return e.offsetParent !== null && e.getClientRects().length > 0; };
return ['file-name', 'report', 'play-day-field', 'change', 'no-change', 'next-step', 'copy-part',
        'forecast-of-copy', 'forecast-field', 'forecast']
  .filter(id => shown(id) && document.getElementById(id).textContent.trim() !== '')
  .map(id => [id, document.getElementById(id).textContent.replace(/\\s+/g, ' ').trim()]);
"""


def slow_read(results, page, console, good):
    """While a slow file is read the page says so and offers nothing, and nothing of the file
    before it stays: neither its report nor its copy, its steps and its forecast, and a game
    chosen meanwhile reports nothing of it; then it reports on the file read."""
    page.load()
    page.choose(good)
    page.clear_downloads()
    page.press_change()
    page.downloaded()
    page.clear_downloads()
    page.driver.execute_script(SLOW_READS, 1500)
    page.driver.execute_script("document.getElementById('report').removeAttribute('data-ms')")
    page.driver.find_element(By.ID, "save-file").send_keys(str(good))
    try:
        WebDriverWait(page.driver, WAIT).until(
            lambda d: page.state()["report"] == ["Reading\u2026"], "no Reading state")
        reading = [["file-name", good.name], ["report", "Reading\u2026"]]
        results.equal("slow read", "while reading, its name and \"Reading\u2026\" alone",
                      reading, page.driver.execute_script(SHOWN_PARTS))
        page.pick_game("emerald")
        results.equal("slow read, a game chosen meanwhile", "still its name and "
                      "\"Reading\u2026\" alone", reading, page.driver.execute_script(SHOWN_PARTS))
        page.wait_for_report()
        check_like_console(results, "slow read, then", page, console, good, good.name, ["-e"])
    except WebDriverException as error:
        broke(results, "slow read", error)


# The core's next call traps once it has done its work (a copy written over the bytes it was
# given, its answer left in memory), as WebKit has been seen to trap a long call; counted in
# window.__traps.
TRAP_NEXT_CALL = """
const call = Module._quorvel_answer;
window.__traps = window.__traps || 0;
Module._quorvel_answer = function () {
  Module._quorvel_answer = call;
  call.apply(this, arguments);
  window.__traps += 1;
  throw new WebAssembly.RuntimeError('Out of bounds memory access');
};
"""


def core_trapped(results, page, console, good):
    """A call of the core that traps is made once more, from the file's own bytes: the report on
    the file chosen, the forecast for the days typed and the copy are the console's."""
    case = "a call of the core that traps"
    try:
        page.load()
        page.driver.execute_script(TRAP_NEXT_CALL)
        page.choose(good)
        check_like_console(results, f"{case}, on the file chosen", page, console, good,
                           good.name, [])
        page.driver.execute_script(TRAP_NEXT_CALL)
        page.driver.execute_script("const days = document.getElementById('forecast-days');"
                                   "days.value = '65535'; days.dispatchEvent(new Event('input'))")
        expected = console.forecast(good, good.name, [], "65535")
        results.equal(f"{case}, on the days typed", "#forecast lines", expected,
                      page.settled_state(lambda state: state["forecast"] == expected)["forecast"])
        page.driver.execute_script(TRAP_NEXT_CALL)
        check_change(results, f"{case}, on the copy", page, console, good, good.name, [])
        results.equal(case, "the calls that trapped, each made again", 3,
                      page.driver.execute_script("return window.__traps"))
    except WebDriverException as error:
        broke(results, case, error)


# Before the page's scripts: counts the calls of Uint8Array.fromBase64, or takes it away.
COUNT_FROM_BASE64 = """
window.__fromBase64Calls = 0;
const decode = Uint8Array.fromBase64;
if (decode) Uint8Array.fromBase64 = function () {
  window.__fromBase64Calls += 1;
  return decode.apply(this, arguments);
};
"""
NO_FROM_BASE64 = "delete Uint8Array.fromBase64; window.__fromBase64Calls = 0;"


def module_decoding(results, page, console, good):
    """The page decodes its module with Uint8Array.fromBase64 where the browser has it, and with
    the runtime's own decoder where it has not; either way it reads a save as the console does.
    Chromium only: WebKit's driver cannot run a script before the page's own."""
    if page.engine != "chromium":
        return
    has = page.driver.execute_script("return typeof Uint8Array.fromBase64 === 'function'")
    for label, script, calls in [("with Uint8Array.fromBase64", COUNT_FROM_BASE64, 1 if has else 0),
                                 ("without Uint8Array.fromBase64", NO_FROM_BASE64, 0)]:
        try:
            with page.scripts_first(script):
                page.load()
                results.equal(label, "the module decoded by Uint8Array.fromBase64, times", calls,
                              page.driver.execute_script("return window.__fromBase64Calls"))
                page.choose(good)
                check_like_console(results, label, page, console, good, good.name, [])
        except WebDriverException as error:
            broke(results, label, error)


# Before the page's scripts: a browser that takes its time to compile the module.
SLOW_MODULE = """
const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = function () {
  const made = instantiate.apply(WebAssembly, arguments);
  return new Promise(done => setTimeout(() => done(made), 1500));
};
"""


def module_late(results, page, console, good):
    """A file chosen while the module is still compiling is read at once, shows "Reading…" while
    it waits, and is reported on, as the console does, once the module has started. Chromium
    only, as above."""
    if page.engine != "chromium":
        return
    case = "a file chosen before the module has started"
    try:
        with page.scripts_first(SLOW_MODULE):
            page.load()
            page.driver.execute_script(
                "document.getElementById('report').removeAttribute('data-ms')")
            page.driver.find_element(By.ID, "save-file").send_keys(str(good))
            WebDriverWait(page.driver, WAIT).until(
                lambda d: page.state()["report"] == ["Reading\u2026"], "no Reading state")
            page.wait_for_report()
            check_like_console(results, case, page, console, good, good.name, [])
    except WebDriverException as error:
        broke(results, case, error)


# Before the page's scripts: a browser that will not compile the module.
REFUSE_MODULE = """
WebAssembly.Module = function () { throw new Error('refused'); };
WebAssembly.instantiate = function () { return Promise.reject(new Error('refused')); };
"""


def module_not_started(results, page):
    """A module that does not start leaves the page shown, with nothing to press, and says
    why in the report's place. Chromium only, as above."""
    if page.engine != "chromium":
        return
    case = "a module that does not start"
    try:
        with page.scripts_first(REFUSE_MODULE):
            page.collect()
            mark = page.mark()
            page.driver.get(page.uri)
            WebDriverWait(page.driver, WAIT).until(lambda d: d.execute_script(
                "return document.readyState === 'complete'"
                " && document.getElementById('report').children.length > 0"))
            results.equal(case,
                          "the page shown, the button disabled and why, in the report's place",
                          {"shown": True, "disabled": True, "ready": None,
                           "report": ["This browser could not start the page's reader of saves: "
                                      "open the page in an up-to-date browser."]},
                          page.driver.execute_script("""
                            return {shown: document.querySelector('main').offsetParent !== null,
                                    disabled: document.getElementById('choose').disabled,
                                    ready: document.body.dataset.ready || null,
                                    report: Array.from(
                                      document.getElementById('report').children,
                                      line => line.textContent.replace(/\\s+/g, ' '))};"""))
            page.set_apart(mark, logged="refused")
    except WebDriverException as error:
        broke(results, case, error)
