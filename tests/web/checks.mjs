// The web pages in headless Chromium against the desktop build: node checks.mjs SITE_DIR BUILD_DIR
// Prints one line a check and a count; exits 1 when any check fails. SITE_DIR may name several
// folders, split by ':', each page's files taken from the first that holds them (a page built
// outside the tree before the project's own).
//
// How the page's passes line up with the desktop's ticks: the first pass of the page's loop
// shows the form and starts the timer, whose first tick comes in the second pass; so the frame
// after the page's pass P is the desktop runner's tick P - 1, and a desktop script's tick=N is
// the page's pass N + 1.
import * as h from './harness.mjs';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [siteDir, buildDir] = process.argv.slice(2);
const siteDirs = (siteDir || '').split(':').filter((d) => d);
if (!siteDirs.length || !buildDir) {
  console.error('usage: node checks.mjs SITE_DIR BUILD_DIR (the desktop build with flipbook-run)');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'flipbook-web-'));
const {server, url} = await h.serve(siteDirs);
const browser = await h.launch();
let passed = 0, failed = 0;

// A check that takes longer than this fails, so that a page that never settles stops no run.
const checkLimitMs = 120000;

async function check(name, body) {
  let timer;
  try {
    const limit = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`no end after ${checkLimitMs / 1000} s`)), checkLimitMs);
    });
    await Promise.race([body(), limit]);
    ++passed;
    console.log(`pass  ${name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL  ${name}: ${e.message}`);
  } finally {
    clearTimeout(timer);
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

function same(shown, expected, what) {
  const d = h.difference(shown, expected);
  if (d) throw new Error(`${what}: ${d}`);
}

// Runs the page's manual clock on until it has run Passes passes.
async function runTo(page, passes) {
  const now = await page.evaluate(() => window.flipbook.passes);
  if (passes > now) await h.run(page, passes - now);
}

function writeFile(name, text) {
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  return file;
}

// The desktop game after Frames frames with a script: its report line and its frame.
function desktopGems(frames, script, name) {
  const png = path.join(work, `${name}.png`);
  const args = ['--frames', String(frames), '--png', png];
  if (script) args.push('--input', writeFile(`${name}.txt`, script));
  const report = h.desktop(buildDir, 'examples/gems/flipbook-example-gems', args).trim();
  const ship = report.match(/ship=(-?\d+),(-?\d+)/);
  return {report, score: Number(report.match(/score=(\d+)/)[1]), shipX: Number(ship[1]),
          shipY: Number(ship[2]), frame: h.readPng(png)};
}

const ticks = 40;
for (const depth of [8, 16, 24, 32]) {
  await check(`the demo at ${depth} bits shows the headless runner's frames, ticks 1 to ${ticks}`, async () => {
    const dir = path.join(work, `demo-${depth}`);
    fs.mkdirSync(dir);
    h.desktop(buildDir, 'flipbook-run', ['--ticks', String(ticks), '--png', dir, '--bpp', String(depth)]);
    const tick = (t) => h.readPng(path.join(dir, `tick-${String(t).padStart(4, '0')}.png`));
    const first = tick(1);
    const page = await h.open(browser, `${url}demo.html?clock=manual&depth=${depth}`,
                              {width: first.width, height: first.height});
    for (let t = 1; t <= ticks; ++t) {
      await runTo(page, t + 1);
      same(await h.pixels(page), tick(t), `tick ${t}`);
    }
    expect(page.errors.length === 0, page.errors.join('; '));
    await page.context().close();
  });
}

// The game's page at the desktop game's client size, with the manual clock at the game's step.
async function gemsPage(frame) {
  return h.open(browser, `${url}gems.html?clock=manual&step=16`, {width: frame.width, height: frame.height});
}

await check('arrow keys pressed on the page fly the ship as on the desktop', async () => {
  const still = desktopGems(40, '', 'still');
  const moved = desktopGems(40, 'tick=11 key-down VK_LEFT\ntick=21 key-down VK_UP\n' +
                                'tick=31 key-up VK_LEFT\ntick=31 key-up VK_UP\n', 'moved');
  expect(moved.shipX < still.shipX && moved.shipY < still.shipY,
         `the desktop's ship did not move up and left: ${still.report} / ${moved.report}`);
  const page = await gemsPage(moved.frame);
  await runTo(page, 11);
  await page.keyboard.down('ArrowLeft');
  await runTo(page, 21);
  await page.keyboard.down('ArrowUp');
  await runTo(page, 31);
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('ArrowUp');
  await runTo(page, 41);
  same(await h.pixels(page), moved.frame, 'frame 40');
  await page.context().close();
});

await check('a click on a mine blows it up as on the desktop', async () => {
  // A point of the first mine at the click's tick, found with the desktop game.
  let hit = null;
  for (let y = 40; y <= 200 && !hit; y += 8) {
    const run = desktopGems(6, `tick=3 click 60 ${y}\n`, 'click');
    if (run.score === 5) hit = {x: 60, y, run};
  }
  expect(hit, 'no click on the desktop hit a mine');
  const page = await gemsPage(hit.run.frame);
  await runTo(page, 3);
  await page.mouse.click(hit.x, hit.y);
  await runTo(page, 7);
  same(await h.pixels(page), hit.run.frame, `frame 6 after a click at ${hit.x},${hit.y}`);
  await page.context().close();
});

await check('a resize of the viewport re-lays-out the form: the canvas and the alClient display follow', async () => {
  const still = desktopGems(20, '', 'before-resize');
  const page = await gemsPage(still.frame);
  await runTo(page, 21);
  same(await h.pixels(page), still.frame, 'frame 20 before the resize');
  const width = Math.round(still.frame.width * 1.5), height = still.frame.height + 40;
  // The page hears of the resize at a frame of its own; the pass after that takes it, and the
  // one after draws the laid-out form.
  await page.evaluate(() => {
    window.resized = new Promise((resolve) => window.addEventListener('resize', resolve, {once: true}));
  });
  await page.setViewportSize({width, height});
  await page.evaluate(() => window.resized.then(() => true));
  await runTo(page, 23);
  const shown = await h.pixels(page);
  expect(shown.width === width && shown.height === height,
         `the canvas is ${shown.width}x${shown.height}, not the viewport's ${width}x${height}`);
  // The game stretches its field to the display control: with the control following the form,
  // the field's right-hand status text shows near the new right edge.
  const lit = (x0, x1, y0, y1) => {
    let n = 0;
    for (let y = y0; y < y1; ++y)
      for (let x = x0; x < x1; ++x) {
        const i = (y * width + x) * 4;
        if (shown.data[i] > 200 && shown.data[i + 1] > 200 && shown.data[i + 2] > 200) ++n;
      }
    return n;
  };
  expect(lit(width - 120, width, 0, 40) > 20, 'no status text near the right edge of the resized canvas');
  expect(lit(still.frame.width - 120, still.frame.width, 0, 40) < 5,
         'the status text still shows where the unstretched field ends');
  await page.context().close();
});

await check("the canvas's cursor follows the window's, and F11 takes the game full screen and back", async () => {
  const page = await h.open(browser, `${url}gems.html?clock=manual&step=16`, {width: 800, height: 600});
  const canvas = () => page.evaluate(() => {
    const c = document.getElementById('screen');
    return `${c.className || 'windowed'} ${c.width}x${c.height} in ${c.clientWidth}x${c.clientHeight}` +
           (document.fullscreenElement === c ? ' full screen' : '');
  });
  await runTo(page, 3);
  expect(await page.evaluate(() => document.getElementById('screen').style.cursor) === 'default',
         'the arrow before the mouse is over the display');
  await page.mouse.move(100, 100);
  await runTo(page, 5);
  const cursor = await page.evaluate(() => document.getElementById('screen').style.cursor);
  expect(cursor === 'crosshair', `the display's crCross shows as "${cursor}"`);
  await page.keyboard.press('F11');
  await runTo(page, 10);
  // The game's own mode, scaled to the page with its aspect kept.
  const full = await canvas();
  expect(full === 'full-screen 640x480 in 800x600 full screen', `after F11: ${full}`);
  await page.keyboard.press('F11');
  await runTo(page, 15);
  const back = await canvas();
  expect(back === 'windowed 800x600 in 800x600', `after F11 again: ${back}`);
  await page.context().close();
});

// Nothing in the two programs reacts to the wheel; what shows that a turn reaches the window's
// input is the page's queue handed to the program (the delta in the desktop's WHEEL_DELTA units)
// and the cursor, which the wheel moves to its point as on the desktop: over the game's display
// it takes the display's crCross.
await check('a wheel turn on the page reaches the window in the desktop\'s notches, at its point', async () => {
  const turns = [
    ['a notch towards the person', 0, 100, [[5, -120]], 'crosshair'],
    ['three notches away', 0, -300, [[5, 360]], 'crosshair'],
    ['a sideways turn, which the window does not hear', 100, 0, [[5, 0]], 'default'],
  ];
  for (const [turn, deltaX, deltaY, queued, cursor] of turns) {
    const page = await h.open(browser, `${url}gems.html?clock=manual&step=16`, {width: 640, height: 480});
    await runTo(page, 3);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchMouseEvent', {type: 'mouseWheel', x: 100, y: 100, deltaX, deltaY});
    const events = await page.evaluate(() => FlipbookPage.events.map((e) => [e.kind, e.e]));
    expect(JSON.stringify(events) === JSON.stringify(queued), `${turn}: the page queued ${JSON.stringify(events)}`);
    await runTo(page, 5);
    const shown = await page.evaluate(() => document.getElementById('screen').style.cursor);
    expect(shown === cursor, `${turn}: the cursor shows as "${shown}", not "${cursor}"`);
    expect(page.errors.length === 0, page.errors.join('; '));
    await page.context().close();
  }
});

// The game's timer runs only while its window is active: it stands while the page is away, and
// what the held key did shows when the focus comes back.
await check('the page losing the focus lets go of a held arrow key: the ship stops as on the desktop', async () => {
  const flying = desktopGems(20, 'tick=11 key-down VK_LEFT\n', 'flying');
  const still = desktopGems(20, '', 'flying-still');
  expect(flying.shipX < still.shipX, `the desktop's ship did not fly: ${still.report} / ${flying.report}`);
  // The key held while another element of the page takes the focus (as when the person clicks
  // beside the game), and the canvas focused again later: the same as when the key is let go of
  // as the focus comes back, before the game runs on.
  const frames = [];
  for (const letGo of [true, false]) {
    const page = await gemsPage(flying.frame);
    await runTo(page, 11);
    await page.keyboard.down('ArrowLeft');
    await runTo(page, 21);
    same(await h.pixels(page), flying.frame, 'frame 20, the key held');
    await page.evaluate(() => document.body.appendChild(document.createElement('input')).focus());
    await runTo(page, 23);
    const away = await h.pixels(page);
    await runTo(page, 27);
    same(await h.pixels(page), away, 'a frame while the page is away');
    await page.focus('#screen');
    if (letGo) await page.keyboard.up('ArrowLeft');
    // The ship blinks through its first 90 frames: by pass 110 it shows in every frame.
    await runTo(page, 110);
    const back = await h.pixels(page);
    expect(h.difference(back, away), 'the game did not run on when the canvas had the focus again');
    frames.push(back);
    expect(page.errors.length === 0, page.errors.join('; '));
    await page.context().close();
  }
  same(frames[1], frames[0], 'pass 110, the key held as the page lost the focus');
});

await check('full screen, a click on a mine through the bars\' mapping blows it up as on the desktop', async () => {
  // The desktop game full screen from tick 2, a click at tick 6 on the first mine's point.
  let hit = null;
  for (let y = 40; y <= 200 && !hit; y += 8) {
    const run = desktopGems(9, `tick=2 key VK_F11\ntick=6 click 60 ${y}\n`, 'full-click');
    if (run.score === 5) hit = {x: 60, y, run};
  }
  expect(hit, 'no click on the full-screen desktop game hit a mine');
  // A viewport wider than the mode's aspect: the mode shows scaled between bars left and right.
  const page = await h.open(browser, `${url}gems.html?clock=manual&step=16`, {width: 1000, height: 600});
  await runTo(page, 2);
  await page.keyboard.press('F11');
  await runTo(page, 6);
  const box = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return {width: c.width, height: c.height, boxWidth: c.clientWidth, boxHeight: c.clientHeight,
            full: document.fullscreenElement === c};
  });
  expect(box.full && box.width === hit.run.frame.width && box.height === hit.run.frame.height,
         `after F11: ${JSON.stringify(box)}`);
  const scale = Math.min(box.boxWidth / box.width, box.boxHeight / box.height);
  const barX = (box.boxWidth - box.width * scale) / 2, barY = (box.boxHeight - box.height * scale) / 2;
  expect(barX >= 50, `no bars beside the scaled mode: ${JSON.stringify(box)}`);
  await page.mouse.click(barX + (hit.x + 0.5) * scale, barY + (hit.y + 0.5) * scale);
  await runTo(page, 10);
  same(await h.pixels(page), hit.run.frame, `frame 9 after a click at ${hit.x},${hit.y} of the mode`);
  expect(page.errors.length === 0, page.errors.join('; '));
  await page.context().close();
});

