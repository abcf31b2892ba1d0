// The program's calls into the page (host/sdl/page.h), and the page's side of
// a few of Emscripten's calls that SDL makes. The page itself (web/page.js)
// provides the Module functions named here.
mergeInto(LibraryManager.library, {
  // Waits the whole time, as a sleep does, with the thread handed back to the
  // browser. A timer wakes a little before the time (timers fire late rather
  // than early), then message events, which the browser runs at once, carry
  // on to the moment itself. Both resume from a message event: a timer set
  // from a timer's own callback is held back to at least 4 ms once such calls
  // nest, one set from a message event is not.
  $pageWake: { channel: null, resume: null, until: 0, early: 1 },
  // SDL's audio code uses the last two from inline JavaScript, which cannot
  // ask for them itself.
  kestravon_page_sleep__deps: ['$pageWake', '$autoResumeAudioContext', '$dynCall'],
  kestravon_page_sleep__sig: 'vd',
  kestravon_page_sleep: function(ms) {
    Asyncify.handleSleep(function(wakeUp) {
      if (!pageWake.channel) {
        pageWake.channel = new MessageChannel();
        pageWake.channel.port1.onmessage = function() {
          if (performance.now() < pageWake.until) {
            pageWake.channel.port2.postMessage(0);
            return;
          }
          var resume = pageWake.resume;
          pageWake.resume = null;
          if (resume) resume();
        };
      }
      pageWake.resume = wakeUp;
      pageWake.until = performance.now() + ms;
      setTimeout(function() { pageWake.channel.port2.postMessage(0); }, Math.max(0, Math.floor(ms - pageWake.early)));
    });
  },

  // Waits up to ms milliseconds, handing the thread back to the browser, and
  // ends early when input arrives: a key, a change of focus, visibility or
  // size, a pad coming or going. Pads send no events for their buttons and
  // sticks, so while one is connected they are looked at every few
  // milliseconds (in JavaScript, without waking the program). Input that came
  // since the last wait (a key, or pads not as the last wait left them) ends
  // the next one at once, as the program may not have fetched it yet. Returns 1 when input ended the wait. Nothing here
  // needs the moment itself: the timer is left to fire when it does.
  $pageInput: {
    resume: null, timer: 0, poll: 0, step: 16, listening: false, arrived: false, pads: '',
    // The connected pads' buttons and sticks as one list of numbers.
    padState: function() {
      var state = [];
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (var i = 0; i < pads.length; ++i) {
        var pad = pads[i];
        if (!pad || !pad.connected) continue;
        state.push(i);
        for (var b = 0; b < pad.buttons.length; ++b) state.push(pad.buttons[b].pressed ? 1 : 0, pad.buttons[b].value);
        for (var a = 0; a < pad.axes.length; ++a) state.push(pad.axes[a]);
      }
      return state.join(' ');
    },
    end: function(input) {
      if (input) pageInput.arrived = true;
      var resume = pageInput.resume;
      if (!resume) return;
      pageInput.resume = null;
      pageInput.arrived = false;
      clearTimeout(pageInput.timer);
      clearTimeout(pageInput.poll);
      resume(input);
    },
  },
  kestravon_page_wait_input__deps: ['$pageInput'],
  kestravon_page_wait_input__sig: 'id',
  kestravon_page_wait_input: function(ms) {
    if (!pageInput.listening) {
      pageInput.listening = true;
      var end = function() { pageInput.end(1); };
      ['keydown', 'keyup', 'focus', 'blur', 'resize', 'gamepadconnected', 'gamepaddisconnected'].forEach(
          function(name) { window.addEventListener(name, end, true); });
      document.addEventListener('visibilitychange', end, true);
    }
    // Resuming (Asyncify rewinding back to this call) must reach handleSleep,
    // which hands over the wait's result: the pads may have changed since
    // the wait ended, and an early return here would leave the rewind
    // unfinished.
    var pads = '';
    if (Asyncify.state === Asyncify.State.Normal) {
      pads = pageInput.padState();
      if (pageInput.arrived || pads !== pageInput.pads) {
        pageInput.arrived = false;
        pageInput.pads = pads;
        return 1;
      }
    }
    return Asyncify.handleSleep(function(wakeUp) {
      pageInput.resume = wakeUp;
      pageInput.timer = setTimeout(function() { pageInput.end(0); }, Math.ceil(ms));
      if (pads === '') return;
      var look = function() {
        pageInput.pads = pageInput.padState();
        if (pageInput.pads !== pads) pageInput.end(1);
        else pageInput.poll = setTimeout(look, pageInput.step);
      };
      pageInput.poll = setTimeout(look, pageInput.step);
    });
  },

  kestravon_page_download__sig: 'vi',
  kestravon_page_download: function(path) {
    var name = UTF8ToString(path);
    // New files take their mode from the umask, which starts at 0777 in the
    // page's file system: the screenshot is made readable to read it back.
    FS.chmod(name, 420 /* 0644 */);
    var bytes = FS.readFile(name);
    FS.unlink(name);
    if (Module['onScreenshot']) Module['onScreenshot'](name.replace(/^.*\//, ''), bytes);
  },

  kestravon_page_ended__sig: 'viiii',
  kestravon_page_ended: function(status, pixels, width, height) {
    var rgba = new Uint8ClampedArray(width * height * 4);
    for (var i = 0; i < width * height; ++i) {
      var p = HEAPU32[(pixels >> 2) + i];
      rgba[4 * i] = (p >> 16) & 255;
      rgba[4 * i + 1] = (p >> 8) & 255;
      rgba[4 * i + 2] = p & 255;
      rgba[4 * i + 3] = 255;
    }
    if (Module['onProgramEnd']) Module['onProgramEnd'](status, rgba, width, height);
  },

  kestravon_page_load_settings__deps: ['malloc'],
  kestravon_page_load_settings__sig: 'ii',
  kestravon_page_load_settings: function(text) {
    var stored = Module['loadSettings'] ? Module['loadSettings']() : undefined;
    if (stored === undefined) return -1;
    if (stored === null) return 0;
    var size = lengthBytesUTF8(stored) + 1;
    var copy = _malloc(size);
    stringToUTF8(stored, copy, size);
    HEAP32[text >> 2] = copy;
    return 1;
  },

  kestravon_page_save_settings__sig: 'ii',
  kestravon_page_save_settings: function(text) {
    return Module['saveSettings'] && Module['saveSettings'](UTF8ToString(text)) ? 1 : 0;
  },

  kestravon_page_pad_moment__sig: 'vi',
  kestravon_page_pad_moment: function(roles) {
    if (Module['onPadMoment']) Module['onPadMoment'](UTF8ToString(roles));
  },

  // SDL 2's window surface stays at the canvas's CSS size on a screen of
  // more than one device pixel per CSS pixel, in a corner of the larger
  // canvas. So SDL is told the canvas's size in device pixels as its size,
  // and a ratio of 1: its surface then has one pixel per device pixel, and
  // the page's style keeps the canvas at its CSS size. The page gives the
  // exact size where the browser tells it (Module.canvasPixels).
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() { return 1; },
  emscripten_get_element_css_size__deps: ['$findEventTarget'],
  emscripten_get_element_css_size__sig: 'iiii',
  emscripten_get_element_css_size: function(target, width, height) {
    target = target ? findEventTarget(target) : Module['canvas'];
    if (!target || !target.getBoundingClientRect) return {{{ cDefine('EMSCRIPTEN_RESULT_UNKNOWN_TARGET') }}};
    var pixels = target === Module['canvas'] && Module['canvasPixels'];
    var rect = target.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    HEAPF64[width >> 3] = pixels ? pixels.width : Math.round(rect.width * ratio);
    HEAPF64[height >> 3] = pixels ? pixels.height : Math.round(rect.height * ratio);
    return {{{ cDefine('EMSCRIPTEN_RESULT_SUCCESS') }}};
  },

  // Full screen is the page's (its game area, with the touch controls, on
  // and off): SDL's request turns it on or off, and SDL is told it failed
  // and never hears of the change, so that it goes on following the canvas's
  // size as in a window.
  emscripten_request_fullscreen_strategy__sig: 'iiii',
  emscripten_request_fullscreen_strategy: function() {
    if (Module['toggleFullScreen']) Module['toggleFullScreen']();
    return {{{ cDefine('EMSCRIPTEN_RESULT_FAILED') }}};
  },
  emscripten_exit_fullscreen__sig: 'i',
  emscripten_exit_fullscreen: function() {
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
    return {{{ cDefine('EMSCRIPTEN_RESULT_SUCCESS') }}};
  },
  emscripten_set_fullscreenchange_callback_on_thread__sig: 'iiiiii',
  emscripten_set_fullscreenchange_callback_on_thread: function() {
    return {{{ cDefine('EMSCRIPTEN_RESULT_SUCCESS') }}};
  },
});
