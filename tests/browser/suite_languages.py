"""Suite: the page's languages, on a page built with the tests' catalogues (tests/catalogues):
the language chosen from the browser's languages, from the address's #lang and from the page's
own choice, which it keeps in the address; the document's lang and dir; the page's own words
from the catalogue; Japanese in the system's Japanese faces; and every language's words whole
on a narrow phone with the text at twice its size."""

import os
import pathlib
import re
import shutil
import subprocess
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

CATALOGUES = pathlib.Path(__file__).resolve().parent.parent / "catalogues"
# The tool's own catalogues, those of the release's page.
RELEASE_CATALOGUES = pathlib.Path(__file__).resolve().parent.parent.parent / "po"

# The languages the tests' catalogues give the page, each named in itself, English first; the
# tests' Polish (for a rule of three plural forms) has no name of its own on the page: its code.
NAMES = ["English", "Deutsch", "Español", "Français", "Italiano", "日本語", "pl"]

# What the page shows of its own words, and of the document, once ready.
SHOWN = """
var html = document.documentElement;
return {lang: html.lang, dir: html.dir, title: document.title,
        choose: document.getElementById('choose').textContent,
        playDay: document.querySelector('[data-text="play-day-label"]').textContent,
        backup: document.querySelector('[data-text="step-backup"]').textContent,
        hash: location.hash};
"""


def translations(language):
    """The page's words in the tests' catalogue of `language`, by their English: the entries of
    one line each, msgctxt aside."""
    return translations_of(CATALOGUES / f"{language}.po")


def translations_of(po):
    """The entries of one line each of the catalogue `po`, by their English, msgctxt aside."""
    text = po.read_text(encoding="utf-8")
    pairs = re.findall(r'^msgid "(.+)"\nmsgstr "(.*)"$', text, re.MULTILINE)
    return {english.replace('\\"', '"'): said.replace('\\"', '"') for english, said in pairs}


def expected(language):
    """A few of the page's words as the catalogue of `language` has them (the English where it
    has none: the tests' Spanish and Italian have none of the page's), a file's name not shown."""
    words = translations(language) if language != "en" else {}
    said = {key: words.get(english, english) for key, english in [
        ("title", "Quorvel value"), ("choose", "Choose a save"),
        ("playDay", "When will you play?"),
        ("backup", "Keep a backup of the save, %s, in another folder.")]}
    return {key: " ".join(text.replace("%s", "").split()) for key, text in said.items()}


def opened(page, uri, fragment=""):
    """The page at `uri` with `fragment`, opened anew, once ready."""
    page.driver.get("about:blank")
    page.driver.get(uri + fragment)
    WebDriverWait(page.driver, 10).until(
        lambda d: d.execute_script("return document.body.dataset.ready === '1'"),
        "the page was not ready within 10 s")
    return page.driver.execute_script(SHOWN)


def check_speaks(results, case, shown, language):
    got = {key: " ".join(shown[key].split()) for key in ["title", "choose", "playDay", "backup"]}
    results.equal(case, f"the page's own words in {language}", expected(language), got)
    results.equal(case, "the document's lang and dir", [language, "ltr"],
                  [shown["lang"], shown["dir"]])


def languages(results, page, languages_page, engine):
    """The checks, on `languages_page`: the requests for it are set apart, as the page's own."""
    uri = pathlib.Path(languages_page).resolve().as_uri()
    mark = page.mark()
    try:
        checks(results, page, uri, engine)
    finally:
        page.set_apart(mark, requests=[uri])