// The game's page on the real clock, its sound in the state given; what window.flipbook.audio
// says then.
async function gemsAudio(page, output) {
  await page.waitForFunction((want) => window.flipbook.audio().output === want, output, {timeout: 5000})
            .catch(() => {});
  return page.evaluate(() => window.flipbook.audio());
}

await check("the game's sound starts with the first key pressed, or the first click, and plays through an AudioWorklet", async () => {
  // Headless Chromium lets some pages start their sound unasked and not others: each page's
  // output is suspended here first, as a browser has it until the person's first key or click.
  // Suspended, the output takes no more pieces (of 1024 frames) but the one it may have sent
  // back just before; playing, it takes them as it plays. A browser without an AudioWorklet
  // plays through a ScriptProcessorNode (which Chromium says is deprecated).
  const piece = 1024;
  const worklet = "playing through Web Audio's AudioWorklet";
  const cases = [['a key', (page) => page.keyboard.press('ArrowDown'), () => {}, worklet],
                 ['a click', (page) => page.mouse.click(320, 240), () => {}, worklet],
                 ['a key without an AudioWorklet', (page) => page.keyboard.press('ArrowDown'),
                  () => { delete BaseAudioContext.prototype.audioWorklet; },
                  "playing through Web Audio's ScriptProcessorNode"]];
  for (const [gesture, make, setUp, status] of cases) {
    const context = await browser.newContext({viewport: {width: 640, height: 480}});
    await context.addInitScript(setUp);
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    const warnings = [];
    page.on('console', (m) => { if (/deprecat/i.test(m.text())) warnings.push(m.text()); });
    await page.goto(`${url}gems.html`);
    await page.evaluate(() => window.flipbook.ready);
    await page.waitForFunction(() => FlipbookAudio.node !== null);
    await page.evaluate(() => FlipbookAudio.context.suspend());
    const before = await page.evaluate(() => window.flipbook.audio());
    expect(before.state === 'playing' && before.status === status && before.output === 'suspended',
           `before ${gesture}: ${JSON.stringify(before)}`);
    await make(page);
    await gemsAudio(page, 'running');
    await page.waitForFunction((n) => window.flipbook.audio().frames > n, before.frames + 2 * piece,
                               {timeout: 5000}).catch(() => {});
    const after = await page.evaluate(() => window.flipbook.audio());
    expect(after.state === 'playing' && after.status === status && after.output === 'running' &&
           after.frames > before.frames + 2 * piece, `after ${gesture}: ${JSON.stringify(after)} ` +
           `(${before.frames} frames before)`);
    if (status === worklet) expect(warnings.length === 0, `the console says: ${warnings.join('; ')}`);
    expect(page.errors.length === 0, page.errors.join('; '));
    await context.close();
  }
});

