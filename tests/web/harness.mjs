// What the web checks share: the site served on 127.0.0.1, headless Chromium, pages opened with
// the page's contract (window.flipbook), the desktop build's programs, and PNG files read back.
import {chromium} from 'playwright-core';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};

// The file of a site's page (name: "gems.js"), from the first of the site's folders that holds
// it; null for none, and for a name that leaves the folders.
export function siteFile(folders, name) {
  for (const folder of folders) {
    const dir = path.resolve(folder);
    const file = path.join(dir, path.normalize(name).replace(/^([/\\])+/, ''));
    if (file.startsWith(dir + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile()) return file;
  }
  return null;
}

// The compressed forms beside a page's file, best first, as scripts/web-serve.py sends them.
const encodings = [['br', '.br'], ['gzip', '.gz']];

// Serves the files of the site's folders (a list: a file is taken from the first that holds it)
// on a free port of 127.0.0.1, compressed where the browser takes it; resolves to the server and
// its address. server.sent counts the bytes sent.
export function serve(folders) {
  const server = http.createServer((request, response) => {
    const file = siteFile(folders, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    const accepted = (request.headers['accept-encoding'] || '').split(',').map((e) => e.split(';')[0].trim());
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream'};
    let sent = file;
    for (const [encoding, suffix] of encodings) {
      if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
        headers['Content-Encoding'] = encoding;
        sent = file + suffix;
        break;
      }
    }
    server.sent += fs.statSync(sent).size;
    response.writeHead(200, headers);
    fs.createReadStream(sent).pipe(response);
  });
  server.sent = 0;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({server, url: `http://127.0.0.1:${server.address().port}/`})));
}

export async function launch() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args});
}

// Opens a page of the site with the given viewport (and a screen of the desktop runner's
// default size) and waits for its first frame; the page's errors are collected in page.errors.
export async function open(browser, url, {width, height, screen = {width: 1024, height: 768}}) {
  const context = await browser.newContext({viewport: {width, height}, screen});
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(url);
  await page.evaluate(() => window.flipbook.ready);
  return page;
}

// The wasm export behind a C function of a page's program (the build shortens the names), e.g.
// exportOf(folders, 'gems', 'malloc').
export function exportOf(folders, name, fn) {
  const js = fs.readFileSync(siteFile(folders, `${name}.js`), 'utf8');
  const q = (t) => t.replace(/[$()[\]{}."]/g, '\\$&');
  const found = js.match(new RegExp(q(`(_${fn}=Module["_${fn}"]=Module["asm"]["`) + '([$\\w]+)"\\]'));
  if (!found) throw new Error(`${name}.js does not name the export of ${fn}`);
  return found[1];
}

// The canvas as shown: {width, height, data (RGBA bytes)}.
export async function pixels(page) {
  // Base64 crosses the DevTools connection far faster than an array of numbers.
  const shown = await page.evaluate(() => {
    const p = window.flipbook.pixels();
    let text = '';
    for (let i = 0; i < p.data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, p.data.subarray(i, i + 0x8000));
    return {width: p.width, height: p.height, data: btoa(text)};
  });
  return {width: shown.width, height: shown.height, data: new Uint8Array(Buffer.from(shown.data, 'base64'))};
}

export async function run(page, passes) {
  return page.evaluate((n) => window.flipbook.run(n), passes);
}

// A PNG file (8-bit indexed, grey, RGB or RGBA, not interlaced) as {width, height, data (RGBA)}.
export function readPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, type = 0, palette = null;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error(`${file}: only 8-bit, non-interlaced PNGs`);
      type = body[9];
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const channels = {0: 1, 2: 3, 3: 1, 6: 4}[type];
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = (line[x] + predicted) & 0xFF;
    }
  }
  const data = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const v = rows.subarray(i * channels, (i + 1) * channels);
    const rgb = type === 3 ? palette.subarray(v[0] * 3, v[0] * 3 + 3) : type === 0 ? [v[0], v[0], v[0]] : v;
    data.set([rgb[0], rgb[1], rgb[2], type === 6 ? v[3] : 255], i * 4);
  }
  return {width, height, data};
}

// Where two pictures differ: null when they are the same, else a short description.
export function difference(shown, expected) {
  if (shown.width !== expected.width || shown.height !== expected.height)
    return `${shown.width}x${shown.height} shown, ${expected.width}x${expected.height} expected`;
  let count = 0, first = -1;
  for (let i = 0; i < shown.data.length; i += 4)
    if (shown.data[i] !== expected.data[i] || shown.data[i + 1] !== expected.data[i + 1] ||
        shown.data[i + 2] !== expected.data[i + 2]) {
      if (first < 0) first = i / 4;
      ++count;
    }
  if (!count) return null;
  const x = first % shown.width, y = Math.floor(first / shown.width);
  const at = (p) => Array.from(p.data.subarray(first * 4, first * 4 + 3)).join(',');
  return `${count} pixels differ, the first at ${x},${y}: ${at(shown)} shown, ${at(expected)} expected`;
}

// Runs a program of the desktop build; its standard output.
export function desktop(buildDir, program, args) {
  return execFileSync(path.join(buildDir, program), args, {encoding: 'utf8', maxBuffer: 1 << 26});
}
