#!/usr/bin/env python3
"""Plays the web build in headless Chromium, driven through chromedriver (WebDriver over plain HTTP,
so nothing beyond Python's standard library is needed), with the page served on 127.0.0.1 on a free
port: the splash, the consent panel and the menus tapped through into a run as a player would
(adverts closed by their CLOSE), an autopilot run, a reload, device-motion tilt (upright and turned
to landscape), the page with its storage refused and without WebGL 2, and the back key. Fails on a
blank or unchanging picture, a tap that leads nowhere, an advert that does not close, a WebGL error,
a console error, settings that do not survive a reload, a tilt the game does not get, a refusal the
page does not tell, or a back key the game does not answer.

  browser_check.py WEB_DIR [--screenshot FILE] [--seconds S] [--bench] [--skip-without-build]

--bench prints the page's figures instead: time from page load to the first splash and menu
frames, and the frame rate of an autopilot run at 1280x720.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
import zlib

WIDTH, HEIGHT = 1280, 720
SHOT_INTERVAL = 2.5  # seconds between two looks at the run
CHROMIUM_ARGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    f"--window-size={WIDTH},{HEIGHT}", "--autoplay-policy=no-user-gesture-required",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding", "--mute-audio",
]
# Where a player taps at 1280x720: the consent panel's ACCEPT, the main menu's PLAY, the loadout's
# DRIVE, the steering choice's TILT, and a full-screen advert's CLOSE (top right).
ACCEPT, PLAY, DRIVE, TILT, ADVERT_CLOSE = (640, 540), (640, 428), (640, 656), (360, 418), (1156, 66)
# Lines of the browser's own that are not the game's doing (no sound device on a build machine).
HARMLESS = ("AudioContext was not allowed to start", "favicon.ico")


class CheckFailed(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve(directory):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Just the WebDriver calls the check makes."""

    def __init__(self, profile):
        self.port = free_port()
        self.driver = subprocess.Popen(["chromedriver", f"--port={self.port}"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        for _ in range(100):
            try:
                self.call("GET", "/status")
                break
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)
        options = {"binary": shutil.which("chromium"), "args": CHROMIUM_ARGS + [f"--user-data-dir={profile}"]}
        caps = {"browserName": "chrome", "goog:chromeOptions": options, "goog:loggingPrefs": {"browser": "ALL"}}
        self.session = self.call("POST", "/session", {"capabilities": {"alwaysMatch": caps}})["sessionId"]
        # The window's size includes what headless Chromium keeps of its frame: grow it until the
        # page itself is WIDTH x HEIGHT.
        for _ in range(3):
            inner = self.js("return [window.innerWidth, window.innerHeight];")
            if inner == [WIDTH, HEIGHT]:
                break
            rect = self.s("GET", "/window/rect")
            self.s("POST", "/window/rect", {"width": rect["width"] + WIDTH - inner[0],
                                            "height": rect["height"] + HEIGHT - inner[1]})

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=120) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise CheckFailed(f"WebDriver {method} {path}: {e.read().decode(errors='replace')[:400]}")

    def s(self, method, path, body=None):
        return self.call(method, f"/session/{self.session}{path}", body)

    def open(self, url):
        self.s("POST", "/url", {"url": url})

    def js(self, script):
        return self.s("POST", "/execute/sync", {"script": script, "args": []})

    def cdp(self, command, params):
        return self.s("POST", "/goog/cdp/execute", {"cmd": command, "params": params})

    def before_page_scripts(self, source):
        """Runs source in every page from now on, before the page's own scripts; returns its id."""
        return self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": source})["identifier"]

    def forget_script(self, identifier):
        self.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})

    def tap(self, x, y):
        """A press and release at (x, y) in the page, held long enough for the game to see both."""
        self.s("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "duration": 0, "x": x, "y": y, "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 150},
                        {"type": "pointerUp", "button": 0}]}]})
        self.s("DELETE", "/actions")

    def screenshot(self):
        return base64.b64decode(self.s("GET", "/screenshot"))

    def logs(self):
        return self.s("POST", "/se/log", {"type": "browser"}) or []

    def close(self):
        try:
            self.s("DELETE", "")
        finally:
            self.driver.terminate()
            self.driver.wait(10)


