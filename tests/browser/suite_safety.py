"""Suite: the page trusts nothing it is given and sends nothing anywhere: injected markup blocked
by its policy, the page without scripts, and over the whole run no request beyond the page,
nothing blocked and nothing kept."""

import re

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from console_transcript import TranscriptError
from page_driver import WAIT, broke, check_like_console
from suite_accessibility import audit

# Markup that would run or restyle the page if the policy let it: each part that runs puts its
# name in window.__injected.
INJECT = """
window.__injected = [];
document.getElementById('report').insertAdjacentHTML('beforeend',
  '<img src="data:," onerror="window.__injected.push(\\'inline handler\\')">' +
  '<a id="injected-link" href="javascript:window.__injected.push(\\'javascript: link\\')">x</a>' +
  '<style>#choose { display: none }</style>');
const script = document.createElement('script');
script.textContent = "window.__injected.push('inline script')";
document.body.appendChild(script);
"""
BLOCKED = """
const blocked = (window.__cspViolations || []).map(v => v.split(' ')[0]);
return {script: blocked.filter(d => d.startsWith('script-src')).length,
        style: blocked.filter(d => d.startsWith('style-src')).length};
"""


def injected_markup(results, page, console, good):
    """Markup that reached the page with an inline handler, a javascript: link, an inline script
    and an inline style: the policy blocks each, nothing of it runs, and the page still works."""
    case = "injected markup"
    try:
        page.load()
        mark = page.mark()
        page.driver.execute_script(INJECT)
        page.driver.find_element(By.ID, "injected-link").click()
        try:
            WebDriverWait(page.driver, WAIT).until(lambda d: (
                lambda n: n["script"] >= 3 and n["style"] >= 1)(d.execute_script(BLOCKED)))
        except WebDriverException:
            pass  # the counts below tell what was blocked
        results.equal(case, "violations of script-src and style-src", {"script": 3, "style": 1},
                      page.driver.execute_script(BLOCKED))
        results.equal(case, "what of it ran", [],
                      page.driver.execute_script("return window.__injected"))
        results.check(page.driver.find_element(By.ID, "choose").is_displayed(), case,
                      "the injected style is not applied")
        # What the policy blocked here is checked above; the privacy check wants nothing else.
        page.driver.execute_script("window.__cspViolations = []")
        page.set_apart(mark, ["data:,"], "Content Security Policy")
        page.choose(good)
        check_like_console(results, f"{case}, then a save", page, console, good, good.name, [])
    except (WebDriverException, TranscriptError) as error:
        broke(results, case, error)


# The page in a frame where scripts cannot run (as with JavaScript off), and what it shows.
WITHOUT_SCRIPTS = """
const frame = document.createElement('iframe');
frame.sandbox = 'allow-same-origin';
frame.srcdoc = arguments[0];
frame.onload = () => { window.__loaded = true; };
document.body.appendChild(frame);
"""
SHOWN_WITHOUT_SCRIPTS = """
const doc = document.querySelector('iframe').contentDocument;
const said = doc.getElementById('no-script');
return {said: said !== null && said.getClientRects().length > 0 ? said.textContent : null,
        ready: doc.body.dataset.ready || null};
"""


def no_script(results, page, work, axe_source):
    """Without scripts the page says that it needs them and sends nothing anywhere; with
    --axe, that state passes the audit too."""
    case = "without scripts"
    text = page.path.read_text(encoding="utf-8")
    mark = page.mark()
    try:
        host = work / "host.html"
        host.write_text("<!doctype html><title>host</title>", encoding="utf-8")
        page.driver.get(host.as_uri())
        page.driver.execute_script(WITHOUT_SCRIPTS, text)
        WebDriverWait(page.driver, WAIT).until(
            lambda d: d.execute_script("return window.__loaded === true"), "the frame did not load")
        shown = page.driver.execute_script(SHOWN_WITHOUT_SCRIPTS)
        said = " ".join((shown["said"] or "").split())
        results.check(shown["ready"] is None and "needs JavaScript" in said
                      and "sends nothing anywhere" in said, case,
                      "the page, not started, says it needs JavaScript and sends nothing",
                      None, shown)
        # A snapshot saved from the page keeps no scripts: opened with scripts on, it says the
        # same; with --axe that state is audited.
        shown_page = work / "without-scripts.html"
        shown_page.write_text(re.sub(r"<script>.*?</script>", "", text, flags=re.S),
                              encoding="utf-8")
        page.driver.get(shown_page.as_uri())
        said = page.driver.execute_script(
            "const p = document.getElementById('no-script');"
            " return p.getClientRects().length > 0 ? p.textContent : null;")
        results.check("needs JavaScript" in " ".join((said or "").split()), "a snapshot",
                      "the page without its scripts says it needs JavaScript", None, said)
        # Nothing shown without scripts promises what only they do: a drop, a copy, a choice.
        promised = page.driver.execute_script(
            "return document.querySelector('main').innerText")
        results.check(not re.search(r"drop|copy|choose the save", promised, re.IGNORECASE),
                      "a snapshot", "the page without its scripts promises no drop and no copy",
                      None, promised)
        if axe_source:
            audit(results, page, axe_source, case)
        # The documents made here are the test's own, and the frame blocks scripts on purpose.
        page.set_apart(mark, [host.as_uri(), (work / "without-scripts.html").as_uri()],
                       "Blocked script execution in 'about:srcdoc'")
    except WebDriverException as error:
        broke(results, case, error)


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
