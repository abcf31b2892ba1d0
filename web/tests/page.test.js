// The game in a real browser (headless Chromium), played through its page
// from the first question to the closing pages: with the keyboard, with a
// gamepad through the Gamepad API, at two pixels per CSS pixel with full
// screen, and by touch alone on an emulated phone; and the page's own work:
// settings kept, loading problems told.
//
//   KESTRAVON_PAGE=build/web KESTRAVON_NATIVE=build/release/kestravon node --test web/tests/
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../serve.js');
const { pathToFileURL } = require('url');
const { KnownDevices } = require('puppeteer-core');
const { launch, installFakePad, testPort, touchScreen, sleep, waitFor, addPageHelpers } = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const pageDir = path.resolve(root, process.env.KESTRAVON_PAGE || 'build/web');
const native = path.resolve(root, process.env.KESTRAVON_NATIVE || 'build/release/kestravon');


let server;
let browser;
let chromium;
let address;
let questionPng;  // the native headless picture of the level question, base64

// The native program's picture at the level question, where it waits for a
// key: the same on every run and every clock.
function nativeQuestionPicture() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kestravon-native-'));
  try {
    const script = path.join(work, 'start.txt');
    fs.copyFileSync(path.join(root, 'tests/e2e/scripts/start_up.txt'), script);
    // The run ends at its time limit, waiting at the question.
    spawnSync(native, ['--headless', '--input', script, '--shot', 'level_question:question.png', '--max-ms', '20000'],
      { cwd: work, stdio: 'ignore' });
    return fs.readFileSync(path.join(work, 'question.png')).toString('base64');
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'kestravon.wasm')), `no page built in ${pageDir} (make web)`);
  questionPng = nativeQuestionPicture();
  server = await serve(pageDir, testPort());
  address = `http://127.0.0.1:${server.address().port}/`;
  chromium = await launch();
  browser = chromium.browser;
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.close();
});

// A page with the canvas exactly 640x480 CSS pixels at the pixel ratio (so
// the 4:3 area is the whole canvas), or a phone's screen; the helpers added,
// and the program's messages kept.
async function openPage({ pad = false, ratio = 1, phone = null, url = address } = {}) {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(message.text()));
  page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
  if (pad) await page.evaluateOnNewDocument(installFakePad);
  if (phone) await page.emulate(phone);
  else await page.setViewport({ width: 640, height: 520, deviceScaleFactor: ratio });
  await page.goto(url);
  for (let i = 0; i < 3 && !phone; ++i) {
    const box = await page.$eval('#canvas', (canvas) => canvas.getBoundingClientRect().toJSON());
    const view = page.viewport();
    await page.setViewport({ width: Math.round(view.width + 640 - box.width),
      height: Math.round(view.height + 480 - box.height), deviceScaleFactor: ratio });
  }
  await addPageHelpers(page);
  await waitFor(page, 'the start overlay', () => !document.getElementById('start').hidden);
  return { page, messages };
}

// Page errors, and the program's messages of errors.
const problems = (messages) => messages.filter((text) => /error|abort/i.test(text));

const keyboard = {
  async stick(page, x, y) {
    for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']) await page.keyboard.up(key);
    if (x < 0) await page.keyboard.down('ArrowLeft');
    if (x > 0) await page.keyboard.down('ArrowRight');
    if (y < 0) await page.keyboard.down('ArrowUp');
    if (y > 0) await page.keyboard.down('ArrowDown');
  },
  async fire(page, down) {
    if (down) await page.keyboard.down('ShiftRight'); else await page.keyboard.up('ShiftRight');
  },
};

const gamepad = {
  async stick(page, x, y) {
    await page.evaluate((ax, ay) => window.fakePad.set({ axes: [ax, ay] }), x, y);
  },
  async fire(page, down) {
    await page.evaluate((d) => window.fakePad.set({ buttons: { 0: d } }), down);
  },
};

