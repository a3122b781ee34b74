"""Suite: axe-core's WCAG 2.1 A and AA audit of the page's states, in each colour scheme at a
phone's and a desktop's width, and the outlines of its controls."""

import re

from selenium.common.exceptions import WebDriverException

from page_driver import broke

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
  .filter(c => !c.matches(':disabled') && c.offsetParent !== null)
  .map(c => [c.id, getComputedStyle(c).borderTopColor, back]);
"""


def luminance(css_colour):
    """The relative luminance of an rgb()/rgba() colour, or of one in color(srgb ...), whose
    parts run from 0 to 1."""
    scale = 1 if css_colour.startswith("color(srgb") else 255
    red, green, blue = (float(v) / scale for v in re.findall(r"[\d.]+", css_colour)[:3])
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