await check('without Web Audio the game runs silently, and with the manual clock its sound keeps the clock', async () => {
  const cases = [
    ['gems.html', () => { delete window.AudioContext; delete window.webkitAudioContext; },
     (a) => a.state === 'silent' && a.status.startsWith('no audio device: ') && a.output === 'none'],
    ['gems.html?clock=manual&step=16', () => {},
     (a) => a.state === 'silent' && a.status === 'headless: nothing is heard' && a.output === 'none'],
  ];
  for (const [address, setUp, wanted] of cases) {
    const context = await browser.newContext({viewport: {width: 640, height: 480}});
    await context.addInitScript(setUp);
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    await page.goto(`${url}${address}`);
    await page.evaluate(() => window.flipbook.ready);
    await page.keyboard.press('ArrowDown');
    if (address.includes('manual')) await runTo(page, 10);
    else await page.waitForFunction(() => window.flipbook.passes >= 10);
    const audio = await page.evaluate(() => window.flipbook.audio());
    expect(wanted(audio), `${address}: ${JSON.stringify(audio)}`);
    expect(page.errors.length === 0, `${address}: ${page.errors.join('; ')}`);
    await context.close();
  }
});

await check("the game runs on silently when the page's sound output stops, saying why", async () => {
  const page = await h.open(browser, `${url}gems.html`, {width: 640, height: 480});
  await page.waitForFunction(() => FlipbookAudio.node !== null);
  await page.evaluate(() => FlipbookAudio.context.close());
  await page.waitForFunction(() => window.flipbook.audio().state !== 'playing', null, {timeout: 5000})
            .catch(() => {});
  const passes = await page.evaluate(() => window.flipbook.passes);
  await page.waitForFunction((n) => window.flipbook.passes >= n + 10, passes);
  const audio = await page.evaluate(() => window.flipbook.audio());
  expect(audio.state === 'silent' && audio.status === 'audio device failed: the page closed its Web Audio' &&
         audio.output === 'none', JSON.stringify(audio));
  expect(page.errors.length === 0, page.errors.join('; '));
  await page.context().close();
});