// Answers the joystick question, calibrates (up-left, down-right, centre,
// each with a press of fire), says no to calibrating again.
async function calibrate(page, stick) {
  await page.keyboard.press('KeyY');
  for (const [x, y] of [[-1, -1], [1, 1], [0, 0]]) {
    await sleep(1000);
    await stick.stick(page, x, y);
    await sleep(300);
    await stick.fire(page, true);
    await sleep(300);
    await stick.fire(page, false);
  }
  await sleep(1000);
  await page.keyboard.press('KeyN');
}

// Holds fire for up to a second; returns the beams' pixels seen meanwhile
// (they show only during part of a frame).
async function fire(page, stick) {
  await stick.fire(page, true);
  let beams = 0;
  for (let i = 0; i < 50 && beams < 100; ++i) {
    await sleep(20);
    beams += (await page.evaluate(() => window.flightPixels())).beams;
  }
  await stick.fire(page, false);
  return beams;
}

async function mismatchesWithQuestion(page) {
  return page.evaluate(async (png) => {
    const expected = await window.decodePng(png);
    const shown = window.sampleCanvas(expected.width, expected.height);
    return shown.filter((pixel, i) => pixel !== expected.pixels[i]).length;
  }, questionPng);
}

// From the title logo to level 1. The title sequence and the briefing take
// about nine seconds; at the level question the canvas shows what the native
// program shows. The logo ends and the level is chosen by keys, or as given.
async function startLevel(page, { leaveLogo = () => page.keyboard.press('Space'),
  chooseLevel = () => page.keyboard.press('Digit1') } = {}) {
  await leaveLogo();
  await sleep(8000);
  let mismatches = -1;
  for (let tries = 0; tries < 100 && mismatches !== 0; ++tries) {
    await sleep(100);
    mismatches = await mismatchesWithQuestion(page);
  }
  assert.equal(mismatches, 0, 'pixels of the level question that differ from the native picture');
  await chooseLevel();
  await sleep(1000);
}

// Leaves the level for the closing pages (keys: true) and checks the page at
// the end of the program; returns how many pixels of the final picture are lit.
async function finish(page, { keys = true } = {}) {
  if (keys) {
    await page.keyboard.press('Escape');           // back to the title
    await sleep(2500);
    await page.keyboard.press('Escape');           // at the level question: leave
    await sleep(1000);
    await page.keyboard.press('Space');            // first closing page
    await sleep(500);
    await page.keyboard.press('Enter');            // second: the end
  }
  await waitFor(page, 'the end of the program', () => window.kestravonEnded !== undefined, null, 10000);
  const shown = await page.evaluate(() => ({
    status: window.kestravonEnded,
    end: !document.getElementById('end').hidden,
    button: document.getElementById('again').textContent,
    lit: (() => {
      const final = document.getElementById('final');
      const data = final.getContext('2d').getImageData(0, 0, final.width, final.height).data;
      let lit = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] > 0) lit += 1;
      return lit;
    })(),
  }));
  assert.equal(shown.status, 0);
  assert.ok(shown.end, 'the final screen is shown');
  assert.equal(shown.button, 'Play again');
  return shown.lit;
}

test('keyboard: questions, calibration, level question as native, level 1, beams, pause, Alt+W, closing pages', async () => {
  const { page, messages } = await openPage();
  await page.keyboard.press('Space');  // the overlay's key starts the program
  await waitFor(page, 'the program running', () => document.getElementById('start').hidden);
  await sleep(2500);
  // The key that started the program let the page's sound play.
  assert.equal(await page.evaluate(() => window.Module.SDL2.audioContext.state), 'running');
  await calibrate(page, keyboard);
  await startLevel(page);

  // Fire: the yellow beams show.
  assert.ok(await fire(page, keyboard) > 0, 'beam pixels seen while firing');

  // Pause: the picture holds still, dimmed.
  await page.keyboard.press('F9');
  await sleep(300);
  const first = await page.evaluate(() => window.sampleCanvas(320, 200));
  await sleep(600);
  const second = await page.evaluate(() => window.sampleCanvas(320, 200));
  assert.deepEqual(second, first, 'the paused picture does not change');
  assert.ok(first.every((pixel) => ((pixel >> 16) & 255) < 0x60 || pixel === 0xffffff || pixel === 0xaaaaaa),
    'the paused picture is dimmed');
  await page.keyboard.press('F9');
  await sleep(300);

  // Alt+W stands for Ctrl+W, which the browser keeps: the fuel drops to 10.
  const fuelBefore = await page.evaluate(() => window.fuelPixels());
  await page.keyboard.down('AltLeft');
  await page.keyboard.press('KeyW');
  await page.keyboard.up('AltLeft');
  await sleep(300);
  const fuelAfter = await page.evaluate(() => window.fuelPixels());
  assert.ok(fuelBefore > 500 && fuelAfter < fuelBefore / 4, `the fuel gauge after Alt+W: ${fuelBefore} -> ${fuelAfter}`);

  // The mouse wheel over the game scrolls the page to the controls.
  await page.mouse.move(320, 240);
  await page.mouse.wheel({ deltaY: 300 });
  await waitFor(page, 'the page scrolled by the wheel', () => window.scrollY > 0, null, 3000);
  await page.evaluate(() => window.scrollTo(0, 0));

  await finish(page);
  assert.deepEqual(problems(messages), []);
  await page.close();
});

