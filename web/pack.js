// Finishes the built page in FOLDER: the service worker with the version and
// the list of the page's files, files.json with their sizes, and beside each
// file a gzip and a brotli copy for servers that send precompressed files.
//
//   node web/pack.js FOLDER SW_TEMPLATE FILE...
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function compress(file) {
  const data = fs.readFileSync(file);
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(data, { level: 9 }));
  fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(data, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length },
  }));
  return data;
}

function main([folder, template, ...names]) {
  const hash = crypto.createHash('sha256');
  const sizes = {};
  for (const name of names) {
    const data = compress(path.join(folder, name));
    hash.update(name).update(data);
    sizes[name] = data.length;
  }
  const version = hash.digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(folder, 'files.json'), `${JSON.stringify({ version, sizes })}\n`);
  const worker = fs.readFileSync(template, 'utf8').replace('@VERSION@', version)
    .replace('@FILES@', [...names, 'files.json'].map((n) => `'${n}'`).join(', '));
  fs.writeFileSync(path.join(folder, 'sw.js'), worker);
  compress(path.join(folder, 'files.json'));
  compress(path.join(folder, 'sw.js'));
}

main(process.argv.slice(2));