await check('the passes of the page call no malloc or free from the page side (the sleep reuses its save area)', async () => {
  const names = {malloc: h.exportOf(siteDirs, 'gems', 'malloc'), free: h.exportOf(siteDirs, 'gems', 'free')};
  const context = await browser.newContext({viewport: {width: 640, height: 480}});
  // The program's malloc and free as the page's script calls them, counted.
  await context.addInitScript((names) => {
    const calls = window.allocatorCalls = {malloc: 0, free: 0};
    let module;
    Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
      module = m;
      m.instantiateWasm = (imports, receive) => {
        WebAssembly.instantiateStreaming(fetch('gems.wasm'), imports).then(({instance, module: compiled}) => {
          const exports = Object.assign({}, instance.exports);
          // free(0), which the runtime calls after each sleep, frees nothing.
          exports[names.malloc] = (n) => { ++calls.malloc; return instance.exports[names.malloc](n); };
          exports[names.free] = (p) => { if (p) ++calls.free; return instance.exports[names.free](p); };
          receive({exports}, compiled);
        });
        return {};
      };
    }});
  }, names);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(`${url}gems.html?clock=manual&step=16`);
  await page.evaluate(() => window.flipbook.ready);
  await runTo(page, 3);
  const before = await page.evaluate(() => ({...window.allocatorCalls}));
  await runTo(page, 43);
  const after = await page.evaluate(() => ({...window.allocatorCalls}));
  expect(before.malloc > 0, `the counting saw no malloc at all: ${JSON.stringify(before)}`);
  expect(after.malloc === before.malloc && after.free === before.free,
         `over 40 passes: ${after.malloc - before.malloc} mallocs, ${after.free - before.free} frees`);
  expect(page.errors.length === 0, page.errors.join('; '));
  await context.close();
});

