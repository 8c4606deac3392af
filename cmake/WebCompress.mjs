// Writes NAME.gz and NAME.br beside each of a page's files (PAGE.html, .js, .wasm, .data), for a
// server to send whichever the browser takes (Content-Encoding): node cmake/WebCompress.mjs PAGE.html
// Each is written to a temporary file beside it and renamed only once complete.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const page = process.argv[2];
if (!page || !page.endsWith('.html')) {
  console.error('usage: node WebCompress.mjs PAGE.html');
  process.exit(2);
}
const base = page.slice(0, -'.html'.length);
// Brotli's quality 9 with a large window: within a tenth of its best at a fifteenth of the time.
const brotli = {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 9,
                         [zlib.constants.BROTLI_PARAM_LGWIN]: 24}};
const encodings = [['gz', (bytes) => zlib.gzipSync(bytes, {level: 9})],
                   ['br', (bytes) => zlib.brotliCompressSync(bytes, brotli)]];
for (const ext of ['.html', '.js', '.wasm', '.data']) {
  const file = base + ext;
  if (!fs.existsSync(file)) continue;
  const bytes = fs.readFileSync(file);
  for (const [suffix, compress] of encodings) {
    const target = `${file}.${suffix}`;
    const part = path.join(path.dirname(target), `.${path.basename(target)}.part`);
    try {
      fs.writeFileSync(part, compress(bytes));
      fs.renameSync(part, target);
    } catch (e) {
      fs.rmSync(part, {force: true});
      console.error(`WebCompress: ${target}: ${e.message}`);
      process.exit(1);
    }
  }
}
