// Helpers of the page tests: the browser, the page, a fake gamepad, touches,
// and readings of the game's canvas.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const chromium = process.env.KESTRAVON_CHROMIUM || '/usr/bin/chromium';

// Chromium with the usual autoplay policy: sound plays only once the page
// has had a click, tap or key.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestravon-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    },
  };
}

// A gamepad the page sees through navigator.getGamepads(), set from the test
// by window.fakePad.set({axes, buttons}).
function installFakePad() {
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.fakePad = {
    set({ axes, buttons }) {
      if (axes) axes.forEach((v, i) => { pad.axes[i] = v; });
      if (buttons) {
        Object.entries(buttons).forEach(([i, down]) => {
          pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
        });
      }
      pad.timestamp += 1;
    },
  };
  navigator.getGamepads = () => [pad, null, null, null];
}

// The port for a test server: KESTRAVON_PORT plus offset when given (each
// test file its own offset, as node runs the files side by side), else any
// free port.
function testPort(offset = 0) {
  const first = Number(process.env.KESTRAVON_PORT || 0);
  return first > 0 ? first + offset : 0;
}

// Fingers on a touch screen, by Chromium's own touch events: each call
// gives all the fingers down from now on ({id, x, y} in CSS pixels);
// Chromium presses, moves and lifts them one by one to match.
async function touchScreen(page) {
  const session = await page.createCDPSession();
  let down = [];
  return async (fingers) => {
    if (fingers.length === 0 && down.length === 0) return;
    const points = fingers.map((f) => ({ x: f.x, y: f.y, id: f.id, radiusX: 5, radiusY: 5, force: 1 }));
    const added = fingers.some((f) => !down.some((d) => d.id === f.id));
    const type = fingers.length === 0 ? 'touchEnd' : added ? 'touchStart' : 'touchMove';
    await session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    down = fingers;
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until check() (run in the page) returns a truthy value.
async function waitFor(page, what, check, arg, timeout = 30000) {
  try {
    return await page.waitForFunction(check, { timeout, polling: 50 }, arg);
  } catch (error) {
    throw new Error(`waiting for ${what}: ${error.message}`);
  }
}

// In the page: the game's picture as the source pixels it shows, sampled at
// the centres of the source pixels of a width x height picture in the 4:3
// area of the canvas. Returns 0x00RRGGBB numbers, row by row.
function sampleCanvas(width, height) {
  const canvas = document.getElementById('canvas');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let w = canvas.width;
  let h = canvas.height;
  if (w * 3 > h * 4) w = Math.floor(h * 4 / 3); else h = Math.floor(w * 3 / 4);
  const left = Math.floor((canvas.width - w) / 2);
  const top = Math.floor((canvas.height - h) / 2);
  const pixels = new Array(width * height);
  for (let y = 0; y < height; ++y) {
    const cy = top + Math.floor((y + 0.5) * h / height);
    for (let x = 0; x < width; ++x) {
      const cx = left + Math.floor((x + 0.5) * w / width);
      const i = 4 * (cy * canvas.width + cx);
      pixels[y * width + x] = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    }
  }
  return pixels;
}

// In the page: the pixels of a PNG (given as base64), as 0x00RRGGBB numbers.
async function decodePng(base64) {
  const image = new Image();
  image.src = `data:image/png;base64,${base64}`;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const data = context.getImageData(0, 0, image.width, image.height).data;
  const pixels = [];
  for (let i = 0; i < data.length; i += 4) pixels.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
  return { width: image.width, height: image.height, pixels };
}

// On the 320x200 graphics screen: the yellow beams' pixels in the play
// area, and the mean x of the green targeting cross's pixels (-1 if none).
function flightPixels() {
  // eslint-disable-next-line no-undef
  const pixels = sampleCanvas(320, 200);
  let beams = 0;
  let cross = 0;
  let crossX = 0;
  for (let y = 20; y <= 180; ++y) {
    for (let x = 20; x <= 300; ++x) {
      const pixel = pixels[y * 320 + x];
      if (pixel === 0xffff55) beams += 1;
      if (pixel === 0x00aa00) {
        cross += 1;
        crossX += x;
      }
    }
  }
  return { beams, crossX: cross > 0 ? crossX / cross : -1 };
}

// On the 320x200 graphics screen: the pixels of the fuel gauge, the light
// green bar below the play area, as long as the fuel lasts.
function fuelPixels() {
  // eslint-disable-next-line no-undef
  const pixels = sampleCanvas(320, 200);
  let count = 0;
  for (let i = 182 * 320; i < 200 * 320; ++i) if (pixels[i] === 0x55ff55) count += 1;
  return count;
}

// Adds the in-page helpers to the page.
async function addPageHelpers(page) {
  await page.evaluate(`${sampleCanvas.toString()}; window.sampleCanvas = sampleCanvas;
    ${decodePng.toString()}; window.decodePng = decodePng;
    ${flightPixels.toString()}; window.flightPixels = flightPixels;
    ${fuelPixels.toString()}; window.fuelPixels = fuelPixels;`);
}

module.exports = { launch, installFakePad, testPort, touchScreen, sleep, waitFor, addPageHelpers };
