"""Suite: files the page cannot take (empty, short, random, too large, refused names), names and
sizes at the edges, a save dropped on the page, and several files dropped at once."""

import random
import time

from selenium.common.exceptions import WebDriverException

from console_transcript import TranscriptError
from page_driver import broke, check_change, check_like_console, check_report

KIB = 1024
MIB = 1024 * KIB
LARGEST_SAVE = 16 * MIB           # the most the page reads
FILE_LOADING_FAILED = ["File loading failed!"]


def mebibytes(size):
    return f"{size // MIB} MiB" if size % MIB == 0 else f"{size / MIB:.1f} MiB"


def too_large(size):
    """The page's lines for a file larger than it reads: the console's for an unreadable file,
    then the file's size and the limit."""
    return FILE_LOADING_FAILED + [
        f"The file is {mebibytes(size)} ({size} bytes), larger than the largest save the page "
        f"reads, {mebibytes(LARGEST_SAVE)} ({LARGEST_SAVE} bytes)."]


def bad_input_cases(results, page, console, work, good):
    """Files the page cannot take: each reported as the console does (or, for a file
    the page will not read, with the console's message for an unreadable file and the
    file's size against the limit), nothing offered, and a good save chosen next reports
    right again."""
    em = good.read_bytes()
    rng = random.Random(0x5A31)
    cases = [
        # label, name the page sees, bytes, whether the page refuses to read it
        ("empty file", "game.sav", b"", False),
        ("short file", "game.sav", rng.randbytes(1000), False),
        ("random bytes of save size", "game.sav", rng.randbytes(128 * KIB), False),
        ("8 MiB of random bytes", "big.sav", rng.randbytes(8 * MIB), False),
        ("Fire Red save, detected", "frlg.sav", (good.parent / "frlg.sav").read_bytes(), False),
        ("another extension", "game.txt", em, False),
        ("an emulator's savestate", "game.ss1", em, False),
        ("a savestate renamed to .sav", "state.sav", b"\x89PNG\r\n\x1a\n" + bytes(0x9000), False),
        ("one byte over 16 MiB", "over.sav", em + bytes(LARGEST_SAVE + 1 - len(em)), True),
        ("17 MiB of zeros", "huge.sav", bytes(17 * MIB), True),
    ]
    page.load()
    page.clear_downloads()
    page.choose(good)
    for number, (label, name, data, unread) in enumerate(cases):
        path = work / f"bad-{number}" / name
        path.parent.mkdir()
        path.write_bytes(data)
        case = f"{label} ({name}, {len(data)} bytes)"
        try:
            page.choose(path)
            if unread:
                check_report(results, case, page.state(), too_large(len(data)), None, [])
            else:
                check_like_console(results, case, page, console, path, name, [])
            page.choose(good)
            check_like_console(results, f"{good.name} chosen after the {label}", page, console,
                               good, good.name, [])
        except (WebDriverException, TranscriptError) as error:
            broke(results, case, error)
            page.load()
        path.unlink()
    time.sleep(0.5)
    results.equal("bad input", "nothing downloaded", [],
                  sorted(page.downloads_now()) + page.downloading())


def other_ways_in(results, page, console, work, good):
    """Names and sizes at the edges, and a save dropped on the page."""
    em = good.read_bytes()
    cases = [
        # label, name the page sees, bytes, dropped instead of chosen
        ("name with letters beyond ASCII", "Smaragd ü.sav", em, False),
        ("name without an extension", "emerald", em, False),
        ("upper-case extension", "EMERALD.SAV", em, False),
        ("RetroArch's extension", "emerald.srm", em, False),
        ("exactly 16 MiB", "limit.sav", em + bytes(LARGEST_SAVE - len(em)), False),
        ("dropped on the page", "dropped.sav", em, True),
    ]
    for number, (label, name, data, dropped) in enumerate(cases):
        path = work / f"other-{number}" / name
        path.parent.mkdir()
        path.write_bytes(data)
        case = f"{label} ({name})"
        try:
            page.load()
            if dropped:
                page.drop(path, name)
            else:
                page.choose(path)
            no = check_like_console(results, case, page, console, path, name, [])
            if no.asked is not None:
                check_change(results, case, page, console, path, name, [])
        except (WebDriverException, TranscriptError) as error:
            broke(results, case, error)
        path.unlink()


def several_files(results, page, console, work, good):
    """Two saves dropped at once: the page says it reads one at a time and reads neither; one
    dropped next is read."""
    other = good.parent / "rs.sav"
    page.load()
    try:
        page.drop(good, good.name, (other, other.name))
        check_report(results, "two files dropped", page.state(), [
            "The page reads one save at a time and read none of these 2 files: choose or drop "
            "just one."], None, [])
        results.equal("two files dropped", "#file-name", "",
                      page.driver.execute_script(
                          "return document.getElementById('file-name').textContent"))
        page.drop(good, good.name)
        check_like_console(results, "one file dropped after two", page, console, good, good.name,
                           [])
    except (WebDriverException, TranscriptError) as error:
        broke(results, "two files dropped", error)