await check('a browser without WebAssembly, or without its SIMD, gets a clear message', async () => {
  const cases = [
    [() => { delete window.WebAssembly; },
     'This page needs WebAssembly, which this browser does not offer.'],
    [() => { WebAssembly.validate = () => false; },
     "This page needs WebAssembly's SIMD instructions, which this browser does not offer."],
  ];
  for (const [lacking, want] of cases) {
    const context = await browser.newContext({viewport: {width: 400, height: 300}});
    const page = await context.newPage();
    await page.addInitScript(lacking);
    await page.goto(`${url}demo.html`);
    const refused = await page.evaluate(() => window.flipbook.ready.then(() => 'ready', (e) => e.message));
    expect(refused === want, `the page's promise: "${refused}"`);
    expect(await page.locator('#message').innerText() === want, `"${want}" is not shown`);
    await context.close();
  }
});

await check("a broken input script or a bad setting shows its message on the page", async () => {
  const script = 'tick=1 key-down VK_LEFT\njump 3\n';
  let scriptMessage = '';
  try {
    h.desktop(buildDir, 'flipbook-run', ['--ticks', '1', '--input', writeFile('broken.txt', script)]);
  } catch (e) {
    scriptMessage = String(e.stderr).trim().replace(/^.*?(line \d+: )/, '$1');
  }
  expect(/^line 2: /.test(scriptMessage), `the desktop runner said "${scriptMessage}"`);
  const cases = [
    [`input=${encodeURIComponent(script)}`, scriptMessage],
    ['depth=12', 'depth must be 8, 16, 24 or 32, not "12"'],
    ['clock=manual&step=0', 'step must be a number of milliseconds from 1 to 100000, not "0"'],
  ];
  for (const [query, want] of cases) {
    const context = await browser.newContext({viewport: {width: 400, height: 300}});
    const page = await context.newPage();
    await page.goto(`${url}demo.html?${query}`);
    const refused = await page.evaluate(() => window.flipbook.ready.then(() => 'ready', (e) => e.message));
    expect(refused === want, `${query}: the page's promise: "${refused}", not "${want}"`);
    const shown = await page.locator('#message').innerText();
    expect(shown === want && await page.locator('#message').isVisible(), `${query}: the page shows "${shown}"`);
    await context.close();
  }
});

