// Measures the page in headless Chromium: the time to the first picture, the
// spread of the flight frames' periods, and how busy the main thread is
// while flying and while the program waits at the level question.
//
//   node web/measure.js [FOLDER]        (default build/web; after make web;
//                                        KESTRAVON_PORT=N serves on port N, else any free one)
'use strict';
const path = require('path');
const { serve } = require('./serve.js');
const { launch, sleep, testPort } = require('./tests/browser.js');

const folder = path.resolve(process.argv[2] || 'build/web');
const frameLog = '/frames.log';

// The main thread's busy share over ms milliseconds, from Chromium's own
// count of the time spent in tasks.
async function busyShare(page, ms) {
  const before = await page.metrics();
  await sleep(ms);
  const after = await page.metrics();
  return (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
}

function percent(x) {
  return `${(100 * x).toFixed(1)}%`;
}

async function main() {
  const server = await serve(folder, testPort());
  const chromium = await launch();
  const page = await chromium.browser.newPage();
  await page.evaluateOnNewDocument((file) => {
    window.kestravonEnvironment = { KESTRAVON_FRAME_LOG: file };
  }, frameLog);
  await page.setViewport({ width: 960, height: 760 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => document.getElementById('loading').textContent === '', { polling: 5 });
  const ready = await page.evaluate(() => performance.now());
  const clicked = await page.evaluate(() => performance.now());
  await page.keyboard.press('Space');
  await sleep(2500);

  // Calibrate with the keyboard, leave the logo, wait at the level question.
  await page.keyboard.press('KeyY');
  for (const keys of [['ArrowUp', 'ArrowLeft'], ['ArrowDown', 'ArrowRight'], []]) {
    await sleep(700);
    for (const key of keys) await page.keyboard.down(key);
    await sleep(300);
    await page.keyboard.down('ShiftRight');
    await sleep(300);
    await page.keyboard.up('ShiftRight');
    for (const key of keys) await page.keyboard.up(key);
  }
  await sleep(700);
  await page.keyboard.press('KeyN');
  await sleep(1500);
  await page.keyboard.press('Space');
  await sleep(10000);
  const waiting = await busyShare(page, 3000);
  await page.keyboard.press('Digit1');
  await sleep(500);
  const flying = await busyShare(page, 4000);

  const log = await page.evaluate((file) => new TextDecoder().decode(window.Module.FS.readFile(file)), frameLog);
  const firstPicture = log.split('\n').map((line) => line.split(' ')).find((f) => f[1] === 'present');
  const frames = log.split('\n').map((line) => line.split(' ')).filter((f) => f[1] === 'frame').map((f) => Number(f[0]) / 1000);
  const periods = frames.slice(1).map((t, i) => t - frames[i]);
  const good = periods.filter((p) => Math.abs(p - 1000 / 30) <= 2).length;
  const sorted = [...periods].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

  console.log(`program ready: ${ready.toFixed(0)} ms after the page began to load`);
  console.log(`first picture: ${(Number(firstPicture[0]) / 1000 - clicked).toFixed(0)} ms after the start key ` +
    `(${(Number(firstPicture[0]) / 1000).toFixed(0)} ms after the page began to load)`);
  console.log(`flight frames: ${periods.length} periods, ${percent(good / periods.length)} within 33.3 +- 2 ms; ` +
    `median ${at(0.5).toFixed(2)} ms, 1% ${at(0.01).toFixed(2)} ms, 99% ${at(0.99).toFixed(2)} ms`);
  console.log(`main thread busy: ${percent(flying)} while flying, ${percent(waiting)} waiting at the level question`);
  await chromium.close();
  server.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