test('gamepad: calibrates and steers through the Gamepad API', async () => {
  const { page } = await openPage({ pad: true });
  await page.click('#start');
  await waitFor(page, 'the program running', () => document.getElementById('start').hidden);
  await sleep(2500);
  await calibrate(page, gamepad);
  await startLevel(page);

  // The cross moves 5 pixels a frame from x 160 while the stick is pushed,
  // to x 25 or 285 at most; where it rests shows by its green pixels.
  const steer = async (x) => {
    await gamepad.stick(page, x, 0);
    await sleep(2200);
    await gamepad.stick(page, 0, 0);
    await sleep(200);
    return (await page.evaluate(() => window.flightPixels())).crossX;
  };
  const left = await steer(-1);
  const right = await steer(1);
  assert.ok(left >= 20 && left < 40, `steered left, the cross at x ${left}`);
  assert.ok(right > 270 && right <= 290, `steered right, the cross at x ${right}`);

  // A hidden tab holds the game; it goes on when the tab shows again.
  const changes = async () => {
    const first = await page.evaluate(() => window.sampleCanvas(320, 200).join());
    await sleep(500);
    return first !== await page.evaluate(() => window.sampleCanvas(320, 200).join());
  };
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(200);
  assert.equal(await changes(), false, 'the picture holds while the tab is hidden');
  await setHidden(false);
  assert.equal(await changes(), true, 'the game goes on when the tab shows');

  await finish(page);
  await page.close();
});

test('F12 saves a screenshot as a download; N at the start ends with the final text and a way to play again',
  async () => {
  const { page } = await openPage();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'kestravon-downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#start');
  await sleep(2500);
  await page.keyboard.press('F12');
  await sleep(1000);
  const saved = fs.readdirSync(downloads);
  assert.equal(saved.length, 1, `one download: ${saved}`);
  assert.match(saved[0], /^kestravon-\d{8}-\d{6}\.png$/);
  assert.equal(fs.readFileSync(path.join(downloads, saved[0])).subarray(1, 4).toString(), 'PNG');
  fs.rmSync(downloads, { recursive: true, force: true });

  await page.keyboard.press('KeyN');
  const lit = await finish(page, { keys: false });
  assert.ok(lit > 1000, `the answer's text is on the final screen (${lit} lit pixels)`);
  await page.click('#again');
  await waitFor(page, 'the page again', () => !document.getElementById('start').hidden && !window.kestravonEnded);
  await page.close();
});

// The canvas has a pixel for each of the screen's pixels under it.
async function checkDevicePixels(page, ratio) {
  const shown = await page.evaluate(() => {
    const box = canvas.getBoundingClientRect();
    return { ratio: window.devicePixelRatio, width: canvas.width, height: canvas.height,
      cssWidth: box.width, cssHeight: box.height };
  });
  assert.equal(shown.ratio, ratio);
  assert.ok(Math.abs(shown.width - shown.cssWidth * ratio) <= 1 && Math.abs(shown.height - shown.cssHeight * ratio) <= 1,
    `the canvas's pixels for its size on the screen: ${JSON.stringify(shown)}`);
}

