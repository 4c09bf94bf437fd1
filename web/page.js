// The page around the game: checks for WebGL 2, downloads the module with a progress bar, keeps
// the game's data folder in IndexedDB, turns the query string into the game's options and starts
// the game on a tap, which lets its sound play and, on iOS, asks for the motion sensors.
"use strict";
(function () {
  const DATA_DIR = "/roadwrath";
  const STORAGE_DEPENDENCY = "roadwrath-storage";
  const $ = (id) => document.getElementById(id);

  // What the page and its checks can read: the time each scene first showed, and how the game ended.
  const state = (window.roadwrath = { scenes: {}, frames: 0, ended: false, failure: "", notices: [] });

  function fail(text) {
    state.failure = text;
    $("cover").hidden = false;
    $("progress").hidden = true;
    $("start").hidden = true;
    $("status").textContent = text;
  }

  // Each notice is told once, whatever keeps causing it.
  const told = new Set();
  function notice(key, text) {
    if (told.has(key)) return;
    told.add(key);
    state.notices.push(text);
    const n = $("notice");
    n.textContent = text;
    n.hidden = false;
    setTimeout(() => { n.hidden = true; }, 8000);
  }

  // ?scene=GamePlay&autopilot&seed=7 → --scene GamePlay --autopilot --seed 7. The game checks the
  // values and says what is wrong with them, as on its command line.
  const FLAGS = { autopilot: "--autopilot", offline: "--offline", dev: "--dev" };
  const VALUES = { scene: "--scene", seed: "--seed", frames: "--frames" };
  const PAGE_ONLY = { autostart: true };
  function gameArguments(search) {
    const args = ["--data-dir", DATA_DIR];
    for (const [key, value] of new URLSearchParams(search)) {
      if (key in FLAGS) {
        if (value !== "") throw new Error(`the page option ${key} takes no value, not '${value}'`);
        args.push(FLAGS[key]);
      } else if (key in VALUES) {
        args.push(VALUES[key], value);
      } else if (!(key in PAGE_ONLY)) {
        throw new Error(`unknown page option '${key}' (the page takes scene, seed, frames, autopilot, offline, dev and autostart)`);
      }
    }
    return args;
  }

  async function download(url, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url} could not be loaded (${response.status} ${response.statusText})`);
    // A compressing server gives the compressed length, the body comes uncompressed: an estimate.
    const total = Number(response.headers.get("Content-Length")) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      if (total) onProgress(Math.min(1, received / total));
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  // The data folder lives in memory and is copied to IndexedDB after each commit of the store. A
  // browser that refuses storage (private mode, a full quota) leaves it in memory: the game plays
  // on and keeps its settings while the page is open.
  let storageRefused = false;
  function refuseStorage(error) {
    storageRefused = true;
    console.warn("roadwrath: no persistent storage:", error);
    notice("storage", "This browser keeps no saved data for this page (private browsing, or storage full): " +
      "your progress lasts only while the page is open.");
  }

  function mountStorage(Module) {
    const FS = Module.FS;
    FS.mkdir(DATA_DIR);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, DATA_DIR);
    } catch (e) {
      refuseStorage(e);
      return;
    }
    Module.addRunDependency(STORAGE_DEPENDENCY);
    FS.syncfs(true, (error) => {
      if (error) refuseStorage(error);
      Module.removeRunDependency(STORAGE_DEPENDENCY);
    });
  }

  let syncing = false;
  let syncAgain = false;
  function persist() {
    if (storageRefused) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    window.Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) { refuseStorage(error); return; }
      if (syncAgain) { syncAgain = false; persist(); }
    });
  }

  // iOS asks the player before a page may read the motion sensors, and only inside a tap. Without
  // them tilt cannot steer: the steering buttons can.
  function askForMotion() {
    const refused = () => notice("motion", "Motion sensors are not available to this page, so tilting cannot steer: " +
      "choose the steering buttons when the game asks how to steer.");
    if (typeof DeviceMotionEvent === "undefined") return;
    if (typeof DeviceMotionEvent.requestPermission === "function") {
      DeviceMotionEvent.requestPermission().then((s) => { if (s !== "granted") refused(); }, refused);
    } else if (!window.isSecureContext && navigator.maxTouchPoints > 0) {
      // Phones send motion events to https pages (and localhost) only.
      refused();
    }
  }

  // A phone's back key is the game's back key, as Escape is on a desktop: the page keeps a history
  // entry of its own to catch it, until the game ends and back leaves the page again.
  function catchBackKey() {
    history.pushState({ roadwrath: true }, "");
    window.addEventListener("popstate", () => {
      if (state.ended) return;
      for (const type of ["keydown", "keyup"]) {
        window.dispatchEvent(new KeyboardEvent(type, { key: "Escape", code: "Escape", keyCode: 27, which: 27 }));
      }
      history.pushState({ roadwrath: true }, "");
    });
  }

  function start(args) {
    catchBackKey();
    $("cover").hidden = true;
    $("canvas").focus();
    askForMotion();
    // Started inside the tap, the game's audio context is allowed to play.
    window.Module.callMain(args);
  }

  function printErr(line) {
    // "roadwrath: ..." is the one line the program prints when it cannot go on.
    if (line.startsWith("roadwrath: ")) {
      console.error(line);
      fail(line.slice("roadwrath: ".length));
    } else {
      console.warn(line);
    }
  }

  async function main() {
    let args;
    try {
      args = gameArguments(location.search);
    } catch (e) {
      fail(e.message);
      console.error("roadwrath: " + e.message);
      return;
    }
    if (!document.createElement("canvas").getContext("webgl2")) {
      fail("Roadwrath needs WebGL 2, which this browser cannot give it here (it may be switched off, or the " +
        "graphics driver blocked). An up-to-date Chrome, Firefox or Safari with hardware acceleration on has it.");
      console.error("roadwrath: no WebGL 2");
      return;
    }
    $("canvas").addEventListener("webglcontextlost", (e) => {
      e.preventDefault();
      fail("The graphics context was lost (the browser reclaimed it). Reload the page to play on.");
    });
    const autostart = new URLSearchParams(location.search).has("autostart");
    let wasm;
    try {
      wasm = await download("roadwrath.wasm", (share) => { $("bar").style.width = `${Math.round(share * 100)}%`; });
    } catch (e) {
      fail(e.message);
      console.error("roadwrath: " + e.message);
      return;
    }
    $("bar").style.width = "100%";
    $("status").textContent = "Starting…";
    window.Module = {
      canvas: $("canvas"),
      wasmBinary: wasm,
      noInitialRun: true,
      preRun: [mountStorage],
      print: (line) => console.log(line),
      printErr,
      onAbort: (what) => fail(`The game stopped: ${what}`),
      onRuntimeInitialized: () => {
        if (autostart) { start(args); return; }
        $("status").textContent = "";
        $("progress").hidden = true;
        const button = $("start");
        button.hidden = false;
        button.addEventListener("click", () => start(args), { once: true });
      },
      roadwrathPersist: persist,
      roadwrathSceneShown: (name) => {
        if (!(name in state.scenes)) state.scenes[name] = performance.now();
      },
      roadwrathEnded: () => {
        state.ended = true;
        if (!state.failure) fail("The game has ended. Reload the page to play again.");
      },
    };
    const script = document.createElement("script");
    script.src = "roadwrath.js";
    script.onerror = () => fail("roadwrath.js could not be loaded");
    document.body.appendChild(script);
    // Frames the page itself draws, for the checks' frame rate.
    const count = () => { state.frames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  }

  main();
})();
