// The page around the game: loads it with a progress bar (or says why it
// cannot), starts it on the first click, tap or key (which also lets the
// browser play its sound), keeps its settings in the browser's storage,
// owns full screen, passes the keys the browser would keep, plays by touch,
// saves screenshots as downloads, and shows the final screen when the
// program ends.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const screenArea = $('screen');
  const start = $('start');
  const settingsKey = 'kestravon.settings';
  let ready = false;    // the program is loaded
  let wanted = false;   // the player asked to start
  let started = false;
  let ended = false;
  let leaving = false;  // the page reloads on purpose
  const touch = window.kestravonTouch($('touch'));

  // --- loading ---

  function showProblem(text) {
    const loading = $('loading');
    loading.textContent = text;
    loading.className = 'problem';
    $('progress').hidden = true;
    start.querySelector('.big').hidden = true;
  }

  function showProgress(done, total) {
    $('progress-bar').style.width = `${total > 0 ? Math.min(100, (100 * done) / total) : 0}%`;
  }

  // The sizes of the page's files as built (files.json, written with the
  // compressed copies), for the progress bar when the server compresses.
  const builtSizes = fetch('files.json').then((r) => (r.ok ? r.json() : {})).then((f) => f.sizes || {}, () => ({}));

  // The program's code, counted as it arrives.
  async function fetchWithProgress(name) {
    let response;
    try {
      response = await fetch(name);
    } catch (error) {
      throw new Error(`${name} could not be fetched (${error.message}).`);
    }
    if (!response.ok) throw new Error(`${name} is missing on the server (${response.status} ${response.statusText}).`);
    const encoded = response.headers.get('Content-Encoding');
    const total = encoded && encoded !== 'identity' ? (await builtSizes)[name] || 0
      : Number(response.headers.get('Content-Length') || 0);
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const parts = [];
    let done = 0;
    for (;;) {
      const { value, done: finished } = await reader.read();
      if (finished) break;
      parts.push(value);
      done += value.length;
      showProgress(done, total);
    }
    const bytes = new Uint8Array(done);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  function loadingProblem() {
    if (location.protocol === 'file:') {
      return 'This page must come from a web server: browsers do not run its program from a file:// address. ' +
        'Run "make web-run", or serve the folder with any static web server.';
    }
    if (typeof WebAssembly !== 'object') {
      return 'This browser cannot run the game: it lacks WebAssembly. Any current browser has it.';
    }
    return '';
  }

  // --- starting and ending ---

  function run() {
    if (started || !ready || !wanted) return;
    started = true;
    start.hidden = true;
    canvas.focus();
    Module.callMain(window.kestravonArguments || []);
  }

  function ask() {
    wanted = true;
    run();
  }

  // Emscripten reads this object when kestravon.js loads.
  window.Module = {
    canvas: canvas,
    // Settings for a run, from a test or the console: environment variables
    // (e.g. KESTRAVON_FRAME_LOG) and the program's arguments (kestravonArguments).
    preRun: [() => Object.assign(ENV, window.kestravonEnvironment || {})],
    instantiateWasm(imports, receive) {
      fetchWithProgress('kestravon.wasm')
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => showProblem(`The game could not be loaded: ${error.message}`));
      return {};
    },
    onRuntimeInitialized() {
      ready = true;
      $('loading').textContent = '';
      $('progress').hidden = true;
      run();
    },
    onAbort: (what) => showProblem(`The game stopped: ${what}`),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onScreenshot(name, bytes) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    },
    onProgramEnd(status, rgba, width, height) {
      const final = $('final');
      final.width = width;
      final.height = height;
      final.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
      $('end-note').textContent = status === 0 ? 'The program has ended.' : `The program ended with status ${status}.`;
      canvas.hidden = true;
      $('touch').hidden = true;
      $('end').hidden = false;
      ended = true;
      window.kestravonEnded = status;
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    },
    // The settings text (null: none kept yet; undefined: no storage).
    loadSettings() {
      try {
        return localStorage.getItem(settingsKey);
      } catch (error) {
        return undefined;
      }
    },
    saveSettings(text) {
      try {
        localStorage.setItem(settingsKey, text);
        return true;
      } catch (error) {
        return false;
      }
    },
    toggleFullScreen,
    onPadMoment: (roles) => touch.label(roles),
  };

  const problem = loadingProblem();
  if (problem) {
    showProblem(problem);
  } else {
    const script = document.createElement('script');
    script.src = 'kestravon.js';
    script.onerror = () => showProblem('The game could not be loaded: kestravon.js is missing on the server.');
    document.body.appendChild(script);
  }

  start.addEventListener('click', ask);
  window.addEventListener('keydown', (event) => {
    if (!started && !event.repeat && !['Control', 'Alt', 'Shift', 'Meta'].includes(event.key)) {
      // The key only starts the game: it does not reach it.
      event.preventDefault();
      event.stopPropagation();
      ask();
    }
  }, true);
  $('again').addEventListener('click', () => location.reload());

  // A game in flight is not left unasked.
  window.addEventListener('beforeunload', (event) => {
    if (!started || ended || leaving) return;
    event.preventDefault();
    event.returnValue = '';
  });

  $('reset').addEventListener('click', () => {
    if (started && !ended && !window.confirm('Reset the settings and start again?')) return;
    try {
      localStorage.removeItem(settingsKey);
    } catch (error) {
      // Nothing is kept without storage.
    }
    if (started && !ended) {
      leaving = true;
      location.reload();
    } else {
      $('reset-note').textContent = 'The settings are back to the defaults.';
    }
  });

  // The mouse wheel scrolls the page to the controls, over the game too.
  window.addEventListener('wheel', (event) => event.stopPropagation(), true);

  // SDL follows the canvas's size on the window's resize events, but the
  // canvas also changes size without one (full screen of the game area, the
  // hints moving): each change is told as one. The size in device pixels is
  // kept exact where the browser gives it (and gives it right: an emulated
  // pixel ratio leaves it at the CSS size).
  const resized = (entries) => {
    const entry = entries[entries.length - 1];
    const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    const ratio = window.devicePixelRatio || 1;
    const near = (pixels, css) => Math.abs(pixels - css * ratio) <= 1;
    Module.canvasPixels = box && near(box.inlineSize, entry.contentRect.width)
      && near(box.blockSize, entry.contentRect.height) ? { width: box.inlineSize, height: box.blockSize } : null;
    window.dispatchEvent(new Event('resize'));
  };
  try {
    new ResizeObserver(resized).observe(canvas, { box: 'device-pixel-content-box' });
  } catch (error) {
    new ResizeObserver(resized).observe(canvas);
  }

  // --- full screen ---

  // F11, Left Alt+Enter (through SDL) and the button all come here: the game
  // area, with the touch controls, fills the screen.
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (screenArea.requestFullscreen) {
      screenArea.requestFullscreen().catch(() => {});
    }
    canvas.focus();
  }
  $('fullscreen').addEventListener('click', toggleFullScreen);

  // In full screen the browser may let the page have the keys it normally
  // keeps (Ctrl+Q/W/E), but not Esc: Esc leaves full screen, and the game's
  // Esc is Backspace there.
  let fullScreenLeft = -Infinity;
  document.addEventListener('fullscreenchange', () => {
    const full = document.fullscreenElement !== null;
    if (!full) fullScreenLeft = performance.now();
    canvas.style.cursor = full ? 'none' : '';
    if (!navigator.keyboard || !navigator.keyboard.lock) return;
    if (full) navigator.keyboard.lock(['KeyQ', 'KeyW', 'KeyE']).catch(() => {});
    else navigator.keyboard.unlock();
  });

  // Key events the page makes for the game.
  function send(type, code, key, keyCode, ctrl) {
    const event = new KeyboardEvent(type, { code, key, ctrlKey: ctrl, bubbles: true, cancelable: true });
    Object.defineProperty(event, 'keyCode', { value: keyCode });
    Object.defineProperty(event, 'which', { value: keyCode });
    window.dispatchEvent(event);
  }

  function swallow(event) {
    event.preventDefault();
    event.stopImmediatePropagation();
  }

  let escLeavesFullScreen = false;
  window.addEventListener('keydown', (event) => {
    if (!started || !event.isTrusted) return;
    if (event.code === 'Escape') {
      // The browser may leave full screen before the key arrives.
      escLeavesFullScreen = document.fullscreenElement !== null || performance.now() - fullScreenLeft < 500;
      if (!escLeavesFullScreen) return;
      event.stopImmediatePropagation();
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    } else if (event.code === 'Backspace' && !event.altKey && !event.ctrlKey && !event.metaKey) {
      swallow(event);
      send('keydown', 'Escape', 'Escape', 27, false);
    }
  }, true);
  window.addEventListener('keyup', (event) => {
    if (!started || !event.isTrusted) return;
    if (event.code === 'Escape' && escLeavesFullScreen) {
      escLeavesFullScreen = false;
      event.stopImmediatePropagation();
    } else if (event.code === 'Backspace' && !event.altKey && !event.ctrlKey && !event.metaKey) {
      swallow(event);
      send('keyup', 'Escape', 'Escape', 27, false);
    }
  }, true);

  // Alt+Q/W/E stand for Ctrl+Q/W/E, which browsers keep (Ctrl+W closes the
  // tab). The game sees a Ctrl press around the letter.
  const chordLetters = { KeyQ: 81, KeyW: 87, KeyE: 69 };
  window.addEventListener('keydown', (event) => {
    const keyCode = chordLetters[event.code];
    if (!started || !event.isTrusted || !event.altKey || event.ctrlKey || keyCode === undefined) return;
    swallow(event);
    const key = event.code.slice(3).toLowerCase();
    send('keydown', 'ControlLeft', 'Control', 17, true);
    send('keydown', event.code, key, keyCode, true);
    send('keyup', event.code, key, keyCode, true);
    send('keyup', 'ControlLeft', 'Control', 17, false);
  }, true);
  window.addEventListener('keyup', (event) => {
    if (started && event.isTrusted && event.altKey && chordLetters[event.code] !== undefined) swallow(event);
  }, true);

  // --- offline ---

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
})();
