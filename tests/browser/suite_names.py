"""Suite: the names the page shows (right to left, with characters that turn text round or hide),
each isolated and escaped, the copy handed over under its real name, and the steps shown after
the copy."""

import re
import shutil

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By

from console_transcript import TranscriptError
from page_driver import broke, check_like_console

# The characters a name shows as escapes: they would turn the text round or show nothing.
HIDDEN_CHARACTERS = re.compile(
    "[\x00-\x1f\x7f-\x9f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]")


def escaped(text):
    """`text` with each hidden character as the console shows it: a C0 control or DEL as \\xNN,
    the others as \\uNNNN."""
    def escape(found):
        code = ord(found.group())
        return f"\\x{code:02X}" if code < 0x20 or code == 0x7F else f"\\u{code:04X}"
    return HIDDEN_CHARACTERS.sub(escape, text)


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