const fullScreenId = (page) => page.evaluate(() => (document.fullscreenElement || {}).id || null);

test('two pixels per CSS pixel: the canvas at device pixels as native; full screen leaves Esc to the browser',
  async () => {
  const { page, messages } = await openPage({ ratio: 2 });
  await page.keyboard.press('Space');
  await waitFor(page, 'the program running', () => document.getElementById('start').hidden);
  await sleep(2500);
  await checkDevicePixels(page, 2);
  await calibrate(page, keyboard);
  // At the level question, where the program waits: Esc there would leave
  // the game, so the picture shows whether a key reached it.
  await startLevel(page, { chooseLevel: () => {} });
  const f11 = () => page.keyboard.press('F11');
  const altEnter = async () => {
    await page.keyboard.down('AltLeft');
    await page.keyboard.press('Enter');
    await page.keyboard.up('AltLeft');
  };
  const button = () => page.click('#fullscreen');
  const escape = () => page.keyboard.press('Escape');
  // F11 and Left Alt+Enter through the program, and the button (under the
  // game area, so only on), all put the game area in full screen; F11, Left
  // Alt+Enter and Esc take it out, and Esc stays the browser's.
  for (const [on, off] of [[f11, f11], [altEnter, altEnter], [button, f11], [f11, escape], [button, escape]]) {
    await on();
    await waitFor(page, 'full screen', () => document.fullscreenElement !== null, null, 5000);
    assert.equal(await fullScreenId(page), 'screen');
    await sleep(300);
    await off();
    await waitFor(page, 'full screen left', () => document.fullscreenElement === null, null, 5000);
  }
  await sleep(500);
  assert.equal(await mismatchesWithQuestion(page), 0, 'the level question is still shown');
  await checkDevicePixels(page, 2);

  // In full screen Backspace is the game's Esc: it leaves the level
  // question for the closing pages, and full screen stays.
  await f11();
  await waitFor(page, 'full screen', () => document.fullscreenElement !== null, null, 5000);
  await sleep(300);
  await page.keyboard.press('Backspace');
  await sleep(1000);
  assert.ok(await mismatchesWithQuestion(page) > 1000, 'Backspace left the level question');
  assert.equal(await fullScreenId(page), 'screen', 'Backspace keeps full screen');

  // The program ends in full screen: the page leaves it, without errors,
  // also when the window changes size afterwards.
  await page.keyboard.press('Space');
  await sleep(500);
  await page.keyboard.press('Enter');
  await finish(page, { keys: false });
  await waitFor(page, 'full screen left at the end', () => document.fullscreenElement === null, null, 5000);
  await page.setViewport({ width: 900, height: 700, deviceScaleFactor: 2 });
  await sleep(500);
  assert.deepEqual(problems(messages), []);
  await page.close();
});

