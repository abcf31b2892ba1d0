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
