"""Suite: the names the page shows (right to left, with characters that turn text round or hide),
each isolated and escaped, the copy handed over under its real name, and the steps shown after
the copy."""

import re
import shutil

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By

from console_transcript import PAGE_HANDED, TranscriptError
from page_driver import broke, check_like_console

# The characters a name shows as escapes: they would turn the text round or show nothing (the
# controls and the default-ignorable code points).
HIDDEN_CHARACTERS = re.compile(
    "[\x00-\x1f\x7f-\x9f\u00ad\u034f\u061c\u115f\u1160\u17b4\u17b5\u180b-\u180f"
    "\u200b-\u200f\u202a-\u202e\u2060-\u206f\u3164\ufe00-\ufe0f\ufeff\uffa0\ufff0-\ufff8"
    "\U0001bca0-\U0001bca3\U0001d173-\U0001d17a\U000e0000-\U000e0fff]")


def escape_of(code):
    """The escape of a hidden character, as the console shows it where it shows one."""
    if code < 0x20 or code == 0x7F:
        return f"\\x{code:02X}"
    return f"\\u{{{code:X}}}" if code > 0xFFFF else f"\\u{code:04X}"


def escaped(text):
    return HIDDEN_CHARACTERS.sub(lambda found: escape_of(ord(found.group())), text)


def second_download(name):
    """The name a browser gives a second download of `name`."""
    stem, dot, extension = name.rpartition(".")
    return f"{stem} (1).{extension}" if dot else f"{name} (1)"


# Records the name of every file the page hands to the browser (and hands it on).
NAMES_HANDED = """
window.__namesHanded = [];
const click = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () {
  window.__namesHanded.push(this.download);
  return click.call(this);
};
"""

