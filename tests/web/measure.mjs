// The pages' figures for the docs, apart from the checks: node measure.mjs SITE_DIR [LOADS]
// For the demo's and the game's page: the bytes sent (compressed as the browser takes them), the
// first frame after navigation (the median of LOADS loads, 5 unless given, each in a fresh
// context without a cache) and the work of a pass on the real clock over two seconds.
import * as h from './harness.mjs';

const [siteDir, loadsText] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node measure.mjs SITE_DIR [LOADS]');
  process.exit(2);
}
const loads = Number(loadsText || 5);
const {server, url} = await h.serve(siteDir.split(':'));
const browser = await h.launch();
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [name, width, height] of [['demo', 384, 313], ['gems', 640, 480]]) {
  const starts = [], passes = [];
  let sent = 0;
  for (let i = 0; i < loads; ++i) {
    const before = server.sent;
    const page = await h.open(browser, `${url}${name}.html`, {width, height});
    sent = server.sent - before;
    await page.waitForTimeout(i === 0 ? 2000 : 0);
    const t = await page.evaluate(() => ({startup: window.flipbook.startupMs, pass: window.flipbook.passMs()}));
    starts.push(t.startup);
    if (i === 0) passes.push(t.pass);
    await page.context().close();
  }
  console.log(`${name}: ${(sent / 1e6).toFixed(3)} MB sent, first frame ${median(starts).toFixed(0)} ms ` +
              `(median of ${loads}: ${starts.map((s) => s.toFixed(0)).join(' ')}), ${passes[0].toFixed(3)} ms a pass`);
}
await browser.close();
server.close();
