"""The browsers for the page's tests and benchmark: headless Chromium, and WebKitGTK's
MiniBrowser (the engine of Safari), which needs a display: run it under xvfb-run."""

import os
import shutil

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def start_browser(chromium, chromedriver, profile_dir, download_dir=None, logs=False):
    """Chromium without a window, with the fresh profile `profile_dir`, quiet on the network
    (no background or component traffic), in English, saving downloads to `download_dir` without asking,
    and keeping the browser and performance logs when `logs` is set. As root it must run
    without its sandbox."""
    opts = webdriver.ChromeOptions()
    opts.binary_location = chromium
    for arg in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", f"--user-data-dir={profile_dir}"]:
        opts.add_argument(arg)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        opts.add_argument("--no-sandbox")
    # The browser's languages: English.
    opts.add_argument("--lang=en-US")
    prefs = {"intl.accept_languages": "en-US,en"}
    if download_dir is not None:
        prefs.update({"download.default_directory": str(download_dir),
                      "download.prompt_for_download": False})
    opts.add_experimental_option("prefs", prefs)
    if logs:
        opts.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(chromedriver), options=opts)


# Where Debian's libwebkit2gtk-4.1-0 puts MiniBrowser.
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def start_webkit(minibrowser=MINIBROWSER, driver=None, dark=False):
    """MiniBrowser driven by WebKitWebDriver (package webkit2gtk-driver), in dark mode if `dark`.
    It opens a window, so it needs a display: run under `xvfb-run -a`."""
    opts = webdriver.WebKitGTKOptions()
    opts.binary_location = minibrowser
    opts.add_argument("--automation")
    if dark:
        opts.add_argument("--dark-mode")
    return webdriver.WebKitGTK(
        executable_path=driver or shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver",
        options=opts)