await check('an error the program does not handle at its start shows on the page', async () => {
  const context = await browser.newContext({viewport: {width: 400, height: 300}});
  // The runtime's clock fails, first called while the program starts.
  await context.addInitScript(() => { performance.now = () => { throw new Error('no clock'); }; });
  const page = await context.newPage();
  await page.goto(`${url}demo.html`);
  const refused = await page.evaluate(() => window.flipbook.ready.then(() => 'ready', (e) => e.message));
  const want = 'The program stopped with an error it did not handle (no clock).';
  expect(refused === want, `the page's promise: "${refused}"`);
  expect(await page.locator('#message').innerText() === want, 'the message is not shown');
  await context.close();
});

await check('window.flipbook.input adds events and throws on a bad script', async () => {
  const page = await h.open(browser, `${url}demo.html?clock=manual`, {width: 400, height: 300});
  const answer = await page.evaluate(() => {
    try {
      window.flipbook.input('key-down VK_LEFT\nkey-up VK_LEFT\n');
      window.flipbook.input('click 1 2\nwheel 500\n');
      return 'accepted';
    } catch (e) {
      return e.message;
    }
  });
  expect(/^line 2: /.test(answer), `the bad script's answer: "${answer}"`);
  await runTo(page, 3);
  expect(page.errors.length === 0, page.errors.join('; '));
  await page.context().close();
});

// tests/web/edit's form: its edit has the focus, and each change of its text is printed.
await check('keys typed through the page into a TEdit on a form appear in its text', async () => {
  const page = await h.open(browser, `${url}edit.html?clock=manual`, {width: 240, height: 80});
  const printed = [];
  page.on('console', (message) => {
    if (message.text().startsWith('text: ')) printed.push(message.text().slice(6));
  });
  await runTo(page, 2);
  await page.keyboard.type('Hi 1!');
  await runTo(page, 4);
  await page.keyboard.press('Backspace');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Home');
  await page.keyboard.type('O');
  await runTo(page, 6);
  const want = ['H', 'Hi', 'Hi ', 'Hi 1', 'Hi 1!', 'Hi 1', 'OHi 1'];
  expect(printed.join('|') === want.join('|'), `the edit's text went ${printed.join('|')}, not ${want.join('|')}`);
  expect(page.errors.length === 0, page.errors.join('; '));
  await page.context().close();
});

await check('the page says when the program ends: Esc closes the game, the message shows over its canvas', async () => {
  const page = await gemsPage({width: 640, height: 480});
  await runTo(page, 5);
  expect(!('exitStatus' in await page.evaluate(() => window.flipbook)), 'an exit status before the end');
  await page.keyboard.press('Escape');
  // The passes asked for are never all run: the program ends in the first.
  const status = await page.evaluate(() => { window.flipbook.run(5); return window.flipbook.ended; });
  expect(status === 0, `the exit status is ${status}`);
  const message = page.locator('#message');
  const shown = await message.innerText();
  expect(shown === 'The program ended.' && await message.isVisible(), `the page shows "${shown}"`);
  expect(await page.locator('#screen').isVisible(), 'the canvas is hidden');
  expect(page.errors.length === 0, page.errors.join('; '));
  await page.context().close();
});

