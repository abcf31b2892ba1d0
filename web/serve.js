// A static web server for the built page, on 127.0.0.1 only. A file's .br or
// .gz copy beside it goes out instead when the browser takes that encoding.
//
//   node web/serve.js FOLDER [PORT]     (port 0: any free port; default 8000)
//
// Prints "serving http://127.0.0.1:PORT/" once it listens.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The encodings the request takes (Accept-Encoding, without q=0 ones).
function accepted(request) {
  return (request.headers['accept-encoding'] || '').split(',').map((part) => part.trim().split(';'))
    .filter(([, q]) => !q || Number(q.trim().replace(/^q=/, '')) > 0).map(([name]) => name.trim());
}

function fileOf(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch (error) {
    return { status: 400 };
  }
  const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
  return file.startsWith(root + path.sep) ? { file } : { status: 403 };
}

function send(response, file, headers) {
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404).end('not found');
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': data.length });
    response.end(data);
  });
}

function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const { file, status } = fileOf(root, request.url);
    if (!file) {
      response.writeHead(status).end(status === 400 ? 'bad request' : '');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', Vary: 'Accept-Encoding' };
    const takes = accepted(request);
    const encoding = encodings.find(([name, suffix]) => takes.includes(name) && fs.existsSync(file + suffix));
    if (encoding && fs.existsSync(file)) send(response, file + encoding[1], { ...headers, 'Content-Encoding': encoding[0] });
    else send(response, file, headers);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2] || 'build/web';
  serve(folder, Number(process.argv[3] || 8000)).then((server) => {
    console.log(`serving http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error(`serve.js: ${error.message}`);
    process.exit(1);
  });
}
