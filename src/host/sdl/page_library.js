// The program's calls into the page (host/web/page.h). The page itself
// (web/page.js) provides Module.onScreenshot and Module.onProgramEnd.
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
    var pads = pageInput.padState();
    if (pageInput.arrived || pads !== pageInput.pads) {
      pageInput.arrived = false;
      pageInput.pads = pads;
      return 1;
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
});