// tests/consumer's picture program, built against the web install with its assets/ folder: the
// page prints what the desktop program prints when run beside its copy of the folder (the
// picture's bytes are in tests/consumer/assets/tile.png).
await check("a page's own picture loads by the same relative path as on the desktop", async () => {
  const want = 'assets/tile.png: 3x2, top left 10,20,30, bottom right 90,80,70';
  expect(h.siteFile(siteDirs, 'flipbook-consumer-assets.html'),
         'no flipbook-consumer-assets.html in the site (tests/consumer built against the web install)');
  const context = await browser.newContext({viewport: {width: 320, height: 240}});
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  const printed = new Promise((resolve) => page.on('console', (message) => {
    if (message.text().startsWith('assets/')) resolve(message.text());
  }));
  await page.goto(`${url}flipbook-consumer-assets.html`);
  const line = await printed;
  expect(line === want, `the page printed "${line}", not "${want}"`);
  // main returns at once: the page says the program ended, with its status.
  const status = await page.evaluate(() => window.flipbook.ended);
  expect(status === 0, `the program ended with status ${status}`);
  expect(page.errors.length === 0, page.errors.join('; '));
  await context.close();
});

// The game's preloaded font, as the page's package holds it: cut down to the characters text can
// have (Windows-1252's), with what FreeType draws the desktop's text with (the outlines, the
// hinting programs and the 'kern' table it takes kerning from).
await check("the game's page preloads its font cut down to Windows-1252, with its hints and kerning", async () => {
  const listing = fs.readFileSync(h.siteFile(siteDirs, 'gems.js'), 'utf8').match(/"files":(\[[^\]]*\])/);
  expect(listing, 'gems.js lists no preloaded files');
  const fonts = JSON.parse(listing[1]).filter((f) => f.filename.startsWith('/fonts/'));
  expect(fonts.length === 1, `the page preloads ${JSON.stringify(fonts)}`);
  const font = fs.readFileSync(h.siteFile(siteDirs, 'gems.data')).subarray(fonts[0].start, fonts[0].end);
  const tables = new Map();
  for (let i = 0; i < font.readUInt16BE(4); ++i) {
    const at = 12 + 16 * i;
    tables.set(font.toString('latin1', at, at + 4), font.readUInt32BE(at + 8));
  }
  for (const table of ['glyf', 'kern', 'fpgm', 'prep', 'cvt ', 'name', 'OS/2'])
    expect(tables.has(table), `no '${table}' table in ${fonts[0].filename}: ${[...tables.keys()].join(' ')}`);
  // The characters the Unicode cmap (format 4) maps to a glyph.
  const cmap = tables.get('cmap');
  let mapped = null;
  for (let i = 0; i < font.readUInt16BE(cmap + 2) && !mapped; ++i) {
    const [platform, encoding] = [font.readUInt16BE(cmap + 4 + 8 * i), font.readUInt16BE(cmap + 6 + 8 * i)];
    const sub = cmap + font.readUInt32BE(cmap + 8 + 8 * i);
    if (platform !== 3 || encoding !== 1 || font.readUInt16BE(sub) !== 4) continue;
    mapped = new Set();
    const segments = font.readUInt16BE(sub + 6) / 2;
    for (let k = 0; k < segments; ++k) {
      const end = font.readUInt16BE(sub + 14 + 2 * k), start = font.readUInt16BE(sub + 16 + 2 * segments + 2 * k);
      for (let c = start; c <= end && c !== 0xFFFF; ++c) mapped.add(c);
    }
  }
  expect(mapped, 'no Unicode cmap');
  // Windows-1252's printable characters (0x80 to 0x9F: its own table) and the replacement one.
  const high = [0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
                0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
                0x0161, 0x203A, 0x0153, 0x017E, 0x0178];
  const wanted = [...Array(0x7F - 0x20).keys()].map((c) => c + 0x20)
    .concat([...Array(0x100 - 0xA0).keys()].map((c) => c + 0xA0), high, [0xFFFD]);
  const lacking = wanted.filter((c) => !mapped.has(c)).map((c) => c.toString(16));
  expect(!lacking.length, `characters without a glyph: ${lacking.join(' ')}`);
  const beyond = [...mapped].filter((c) => c > 0x7F && !wanted.includes(c) && !(c >= 0x80 && c < 0xA0));
  expect(beyond.length === 0, `${beyond.length} characters beyond Windows-1252, such as ${beyond.slice(0, 5).map((c) => c.toString(16))}`);
});

