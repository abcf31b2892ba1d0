// The page's server: precompressed copies for the browsers that take them,
// the plain file for the others, and a malformed address answered without
// stopping. A small folder of its own, so that it runs without a build.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../serve.js');
const { testPort } = require('./browser.js');

let folder;
let server;
const program = Buffer.from('console.log("the program");\n'.repeat(50));

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kestravon-serve-'));
  fs.writeFileSync(path.join(folder, 'index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(folder, 'kestravon.js'), program);
  fs.writeFileSync(path.join(folder, 'kestravon.js.gz'), zlib.gzipSync(program));
  fs.writeFileSync(path.join(folder, 'kestravon.js.br'), zlib.brotliCompressSync(program));
  fs.writeFileSync(path.join(folder, 'only.js'), program);
  server = await serve(folder, testPort(1));
});

after(() => {
  server.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    // A raw path, so that a malformed one reaches the server as written.
    const request = http.request({ host: '127.0.0.1', port: server.address().port, path: url, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(parts) }));
    });
    request.on('error', reject);
    request.end();
  });
}

const decoders = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (body) => body };

test('each browser gets the copy its Accept-Encoding takes, with the right headers', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', file: '/kestravon.js', encoding: 'br' },
    { accept: 'gzip, deflate', file: '/kestravon.js', encoding: 'gzip' },
    { accept: 'br;q=0, gzip', file: '/kestravon.js', encoding: 'gzip' },
    { accept: '', file: '/kestravon.js', encoding: undefined },
    { accept: 'identity', file: '/kestravon.js', encoding: undefined },
    { accept: 'gzip, br', file: '/only.js', encoding: undefined },   // no copies beside it
  ];
  for (const { accept, file, encoding } of cases) {
    const reply = await get(file, accept ? { 'Accept-Encoding': accept } : {});
    const what = `${file} for "${accept}"`;
    assert.equal(reply.status, 200, what);
    assert.equal(reply.headers['content-encoding'], encoding, what);
    assert.equal(reply.headers['content-type'], 'text/javascript', what);
    assert.equal(reply.headers.vary, 'Accept-Encoding', what);
    assert.equal(Number(reply.headers['content-length']), reply.body.length, what);
    assert.deepEqual(decoders[encoding](reply.body), program, what);
  }
});

test('a malformed address gets 400 and the server goes on; outside the folder 403; missing 404', async () => {
  const cases = [
    ['/%E0%A4%A', 400], ['/%', 400],
    ['/..%2F..%2Fetc%2Fpasswd', 403],   // a slash in the name, decoded, climbs out
    ['/../../etc/passwd', 404],         // the address's own dots stay inside
    ['/missing.js', 404],
  ];
  for (const [url, status] of cases) assert.equal((await get(url, { 'Accept-Encoding': 'gzip' })).status, status, url);
  const page = await get('/');
  assert.equal(page.status, 200);
  assert.equal(page.body.toString(), '<p>page</p>');
});