# How the page shows the names: the text of every <bdi> shown as it is drawn (its spaces as the
# browser lays them out) and whether each is isolated, and
# how the line that hands the copy over draws it: whether the four digits of `arguments[0]` (the
# copy's value) come left to right side by side, and the text after the name comes after it.
NAMES_SHOWN = """
const value = arguments[0];
const names = Array.from(document.querySelectorAll('bdi'))
  .filter(b => b.closest('[hidden]') === null)
  .map(b => [b.closest('[id]').id, b.innerText, getComputedStyle(b).unicodeBidi]);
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
    """Names in a script written right to left, with characters that turn text round or hide, or
    that some browser changes in a download's name, and a long one: every name the page shows is
    isolated, with those characters as escapes and its spaces as they are, the copy's value reads
    as it is, and the copy,
    the console's bytes, is handed over under a name every browser keeps, which the page says and
    the steps after it name (in Chromium, the name of the file saved)."""
    long_name = "a" * 236 + ".sav"  # its copy is 245 bytes, its download 240
    cases = [
        # label, the save's name, the name the copy is downloaded under
        ("a Hebrew name", "פוקימון אמרלד.sav", "פוקימון אמרלד_5A31.sav"),
        ("a name with U+202E", "evil\u202egpj.sav", "evil_gpj_5A31.sav"),
        ("a name with an isolate, a mark and a tab", "a\u2067b\u200fc\td.sav", "a_b_c_d_5A31.sav"),
        ("a name with the marks Windows refuses", 'Pokemon: "Em" <1> *?|.sav',
         "Pokemon_ _Em_ _1_ ____5A31.sav"),
        ("a name with invisible characters", "a\u200bb\u200dc\u2060d\ufeffe\u00adf\u3164.sav",
         "a_b_c_d_e_f__5A31.sav"),
        ("a name that begins with a space and a dot", " .em.sav", "__em_5A31.sav"),
        ("a name of 240 bytes", long_name, "a" * 231 + "_5A31.sav"),
        ("a name with a tag and a variation selector", "tag\U000e0041\ufe0f.sav",
         "tag___5A31.sav"),
        ("a name that begins with a space", " lead.sav", "_lead_5A31.sav"),
        ("a name with two spaces together", "a  b.sav", "a  b_5A31.sav"),
    ]
    for number, (label, name, download) in enumerate(cases):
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
            handed = PAGE_HANDED.format(download)
            results.equal(label, "#report after pressing #change, the names shown with escapes",
                          [escaped(handed if line.startswith(PAGE_HANDED[:20]) else line)
                           for line in yes.lines], page.state()["report"])
            shown = page.driver.execute_script(NAMES_SHOWN, no.asked)
            results.equal(label, "the names shown, each in an isolated <bdi>", [
                ["file-name", escaped(name), "isolate"],
                ["report", escaped(download), "isolate"],
                ["next-step", escaped(name), "isolate"],
                ["next-step", escaped(download), "isolate"],
                ["next-step", escaped(second_download(download)), "isolate"],
                ["next-step", escaped(name), "isolate"]], shown["names"])
            results.equal(label, "the copy's value and the text after its name, as drawn",
                          {"digitsInOrder": True, "afterTheName": True}, shown["drawn"])
            results.equal(label, "the name the copy is handed over under", [download],
                          page.driver.execute_script("return window.__namesHanded"))
            files = page.downloaded(download)
            results.check(files == {download: copy_bytes}, label,
                          "the one file downloaded is the console's copy, under the name shown",
                          f"{download}: {len(copy_bytes)} bytes",
                          {n: len(b) for n, b in files.items()})
            page.clear_downloads()
        except (WebDriverException, TranscriptError, ValueError) as error:
            broke(results, label, error)
        shutil.rmtree(path.parent)


# The steps shown after the copy is handed over, with the names in them, and the copy's own
# report and the forecast, with what says whose it is.
NEXT_STEP = """
const part = document.getElementById('next-step');
const lines = id => Array.from(document.getElementById(id).children, c => c.textContent);
const shown = id => document.getElementById(id).offsetParent !== null;
return {shown: shown('next-step'),
        steps: part.querySelectorAll('li').length,
        copyDay: document.getElementById('copy-day').textContent,
        saveNames: Array.from(part.querySelectorAll('.save-name'), b => b.textContent),
        copyNames: Array.from(part.querySelectorAll('.copy-name'), b => b.textContent),
        secondNames: Array.from(part.querySelectorAll('.copy-name-again'), b => b.textContent),
        copyShown: shown('copy-part'), copyReport: lines('copy-report'),
        forecastOfCopy: shown('forecast-of-copy'), forecast: lines('forecast')};