// A page without FONTS draws its text in the built-in bitmap font and links no FreeType (whose
// TrueType driver names itself "truetype-engine" in the page's data), in the tree as from the
// install; a page with FONTS keeps it.
await check('a page without FONTS links no FreeType, a page with FONTS does', async () => {
  const links = (name) => fs.readFileSync(h.siteFile(siteDirs, name)).includes('truetype-engine');
  for (const page of ['demo.wasm', 'flipbook-consumer-assets.wasm'])
    expect(!links(page), `${page} (no FONTS) links FreeType`);
  for (const page of ['edit.wasm', 'gems.wasm'])
    expect(links(page), `${page} (with FONTS) links no FreeType`);
});

// What the report needs: the pages' sizes (raw, and as sent: the .gz and .br files the build
// writes beside each), the start-up time and the time of a pass.
function measure() {
  for (const name of ['demo', 'gems']) {
    const sizes = {raw: 0, gz: 0, br: 0};
    for (const ext of ['html', 'js', 'wasm', 'data']) {
      const file = h.siteFile(siteDirs, `${name}.${ext}`);
      if (!file) continue;
      const raw = fs.statSync(file).size;
      sizes.raw += raw;
      for (const encoding of ['gz', 'br'])
        sizes[encoding] += fs.existsSync(`${file}.${encoding}`) ? fs.statSync(`${file}.${encoding}`).size : raw;
    }
    const mb = (n) => (n / 1e6).toFixed(2);
    console.log(`info  ${name} page: ${mb(sizes.raw)} MB, ${mb(sizes.gz)} MB as .gz, ${mb(sizes.br)} MB as .br`);
  }
}

// The pages on the real clock, each at its form's size for three seconds: their figures for the
// report, and a check that the loop keeps to the browser's animation frames.
const timings = [];
await check('on the real clock the pages run a pass each animation frame', async () => {
  for (const [name, width, height] of [['demo', 384, 313], ['gems', 640, 480]]) {
    const before = server.sent;
    const page = await h.open(browser, `${url}${name}.html`, {width, height});
    const sent = server.sent - before;
    await page.waitForTimeout(3000);
    const t = await page.evaluate(() => ({startup: window.flipbook.startupMs, pass: window.flipbook.passMs(),
                                          passes: window.flipbook.passes}));
    await page.context().close();
    timings.push(`info  ${name} page: ${(sent / 1e6).toFixed(2)} MB sent, first frame ${t.startup.toFixed(0)} ms after navigation, ` +
                 `${t.pass.toFixed(3)} ms of work a pass over ${t.passes} passes`);
    // Headless Chromium draws 60 frames a second; a loop that blocked or spun would not.
    expect(t.passes > 90 && t.passes < 400, `${name}: ${t.passes} passes in three seconds`);
    expect(page.errors.length === 0, page.errors.join('; '));
  }
});

function timing() {
  for (const line of timings) console.log(line);
  // The desktop programs without a display (no frame shown), start-up included.
  const perPass = (program, args, passes) => {
    const started = process.hrtime.bigint();
    h.desktop(buildDir, program, args);
    return (Number(process.hrtime.bigint() - started) / 1e6 / passes).toFixed(3);
  };
  console.log(`info  desktop demo (flipbook-run): ${perPass('flipbook-run', ['--ticks', '2000'], 2000)} ms a tick`);
  console.log(`info  desktop gems (--frames): ${perPass('examples/gems/flipbook-example-gems',
                                                          ['--frames', '2000'], 2000)} ms a frame`);
}

measure();
timing();
await browser.close();
server.close();
fs.rmSync(work, {recursive: true, force: true});
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
