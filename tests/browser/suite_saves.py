"""Suite: every fixture save and every real save, with every game choice, against the console:
the report, the forecast for the days typed, and the copy the change downloads."""

import calendar
import datetime
import glob
import os
import pathlib
import shutil

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By

from console_transcript import GAMES, TranscriptError, page_lines
from page_driver import broke, check_change, check_forecast_days, check_like_console

# The saves that the games wrote themselves, kept beside the project (never in its tree).
REAL_SAVES = pathlib.Path(__file__).resolve().parents[2].parent / "shared" / "saves"
# Their transcripts, made with each file's time set and the clock of the computer on UTC (the
# suite runs the console and the browsers with TZ=UTC), at two nows after the file's time.
NOW = REAL_SAVES / "now"
FIRST_NOW = 60
LATER_NOW = 400 * 86400 + 5 * 3600


def real_saves(work):
    """Copies of the real saves, run like the fixture saves; none when their folder is absent
    (a failure when QUORVEL_REQUIRE_REAL_SAVES is set)."""
    if not REAL_SAVES.is_dir():
        if os.environ.get("QUORVEL_REQUIRE_REAL_SAVES"):
            raise RuntimeError(f"no real saves in {REAL_SAVES}")
        print(f"no real saves in {REAL_SAVES}: skipped")
        return []
    copies = work / "real"
    copies.mkdir()
    times = file_times()
    # Every file that has its transcript, now/NAME.expected, whatever its extension, with the
    # time that now/file-times.txt gives it.
    for expected in NOW.glob("*.expected"):
        if expected.name.count(".") != 1:
            continue
        name = expected.name[:-len(".expected")]
        for save in REAL_SAVES.glob(glob.escape(name) + ".*"):
            if not save.name.endswith(".expected"):
                shutil.copyfile(save, copies / save.name)
                os.utime(copies / save.name, (times[save.name], times[save.name]))
    return sorted(copies.iterdir())


def file_times():
    """now/file-times.txt: each file's name and its time in UTC, as seconds since 1970."""
    times = {}
    for line in (NOW / "file-times.txt").read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if len(fields) == 3:
            when = datetime.datetime.strptime(fields[1] + " " + fields[2], "%Y-%m-%d %H:%M:%S")
            times[fields[0]] = calendar.timegm(when.timetuple())
    return times


def now_transcripts(results, page, real):
    """Each real save, with no game chosen and the page's clock (Date.now()) fixed before the file
    is taken, against its transcripts in now/: a minute after the file's time, the report as
    NAME.expected says and, where the page offers the game's day in 3 days, that copy's lines as
    NAME.play-in-3.expected says; 400 days and 5 hours after it, the copy for the game's day now
    as NAME.later.expected says, and the one for 3 days after it as
    NAME.later.play-in-3.expected says."""
    times = file_times()
    for save in real:
        stem = save.name[:save.name.rindex(".")]
        for after, plain, later in ((FIRST_NOW, "", ".play-in-3"),
                                    (LATER_NOW, ".later", ".later.play-in-3")):
            case = f"{save.name} (now + {after} s)"
            now_ms = (times[save.name] + after) * 1000
            try:
                open_with(page, save, "detect", now_ms)
                lines, asked, _ = page_lines(
                    (NOW / f"{stem}{plain}.expected").read_text(encoding="utf-8"))
                if plain and asked is not None:
                    # A yes-run: the report up to the question, then the copy's lines.
                    report = page.state()["report"]
                    results.equal(case, "#report lines against now/" + stem + plain + ".expected",
                                  lines[:len(report)], report)
                    page.clear_downloads()
                    page.press_change()
                    results.equal(case, "#report after the copy against now/" + stem + plain +
                                  ".expected", lines, page.state()["report"])
                    page.clear_downloads()
                    open_with(page, save, "detect", now_ms)
                else:
                    results.equal(case, "#report lines against now/" + stem + plain + ".expected",
                                  lines, page.state()["report"])
                later_lines, later_asked, _ = page_lines(
                    (NOW / f"{stem}{later}.expected").read_text(encoding="utf-8"))
                days = page.play_days()
                if later_asked is None:
                    continue
                if not results.check(len(days) > 3, case, "the game's day in 3 days can be chosen",
                                     "at least 4 days", days):
                    continue
                page.choose_play_day(3)
                page.clear_downloads()
                page.press_change()
                results.equal(case, "#report after the copy for 3 days against now/" + stem +
                              later + ".expected", later_lines, page.state()["report"])
                page.clear_downloads()
            except (WebDriverException, TranscriptError) as error:
                broke(results, case, error)


