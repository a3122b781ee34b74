"""Suite: every fixture save and every real save, with every game choice, against the console:
the report, the forecast for the days typed, and the copy the change downloads."""

import glob
import os
import pathlib
import shutil

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By

from console_transcript import GAMES, TranscriptError
from page_driver import broke, check_change, check_forecast_days, check_like_console

# The saves that the games wrote themselves, kept beside the project (never in its tree).
REAL_SAVES = pathlib.Path(__file__).resolve().parents[2].parent / "shared" / "saves"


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
    # Every file that has its transcript, NAME.expected, whatever its extension.
    for expected in REAL_SAVES.glob("*.expected"):
        name = expected.name[:-len(".expected")]
        for save in REAL_SAVES.glob(glob.escape(name) + ".*"):
            if not save.name.endswith(".expected"):
                shutil.copyfile(save, copies / save.name)
    return sorted(copies.iterdir())


def open_with(page, save, game):
    """A fresh page with `game` chosen, then `save`."""
    page.load()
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