"""


def after_the_copy(results, page, console, good, work):
    """Once the copy is handed over, the steps after it (the game day it is for, a backup, the
    rename, the start) name the save and the copy, and the same copy can be downloaded again. The
    page then shows the copy as the console reads it, and its forecast, which follows the days
    typed; a new report takes all of that away."""
    case = "after the copy"
    yes = console.yes_run(good, good.name, [])
    [(copy_name, copy_bytes)] = yes.copies.items()
    copy = work / "the copy" / copy_name
    copy.parent.mkdir()
    copy.write_bytes(copy_bytes)
    try:
        page.load()
        page.choose(good)
        before = page.driver.execute_script(NEXT_STEP)
        results.check(not before["shown"] and not before["copyShown"]
                      and not before["forecastOfCopy"], case,
                      "no steps and no copy before the copy is handed over", None, before)
        save_forecast = before["forecast"]
        page.clear_downloads()
        page.press_change()
        page.downloaded(copy_name)
        # The first step says the game day the copy is for: this one, by its day line.
        day_line = [line for line in console.no_run(good, good.name, []).lines
                    if line.startswith("This save's game day")]
        results.equal(case, "the steps, with the save's and the copy's names, and the copy",
                      {"shown": True, "steps": 4, "copyDay": day_line[0] if day_line else None,
                       "saveNames": [good.name, good.name],
                       "copyNames": [copy_name], "secondNames": [second_download(copy_name)],
                       "copyShown": True,
                       "copyReport": console.no_run(copy, copy_name, []).lines,
                       "forecastOfCopy": True,
                       "forecast": console.forecast(copy, copy_name, [])},
                      page.driver.execute_script(NEXT_STEP))
        page.type_days("30")
        results.equal(case, "the copy's forecast of the days typed",
                      console.forecast(copy, copy_name, [], "30"),
                      page.driver.execute_script(NEXT_STEP)["forecast"])
        page.type_days("365")
        page.clear_downloads()
        page.driver.find_element(By.ID, "again").click()
        files = page.downloaded(copy_name)
        results.check(files == {copy_name: copy_bytes}, case,
                      "the same copy downloaded again", copy_name, sorted(files))
        page.clear_downloads()
        page.select_game("emerald")
        after = page.driver.execute_script(NEXT_STEP)
        results.check(not after["shown"] and not after["copyShown"]
                      and not after["forecastOfCopy"] and after["forecast"] == save_forecast,
                      case, "a new report takes the steps and the copy away", None, after)
    except (WebDriverException, TranscriptError) as error:
        broke(results, case, error)


# Makes the browser refuse what the page hands it to download.
REFUSE_DOWNLOADS = "URL.createObjectURL = function () { throw new Error('refused'); };"
NOT_HANDED = ("Your browser did not take the copy, so nothing was downloaded: try again, or in "
              "another browser.")


# Lets the browser take what the page hands it again.
ALLOW_DOWNLOADS = "URL.createObjectURL = window.__createObjectURL;"
KEEP_CREATE_OBJECT_URL = "window.__createObjectURL = URL.createObjectURL;"


def copy_not_taken(results, page, console, good):
    """A copy the browser will not take is said, not reported as handed over: no steps, the
    button still there to try again, and nothing downloaded; said once however often it is
    pressed, and gone once the browser takes the copy. The same for the copy downloaded again."""
    case = "a copy the browser does not take"
    no = console.no_run(good, good.name, [])
    yes = console.yes_run(good, good.name, [])
    [(copy_name, copy_bytes)] = yes.copies.items()
    try:
        page.load()
        page.choose(good)
        page.clear_downloads()
        page.driver.execute_script(KEEP_CREATE_OBJECT_URL + REFUSE_DOWNLOADS)
        page.press_change()
        state = page.state()
        results.equal(case, "#report ends with what was not done", no.lines + [NOT_HANDED],
                      state["report"])
        results.check(not state["changeDisabled"]
                      and not page.driver.execute_script(NEXT_STEP)["shown"], case,
                      "no steps, and the button can be pressed again", None, state)
        page.press_change()
        results.equal(f"{case}, pressed again", "#report says it once", no.lines + [NOT_HANDED],
                      page.state()["report"])
        results.equal(case, "nothing downloaded", {}, page.downloads_now())
        page.driver.execute_script(ALLOW_DOWNLOADS)
        page.press_change()
        results.equal(f"{case}, then taken", "#report as after a copy handed over, without the "
                      "line", yes.lines, page.state()["report"])
        results.check(page.downloaded(copy_name) == {copy_name: copy_bytes}, case,
                      "the copy downloaded once taken", copy_name, sorted(page.downloads_now()))
        page.clear_downloads()
        again = page.driver.find_element(By.ID, "again")
        page.driver.execute_script(REFUSE_DOWNLOADS)
        again.click()
        again.click()
        results.equal(f"{case}, downloaded again", "#report says it once",
                      yes.lines + [NOT_HANDED], page.state()["report"])
        page.driver.execute_script(ALLOW_DOWNLOADS)
        again.click()
        results.equal(f"{case}, downloaded again, then taken", "#report without the line",
                      yes.lines, page.state()["report"])
        page.downloaded(copy_name)
        page.clear_downloads()
    except (WebDriverException, TranscriptError) as error:
        broke(results, case, error)