# em_summer_jump.sav, written at 20:01:30 on 2024-03-09 in New York (01:01:30 UTC on 2024-03-10),
# read a minute later: its day ends at 02:30:00 on 2024-03-10, in the hour New York's clock skips.
SUMMER_JUMP_WRITTEN = calendar.timegm((2024, 3, 10, 1, 1, 30))


def summer_jump(results, page, engine, fixture_dir, work):
    """The page in New York says a day end in the hour the local clock skips at the first time
    after the jump (Chromium's time zone set through DevTools; WebKit's driver sets none)."""
    case = "summer time: em_summer_jump.sav in America/New_York"
    if engine != "chromium":
        print(f"skipped: {case}: the WebKit driver cannot set the page's time zone", flush=True)
        return
    save = work / "summer" / "em_summer_jump.sav"
    save.parent.mkdir(exist_ok=True)
    shutil.copyfile(fixture_dir / save.name, save)
    os.utime(save, (SUMMER_JUMP_WRITTEN, SUMMER_JUMP_WRITTEN))
    try:
        page.driver.execute_cdp_cmd("Emulation.setTimezoneOverride",
                                    {"timezoneId": "America/New_York"})
        try:
            open_with(page, save, "emerald", (SUMMER_JUMP_WRITTEN + 60) * 1000)
            by_file = " by this computer's clock (going by the file's time)."
            results.check(
                "This save's game day ends at 03:00:00 on Sun 2024-03-10" + by_file
                in page.state()["report"], case, "the day line at the first time after the jump",
                "03:00:00 on Sun 2024-03-10", page.state()["report"])
            days = page.play_days()
            results.equal(case, "the first two play days",
                          ["Today, until 03:00:00 on Sun 2024-03-10",
                           "In 1 day, from 03:00:00 on Sun 2024-03-10",
                           "In 2 days, from 02:30:00 on Mon 2024-03-11"], days[:3])
        finally:
            page.driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": ""})
    except WebDriverException as error:
        broke(results, case, error)


def open_with(page, save, game, now_ms=None):
    """A fresh page with `game` chosen, then `save`; with `now_ms`, the page's clock is fixed at
    that moment before the file is taken (the page reads it then)."""
    page.load()
    if now_ms is not None:
        page.fix_now(now_ms)
    if game != "detect":
        page.pick_game(game)
    page.choose(save)


def fixture_cases(results, page, console, fixtures):
    """Every fixture save with every game choice. The first choice of each save
    is made before the file is chosen, the others change the choice afterwards."""
    for number, save in enumerate(fixtures):
        name = save.name
        order = GAMES[number % len(GAMES):] + GAMES[:number % len(GAMES)]
        open_with(page, save, order[0][0])
        state = page.state()
        try:
            results.check(float(state["ms"]) >= 0 and float(state["ms"]) == state["timing"],
                          name, "#report's data-ms equals window.quorvelTiming",
                          "the same number", (state["ms"], state["timing"]))
        except (TypeError, ValueError):
            results.check(False, name, "#report's data-ms is a number", "a number", state["ms"])
        for index, (game, option) in enumerate(order):
            case = f"{name} ({game})"
            try:
                if index > 0:
                    page.select_game(game)
                no = check_like_console(results, case, page, console, save, name, option)
                if no.asked is None and no.instead is None:
                    continue  # no value, no forecast: the days cannot be typed
                check_forecast_days(results, case, page, console, save, name, option)
                if no.asked is not None:
                    check_change(results, case, page, console, save, name, option)
            except (WebDriverException, TranscriptError) as error:
                broke(results, case, error)
                open_with(page, save, game)
