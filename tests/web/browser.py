"""The page's world for its tests and measurements: the site served by a server of its own on a
free loopback port, and Debian's Chromium, headless, with a fresh profile and home in the test's
own folder."""

import functools
import http.server
import os
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly is compiled as it streams in only when served with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Site:
    """The site's folder served on 127.0.0.1 at a port the system picks."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def chromium(folder, language="en-US", downloads=None):
    """A headless Chromium whose profile, home and downloads lie in folder, asking for pages in
    that language."""
    profile = os.path.join(folder, "profile-" + language)
    os.makedirs(profile, exist_ok=True)
    os.makedirs(os.path.join(folder, "runtime"), mode=0o700, exist_ok=True)
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--autoplay-policy=no-user-gesture-required",
                 "--window-size=1000,900", f"--user-data-dir={profile}", f"--lang={language}"):
        options.add_argument(flag)
    # Chromium's sandbox cannot start as root; anyone else keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    # No sound server of the machine's is reached: the tests read the sound the page hands Web
    # Audio, not what a speaker plays.
    environment = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                       XDG_CACHE_HOME=os.path.join(folder, "cache"),
                       XDG_RUNTIME_DIR=os.path.join(folder, "runtime"),
                       PULSE_RUNTIME_PATH=os.path.join(folder, "pulse"),
                       PULSE_SERVER="unix:" + os.path.join(folder, "no-sound-server"))
    service = Service(CHROMEDRIVER, env=environment,
                      log_output=os.path.join(folder, f"chromedriver-{language}.log"))
    driver = webdriver.Chrome(service=service, options=options)
    if downloads:
        driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": downloads})
    return driver


def wait_for(driver, condition, seconds=30, what="the page"):
    """condition(driver) once it holds, within a deadline."""
    return WebDriverWait(driver, seconds, poll_frequency=0.02).until(
        condition, message=f"{what} did not come within {seconds} s")


def open_page(driver, url):
    driver.get(url)
    wait_for(driver, lambda d: d.execute_script("return document.body.dataset.ready === 'true'"),
             what="the core's readiness")


def wait_for_file(path, seconds=30):
    """The bytes of a download once Chromium has finished it."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
            with open(path, "rb") as file:
                data = file.read()
            if data:
                return data
        time.sleep(0.02)
    raise AssertionError(f"the download {os.path.basename(path)} did not come within {seconds} s")