// On the phone: the centre of the touch button for the role, once it shows
// the label (the program labels the buttons as it reaches each moment).
async function touchButton(page, role, label) {
  await waitFor(page, `the ${role} button labelled ${label}`, ([r, want]) => {
    const button = document.querySelector(`#touch [data-role="${r}"]`);
    return !button.hidden && (!want || button.textContent === want);
  }, [role, label], 5000);
  return page.$eval(`#touch [data-role="${role}"]`, (button) => {
    const box = button.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
}

// The touch buttons showing are the roles given, each a thumb's size,
// inside the game area, and in portrait on the black bar under the 4:3
// picture.
async function checkTouchLayout(page, roles) {
  const layout = await page.evaluate(() => {
    const area = document.getElementById('canvas').getBoundingClientRect();
    const pictureHeight = Math.min(area.height, (area.width * 3) / 4);
    const pictureBottom = area.top + (area.height + pictureHeight) / 2;
    return [...document.querySelectorAll('#touch button')].filter((b) => !b.hidden).map((b) => {
      const box = b.getBoundingClientRect();
      return { role: b.dataset.role, size: Math.min(box.width, box.height),
        inside: box.left >= area.left && box.right <= area.right + 0.5 && box.bottom <= area.bottom + 0.5,
        offPicture: box.top >= pictureBottom };
    });
  });
  assert.deepEqual(layout.map((b) => b.role).sort(), [...roles].sort());
  for (const button of layout) {
    assert.ok(button.size >= 44, `the ${button.role} button is ${button.size} CSS pixels`);
    assert.ok(button.inside && button.offPicture, `the ${button.role} button lies on the bar: ${JSON.stringify(button)}`);
  }
}

test('phone, by touch alone: joystick question, calibration, level 1 as native, steering, fire, the exit', async () => {
  const { page, messages } = await openPage({ phone: KnownDevices['iPhone 13'] });
  const touch = await touchScreen(page);
  assert.equal(await page.evaluate(() => document.getElementById('touch').hidden), true, 'no touch controls before a touch');
  const tap = async (point, held = []) => {
    await touch([...held, { id: 9, ...point }]);
    await sleep(150);
    await touch(held);
  };
  await tap({ x: 195, y: 300 });
  await waitFor(page, 'the program running', () => document.getElementById('start').hidden);
  await sleep(2500);
  assert.equal(await page.evaluate(() => window.Module.SDL2.audioContext.state), 'running', 'the tap let the sound play');
  await checkDevicePixels(page, 3);

  await checkTouchLayout(page, ['enter', 'esc', 'fire1', 'fire2']);

  // The stick: a finger down on the left half, moved by twice the stick's
  // reach in the direction (x, y); null lifts it.
  const stickAt = { x: 90, y: 300 };
  const stick = (x, y) => (x === null ? [] : [{ id: 1, x: stickAt.x + 120 * x, y: stickAt.y + 120 * y }]);
  const holdStick = async (x, y) => {
    await touch([{ id: 1, ...stickAt }]);
    await touch(stick(x, y));
  };

  await tap(await touchButton(page, 'enter', 'Y'));
  for (const [x, y] of [[-1, -1], [1, 1], [0, 0]]) {
    await sleep(1000);
    const held = x !== 0 || y !== 0 ? stick(x, y) : [];
    if (held.length > 0) await holdStick(x, y);
    await sleep(300);
    await tap(await touchButton(page, 'fire1'), held);
    await sleep(200);
    await touch([]);
  }
  await sleep(1000);
  await tap(await touchButton(page, 'esc', 'N'));
  await startLevel(page, {
    leaveLogo: async () => tap(await touchButton(page, 'enter', 'Enter')),
    chooseLevel: async () => {
      await touchButton(page, 'level7', '7');
      await touchButton(page, 'x', '3');
      await checkTouchLayout(page, ['enter', 'esc', 'fire1', 'fire2', 'level7', 'level9', 'x', 'e']);
      await tap(await touchButton(page, 'enter', '1'));
      await touchButton(page, 'enter', 'Enter');   // in flight
    },
  });

  // Steering: the cross follows the finger as it does a pad's stick.
  const steer = async (x) => {
    await holdStick(x, 0);
    await sleep(2200);
    await touch([]);
    await sleep(200);
    return (await page.evaluate(() => window.flightPixels())).crossX;
  };
  const left = await steer(-1);
  const right = await steer(1);
  await page.screenshot({ path: path.join(os.tmpdir(), 'kestravon-phone-flight.png') });
  assert.ok(left >= 20 && left < 40, `steered left, the cross at x ${left}`);
  assert.ok(right > 270 && right <= 290, `steered right, the cross at x ${right}`);

  // Fire: the beams show while the fire button is held.
  const fireAt = await touchButton(page, 'fire1');
  await touch([{ id: 2, ...fireAt }]);
  let beams = 0;
  for (let i = 0; i < 50 && beams < 100; ++i) {
    await sleep(20);
    beams += (await page.evaluate(() => window.flightPixels())).beams;
  }
  await touch([]);
  assert.ok(beams > 0, 'beam pixels seen while the fire button is held');

  // Esc to the title, Esc at the level question, Space and Enter on the
  // closing pages: the program ends.
  await tap(await touchButton(page, 'esc', 'Esc'));
  await sleep(2500);
  await tap(await touchButton(page, 'esc', 'Esc'));
  await sleep(1500);
  await tap(await touchButton(page, 'enter', 'Space'));
  await sleep(1000);
  await tap(await touchButton(page, 'enter', 'Enter'));
  await finish(page, { keys: false });
  assert.deepEqual(problems(messages), []);
  await page.close();
});

test('settings outlive a reload; the page asks before leaving a game; the reset forgets them', async () => {
  const { page } = await openPage();
  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.type());
    dialog.accept();
  });
  const stored = () => page.evaluate(() => localStorage.getItem('kestravon.settings'));
  const startProgram = async () => {
    await page.keyboard.press('Space');
    await waitFor(page, 'the program running', () => document.getElementById('start').hidden);
    await sleep(2500);
  };
  await startProgram();
  await page.keyboard.press('F10');
  await waitFor(page, 'the muted sound kept', () => /^mute = yes$/m.test(localStorage.getItem('kestravon.settings')));

  // The reload is asked about, and the program starts muted: F10 unmutes.
  await page.reload();
  assert.deepEqual(dialogs, ['beforeunload']);
  await startProgram();
  assert.match(await stored(), /^mute = yes$/m);
  await page.keyboard.press('F10');
  await waitFor(page, 'the sound kept on', () => /^mute = no$/m.test(localStorage.getItem('kestravon.settings')));
  await page.keyboard.press('F10');
  await waitFor(page, 'the muted sound kept', () => /^mute = yes$/m.test(localStorage.getItem('kestravon.settings')));

  // The reset in a game asks, forgets the settings and starts afresh.
  await Promise.all([page.waitForNavigation(), page.evaluate(() => document.getElementById('reset').click())]);
  assert.deepEqual(dialogs, ['beforeunload', 'confirm']);
  assert.equal(await stored(), null);
  await startProgram();
  await page.keyboard.press('F10');
  await waitFor(page, 'the muted sound kept', () => /^mute = yes$/m.test(localStorage.getItem('kestravon.settings')));
  await page.close();
});

