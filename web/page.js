// The page around the game: starts it on the first click or key (which also
// lets the browser play its sound), passes the keys the browser would keep,
// saves screenshots as downloads, and shows the final screen when the
// program ends.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const screenArea = $('screen');
  const start = $('start');
  let ready = false;    // the program is loaded
  let wanted = false;   // the player asked to start
  let started = false;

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
    onRuntimeInitialized() {
      ready = true;
      $('loading').textContent = '';
      run();
    },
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
      $('end').hidden = false;
      window.kestravonEnded = status;
      if (document.fullscreenElement) document.exitFullscreen();
    },
  };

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

  // Full screen by the button; SDL handles F11 and Left Alt+Enter itself. In
  // full screen the browser may let the page have the keys it normally keeps.
  $('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else screenArea.requestFullscreen().catch(() => {});
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', () => {
    if (!navigator.keyboard || !navigator.keyboard.lock) return;
    if (document.fullscreenElement) navigator.keyboard.lock().catch(() => {});
    else navigator.keyboard.unlock();
  });

  // Alt+Q/W/E stand for Ctrl+Q/W/E, which browsers keep (Ctrl+W closes the
  // tab). The game sees a Ctrl press around the letter.
  const chordLetters = { KeyQ: 81, KeyW: 87, KeyE: 69 };
  function send(type, code, key, keyCode, ctrl) {
    const event = new KeyboardEvent(type, { code, key, ctrlKey: ctrl, bubbles: true, cancelable: true });
    Object.defineProperty(event, 'keyCode', { value: keyCode });
    Object.defineProperty(event, 'which', { value: keyCode });
    window.dispatchEvent(event);
  }
  window.addEventListener('keydown', (event) => {
    const keyCode = chordLetters[event.code];
    if (!started || !event.isTrusted || !event.altKey || event.ctrlKey || keyCode === undefined) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const key = event.code.slice(3).toLowerCase();
    send('keydown', 'ControlLeft', 'Control', 17, true);
    send('keydown', event.code, key, keyCode, true);
    send('keyup', event.code, key, keyCode, true);
    send('keyup', 'ControlLeft', 'Control', 17, false);
  }, true);
  window.addEventListener('keyup', (event) => {
    if (started && event.isTrusted && event.altKey && chordLetters[event.code] !== undefined) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);
})();