def checks(results, page, uri, engine):
    shown = opened(page, uri)
    check_speaks(results, "an English browser", shown, "en")
    results.equal("the choice of language", "each language named in itself", NAMES,
                  [option.text for option in Select(page.driver.find_element(
                      By.ID, "language")).options])
    for fragment, language in [("#lang=de", "de"), ("#lang=FR", "fr"), ("#x=1&lang=ja", "ja"),
                               ("#lang=pt", "en"), ("#lang=", "en")]:
        check_speaks(results, f"the address {fragment}", opened(page, uri, fragment), language)

    # The choice on the page: kept in the address, the rest of its fragment as it was.
    opened(page, uri, "#x=1")
    Select(page.driver.find_element(By.ID, "language")).select_by_value("it")
    shown = page.driver.execute_script(SHOWN)
    check_speaks(results, "Italiano chosen on the page", shown, "it")
    results.equal("Italiano chosen on the page", "the address keeps it", "#lang=it&x=1",
                  shown["hash"])
    page.driver.refresh()
    WebDriverWait(page.driver, 10).until(
        lambda d: d.execute_script("return document.body.dataset.ready === '1'"))
    check_speaks(results, "Italiano chosen, the page opened again", page.driver.execute_script(
        SHOWN), "it")
    Select(page.driver.find_element(By.ID, "language")).select_by_value("en")
    check_speaks(results, "English chosen again", page.driver.execute_script(SHOWN), "en")

    shown = opened(page, uri, "#lang=ja")
    family = page.driver.execute_script("return getComputedStyle(document.body).fontFamily")
    results.check("Hiragino Sans" in family and "Noto Sans CJK JP" in family, "Japanese",
                  "in the system's Japanese faces", "Hiragino Sans ... Noto Sans CJK JP", family)

    if engine == "chromium":
        # The browser's languages, set before the page's script runs (WebKit's driver cannot).
        for browser, language in [(["fr-CA", "de"], "fr"), (["pt-BR", "ja-JP"], "ja"),
                                  (["en-US", "de"], "en"), (["de-Latn-AT"], "de")]:
            source = ("Object.defineProperty(Navigator.prototype, 'languages', "
                      f"{{get: function () {{ return {browser!r}; }}}});")
            with page.scripts_first(source):
                check_speaks(results, f"a browser in {browser}", opened(page, uri), language)
                check_speaks(results, f"a browser in {browser}, the address #lang=es",
                             opened(page, uri, "#lang=es"), "es")

    # Every language's words whole on a narrow phone with the text at twice its size, with every
    # part of the page shown.
    try:
        width = page.view(320, 700)
        percent = 200 * width / 320
        for option in NAMES:
            code = {"English": "en", "Deutsch": "de", "Español": "es", "Français": "fr",
                    "Italiano": "it", "日本語": "ja"}.get(option, option)
            opened(page, uri, f"#lang={code}")
            sideways = page.driver.execute_script(
                "document.documentElement.style.fontSize = arguments[0] + '%';"
                "for (const id of ['play-day-field', 'forecast-field', 'next-step', 'copy-part',"
                "                  'forecast-of-copy', 'not-started']) {"
                "  document.getElementById(id).hidden = false; }"
                "return document.documentElement.scrollWidth", percent)
            results.check(sideways <= width, f"{option} at {width} px, the text at {percent:.0f}%",
                          "no sideways scrolling", f"at most {width} px", sideways)
    finally:
        page.full_view()


def german_console_lines(console, save, name):
    """The lines the console prints for `save` (named `name`) in German, declining the change."""
    run_dir = tempfile.mkdtemp(dir=console.work_dir, prefix="console-de-")
    try:
        shutil.copy2(save, os.path.join(run_dir, name))
        env = dict(os.environ, LC_ALL="de_DE.UTF-8", LANGUAGE="de")
        done = subprocess.run([console.program, name], cwd=run_dir, input=b"n\n", env=env,
                              capture_output=True, timeout=60)
        return [line for line in done.stdout.decode("utf-8").split("\n") if line]
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)


def german_report(results, page, console, good, engine):
    """The release's page opened as #lang=de unpacks its German catalogue (the tool's own,
    po/de.po) and reports in German: each line of its report is one the console says in
    German, as many as the English report has, and the detection line is the catalogue's. A
    browser without DecompressionStream (Chromium's, with it taken away) stays English."""
    case = "the report on #lang=de"
    english = console.no_run(good, good.name, []).lines
    german = german_console_lines(console, good, good.name)
    page.load("#lang=de")
    page.choose(good)
    shown = page.driver.execute_script(
        "return [document.documentElement.lang, Array.from("
        "document.querySelectorAll('#report p'), function (p) { return p.textContent; })]")
    results.equal(case, "the document's language", "de", shown[0])
    lines = shown[1]
    results.equal(case, "as many lines as the English report", len(english), len(lines))
    # The detection line without the console's "Game not specified: " before it, as in English.
    results.equal(case, "each line one of the console's in German", [],
                  [line for line in lines
                   if not any(said == line or said.endswith(" " + line) for said in german)])
    said = translations_of(RELEASE_CATALOGUES / "de.po")["%s savegame detected."]
    detected = re.compile("^" + ".+".join(re.escape(part) for part in said.split("%s")) + "$")
    results.check(any(detected.match(line) for line in lines), case,
                  "the detection line in German", said, lines)
    results.check(lines != english, case, "not the English report", "German lines", lines)
    if engine == "chromium":
        case = "the report on #lang=de, without DecompressionStream"
        with page.scripts_first("delete window.DecompressionStream;"):
            page.load("#lang=de")
            page.choose(good)
            shown = page.driver.execute_script(
                "return [document.documentElement.lang, Array.from("
                "document.querySelectorAll('#report p'), function (p) { return p.textContent; }),"
                "document.getElementById('language').options.length]")
        results.equal(case, "the page, its report and its choice of language in English",
                      ["en", english, 1], shown)