def pixels(png):
    """RGB(A) rows of an 8-bit, non-interlaced PNG, as Chromium writes them."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(png):
        length = int.from_bytes(png[pos:pos + 4], "big")
        kind, data = png[pos + 4:pos + 8], png[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height = int.from_bytes(data[0:4], "big"), int.from_bytes(data[4:8], "big")
            channels = {2: 3, 6: 4}[data[9]]
        elif kind == b"IDAT":
            idat += data
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def sample(png, step=8):
    """Every step-th pixel's grey level: enough to tell a picture from a blank or a copy."""
    width, height, channels, rows = pixels(png)
    return [sum(rows[y][x * channels:x * channels + 3]) // 3 for y in range(0, height, step) for x in range(0, width, step)]


def spread(values):
    mean = sum(values) / len(values)
    return (sum((v - mean) ** 2 for v in values) / len(values)) ** 0.5


def difference(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def problems(entries):
    """Console errors and WebGL complaints (Chromium reports GL errors as console warnings)."""
    found = []
    for e in entries:
        text = e.get("message", "")
        if any(h in text for h in HARMLESS):
            continue
        if e.get("level") == "SEVERE" or "WebGL" in text or "GL_INVALID" in text or "GL ERROR" in text:
            found.append(f"{e.get('level')}: {text}")
    return found


def wait_for(browser, what, condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        state = browser.js("return window.roadwrath || null;")
        if state and state.get("failure") and not state.get("ended"):
            raise CheckFailed(f"the page says: {state['failure']}")
        if state and condition(state):
            return state
        time.sleep(0.25)
    raise CheckFailed(f"{what} did not happen within {seconds} s")


def stored_settings(browser):
    """The settings file as the game last wrote it in the browser, key to value."""
    data = browser.js("""
        try { const b = window.Module.FS.readFile('/roadwrath/settings.db'); let t = '';
              for (let i = 0; i < b.length; i += 8192) t += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
              return btoa(t); }
        catch (e) { return null; }""")
    if data is None:
        return {}
    with tempfile.NamedTemporaryFile(suffix=".db") as f:
        f.write(base64.b64decode(data))
        f.flush()
        with sqlite3.connect(f.name) as db:
            return dict(db.execute("SELECT key, value FROM settings"))


def advert_shown(browser):
    return browser.js("return window.Module._roadwrath_advert_shown();") == 1


def close_advert(browser):
    """Closes the full-screen advert holding the game by its CLOSE, as a player does."""
    if spread(sample(browser.screenshot())) < 2:
        raise CheckFailed("a full-screen advert shows a blank picture")
    for _ in range(20):
        browser.tap(*ADVERT_CLOSE)
        time.sleep(0.5)
        if not advert_shown(browser):
            return
    raise CheckFailed("a full-screen advert did not close by its CLOSE")


def look_at_run(browser):
    """The run's picture, once any advert over it is closed."""
    if advert_shown(browser):
        close_advert(browser)
        time.sleep(0.5)
    return sample(browser.screenshot())


def tap_through(browser, what, where):
    """Taps a button and checks the picture answered: a tap that leads nowhere is a fault."""
    before = sample(browser.screenshot())
    browser.tap(*where)
    time.sleep(1)
    after = sample(browser.screenshot())
    if spread(after) < 2:
        raise CheckFailed(f"after tapping {what} the picture is blank")
    if difference(before, after) < 2:
        raise CheckFailed(f"tapping {what} at {where} changed nothing on the screen")


def walk_into_run(browser, url):
    # A first launch: the splash, then the consent panel in place of the main menu; ACCEPT is stored.
    browser.open(url + "?autostart")
    wait_for(browser, "the consent panel", lambda s: "MainMenu" in s["scenes"], 60)
    time.sleep(1)
    if stored_settings(browser).get("Privacy") == "true":
        raise CheckFailed("a first launch's store already holds the player's consent")
    consent = sample(browser.screenshot())
    if spread(consent) < 2:
        raise CheckFailed("the consent panel is a blank picture")
    tap_through(browser, "ACCEPT", ACCEPT)
    end = time.monotonic() + 10
    while stored_settings(browser).get("Privacy") != "true":
        if time.monotonic() > end:
            raise CheckFailed("tapping ACCEPT did not store the player's consent")
        time.sleep(0.25)
    # The main menu into a run: PLAY, the loadout's DRIVE, then tilt to steer. The game may put an
    # interstitial up on the way; the player closes it and the run loads.
    tap_through(browser, "PLAY", PLAY)
    tap_through(browser, "DRIVE", DRIVE)
    browser.tap(*TILT)
    end = time.monotonic() + 60
    while "GamePlay" not in browser.js("return window.roadwrath.scenes;"):
        if time.monotonic() > end:
            raise CheckFailed("tapping TILT did not lead into a run within 60 s")
        if advert_shown(browser):
            close_advert(browser)
            print("browser_check: closed a full-screen advert on the way into the run")
        time.sleep(0.25)
    # The run reached from the menus plays, and steers by device motion as chosen.
    time.sleep(2)
    first = look_at_run(browser)
    tilt = tilt_after(browser, -4.9, 0, 8.5)
    time.sleep(SHOT_INTERVAL)
    second = look_at_run(browser)
    if spread(second) < 2 or difference(first, second) < 0.5:
        raise CheckFailed("the run reached from the menus shows a blank or unchanging picture")
    if tilt is None or abs(tilt - 0.5) > 0.02:
        raise CheckFailed(f"in the run chosen to steer by tilt, a device-motion tilt of 0.5 g reached the game as {tilt}")


def check(browser, url, seconds, screenshot_file):
    # 1. From the splash through consent and the menus into a run, as a player taps them.
    walk_into_run(browser, url)
    # 2. The autopilot plays a run for the given time, or until it crashes out of it (the program
    # then ends, as on a desktop); the picture must keep changing all the while. An advert that
    # holds the game is closed as a player would and not counted as a look at the run.
    browser.open(url + "?autostart&autopilot&seed=7")
    wait_for(browser, "the run", lambda s: "GamePlay" in s["scenes"], 60)
    shots, last_png, end = [], b"", time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(SHOT_INTERVAL)
        if advert_shown(browser):
            close_advert(browser)
            continue
        png = browser.screenshot()
        if browser.js("return window.roadwrath.ended;"):
            break
        shots.append(sample(png))
        last_png = png
        if spread(shots[-1]) < 2:
            raise CheckFailed("the run shows a blank picture")
    if len(shots) < 2:
        raise CheckFailed("the run ended before it could be looked at twice")
    if min(difference(a, b) for a, b in zip(shots, shots[1:])) < 0.5:
        raise CheckFailed("the run's picture stopped changing")
    if screenshot_file:
        with open(screenshot_file, "wb") as f:
            f.write(last_png)
    # 3. A reload starts from what the store wrote: the run counted above is in the file again.
    browser.open(url + "?autostart&scene=MainMenu")
    wait_for(browser, "the menu after a reload", lambda s: "MainMenu" in s["scenes"], 60)
    kept = browser.js("""
        const FS = window.Module.FS;
        try { return new TextDecoder('latin1').decode(FS.readFile('/roadwrath/settings.db')).includes('Infocount'); }
        catch (e) { return false; }""")
    if not kept:
        raise CheckFailed("the settings written in the run did not survive a reload")
    check_tilt(browser)
    found = problems(browser.logs())
    if found:
        raise CheckFailed("the console reports:\n  " + "\n  ".join(found))
    check_refusals(browser, url)
    check_back_key(browser, url)


def check_back_key(browser, url):
    # The browser's back is the game's back key: from the main menu it quits, as on a phone.
    browser.open(url + "?autostart&scene=MainMenu")
    wait_for(browser, "the menu", lambda s: "MainMenu" in s["scenes"], 60)
    time.sleep(1)
    browser.s("POST", "/back", {})
    wait_for(browser, "quitting from the menu by the back key", lambda s: s["ended"], 20)


def tilt_after(browser, x, y, z):
    """The game's sideways tilt after a device-motion event with this acceleration (m/s², device axes)."""
    browser.js(f"window.dispatchEvent(new DeviceMotionEvent('devicemotion', "
               f"{{accelerationIncludingGravity: {{x: {x}, y: {y}, z: {z}}}, interval: 16}}));")
    time.sleep(0.5)
    return browser.js("return window.Module._roadwrath_tilt_x();")


def check_tilt(browser):
    # Held upright, its right edge down: half a g to the right. Then the same push along the
    # device's length, with the screen turned to landscape: now it is the sideways tilt.
    right = tilt_after(browser, -4.9, 0, 8.5)
    if right is None or abs(right - 0.5) > 0.02:
        raise CheckFailed(f"a device-motion event tilting right by 0.5 g reached the game as {right}")
    browser.cdp("Emulation.setDeviceMetricsOverride", {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1,
                "mobile": False, "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
    try:
        turned = tilt_after(browser, 0, -4.9, 8.5)
    finally:
        browser.cdp("Emulation.clearDeviceMetricsOverride", {})
    if turned is None or abs(turned + 0.5) > 0.02:
        raise CheckFailed(f"with the screen turned to landscape, the same tilt reached the game as {turned}, not -0.5")


def check_refusals(browser, url):
    # Storage refused, as private browsing does: the game plays on and the page says so once.
    refuse = browser.before_page_scripts(
        "IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };")
    try:
        browser.open(url + "?autostart")
        state = wait_for(browser, "the menu without storage", lambda s: "MainMenu" in s["scenes"], 60)
    finally:
        browser.forget_script(refuse)
    if len(state["notices"]) != 1 or "saved data" not in state["notices"][0]:
        raise CheckFailed(f"without storage the page should say so once, it said {state['notices']}")
    # No WebGL 2: a message on the page, not a black canvas.
    no_gl = browser.before_page_scripts("""
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };""")
    try:
        browser.open(url + "?autostart")
        time.sleep(1)
        failure = browser.js("return window.roadwrath.failure;")
    finally:
        browser.forget_script(no_gl)
    if "WebGL 2" not in failure:
        raise CheckFailed(f"without WebGL 2 the page should say so, it says {failure!r}")
    browser.logs()  # that case's console error is the page's own, and expected


def download_sizes(web_dir):
    """What a browser fetches, as served plain and compressed (gzip -9; brotli when installed)."""
    import gzip
    names = ["index.html", "page.css", "page.js", "roadwrath.js", "roadwrath.wasm"]
    plain = zipped = brotli = 0
    for name in names:
        data = open(os.path.join(web_dir, name), "rb").read()
        plain += len(data)
        zipped += len(gzip.compress(data, 9))
        if shutil.which("brotli"):
            brotli += len(subprocess.run(["brotli", "-c", "-q", "11"], input=data, capture_output=True, check=True).stdout)
    line = f"download: {plain / 1e6:.2f} MB plain, {zipped / 1e6:.2f} MB gzip"
    print(line + (f", {brotli / 1e6:.2f} MB brotli" if brotli else ""))


def bench(browser, url, seconds):
    browser.open(url + "?autostart")
    s = wait_for(browser, "the menu", lambda s: "MainMenu" in s["scenes"], 60)
    splash = s["scenes"].get("Splash")
    print(f"page load to first splash frame: {splash:.0f} ms" if splash else "no splash frame seen")
    print(f"page load to first menu frame, through the splash's 4 s: {s['scenes']['MainMenu']:.0f} ms")
    browser.open(url + "?autostart&scene=MainMenu")
    s = wait_for(browser, "the menu", lambda s: "MainMenu" in s["scenes"], 60)
    print(f"page load to first menu frame (?scene=MainMenu): {s['scenes']['MainMenu']:.0f} ms")
    browser.open(url + "?autostart&autopilot&seed=7")
    wait_for(browser, "the run", lambda s: "GamePlay" in s["scenes"], 60)
    time.sleep(3)
    before = browser.js("return [window.roadwrath.frames, performance.now()];")
    time.sleep(seconds)
    after = browser.js("return [window.roadwrath.frames, performance.now()];")
    fps = (after[0] - before[0]) / ((after[1] - before[1]) / 1000.0)
    print(f"autopilot run at {WIDTH}x{HEIGHT} under SwiftShader: {fps:.1f} frames/s over {seconds:.0f} s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("web_dir")
    parser.add_argument("--screenshot")
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--bench", action="store_true")
    parser.add_argument("--skip-without-build", action="store_true", help="exit 77 (skipped) when there is no web build")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.web_dir, "roadwrath.wasm")):
        print(f"browser_check: no web build in {args.web_dir} (scripts/build-web makes it)", file=sys.stderr)
        return 77 if args.skip_without_build else 1
    server = serve(args.web_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="roadwrath-chromium-")
    browser = None
    try:
        browser = Browser(profile)
        if args.bench:
            download_sizes(args.web_dir)
            bench(browser, url, args.seconds)
        else:
            check(browser, url, args.seconds, args.screenshot)
            print("browser_check: the web build played in Chromium: splash, consent and menus into a run, "
                  "a changing autopilot run, settings kept, tilt, refusals, back key")
        return 0
    except CheckFailed as e:
        print(f"browser_check: {e}", file=sys.stderr)
        if browser:
            for entry in browser.logs()[-30:]:
                print(f"  console {entry.get('level')}: {entry.get('message')}", file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
