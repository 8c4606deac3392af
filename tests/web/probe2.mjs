import * as h from './harness.mjs';
const site = process.argv[2];
const {server, url} = await h.serve([site]);
const browser = await h.launch();
for (const name of ['demo', 'gems']) for (let i = 0; i < 3; ++i) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}});
  await context.addInitScript(() => {
    let module;
    window.marks = {};
    Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
      module = m;
      m.preRun.push(() => { window.marks.preRun = performance.now(); });
      m.onRuntimeInitialized = () => { window.marks.init = performance.now(); };
    }});
  });
  const page = await context.newPage();
  await page.goto(`${url}${name}.html`);
  await page.evaluate(() => window.flipbook.ready);
  const t = await page.evaluate(() => {
    const n = performance.getEntriesByType('navigation')[0];
    const r = performance.getEntriesByType('resource').map((e) => `${e.name.split('/').pop()} ${e.startTime.toFixed(0)}-${e.responseEnd.toFixed(0)}`);
    return `dcl ${n.domContentLoadedEventEnd.toFixed(0)} preRun ${window.marks.preRun?.toFixed(0)} init ${window.marks.init?.toFixed(0)} shown ${window.flipbook.startupMs.toFixed(0)} | ${r.join(', ')}`;
  });
  console.log(name, t);
  await context.close();
}
await browser.close(); server.close();