test('a page that cannot load says why; one that loads shows its progress', async () => {
  const context = await browser.createBrowserContext();
  const cases = [
    { what: 'opened from a file', url: pathToFileURL(path.join(pageDir, 'index.html')).href, says: /web server/ },
    { what: 'without kestravon.wasm', missing: 'kestravon.wasm', says: /kestravon\.wasm is missing/ },
    { what: 'without kestravon.js', missing: 'kestravon.js', says: /kestravon\.js is missing/ },
    { what: 'without WebAssembly', noWasm: true, says: /lacks WebAssembly/ },
    { what: 'loaded', says: /^$/ },
  ];
  for (const { what, url = address, missing, noWasm, says } of cases) {
    const page = await context.newPage();
    await page.setBypassServiceWorker(true);   // each load from the server
    if (noWasm) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    if (missing) {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith(`/${missing}`)) request.respond({ status: 404, body: 'not found' });
        else request.continue();
      });
    }
    await page.goto(url);
    await sleep(1500);
    const shown = await page.evaluate(() => ({ text: document.getElementById('loading').textContent,
      progress: document.getElementById('progress-bar').style.width }));
    assert.match(shown.text, says, what);
    if (!missing && !noWasm && url === address) assert.equal(shown.progress, '100%', 'the progress bar at the end');
    await page.close();
  }
  await context.close();
});

test('after one visit the page plays offline from its service worker', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(address);
  const version = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return (await (await fetch('files.json')).json()).version;
  });
  await waitFor(page, 'the files cached', async (name) => {
    const cache = await caches.open(name);
    return (await cache.keys()).length >= 9;
  }, `kestravon-${version}`, 10000);
  await page.setOfflineMode(true);
  await page.reload();
  await addPageHelpers(page);
  await waitFor(page, 'the program loaded offline', () => document.getElementById('loading').textContent === '');
  await page.keyboard.press('Space');
  await sleep(2500);
  const lit = await page.evaluate(() => window.sampleCanvas(640, 400).filter((pixel) => pixel !== 0).length);
  assert.ok(lit > 200, `the joystick question on the canvas offline (${lit} lit pixels)`);
  await page.close();
  await context.close();
});
