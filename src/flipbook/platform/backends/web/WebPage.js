// The page side of the web backend (WebPage.h): the canvas, the person's input, the settings of
// the page's address and window.flipbook, which the page (WebShell.html) sets up before the
// program loads.
mergeInto(LibraryManager.library, {
  $FlipbookPage__postset: 'FlipbookPage.start();',
  $FlipbookPage__deps: ['$FlipbookAudio', '$callUserCallback'],
  $FlipbookPage: {
    events: [],
    canvas: null,
    context: null,
    image: null,   // the ImageData over the program's pixels, made again when they move
    imageAt: 0,
    imageBuffer: null,
    wantFullScreen: false,
    leftFullScreen: false,
    manual: false,
    passesAllowed: 1, // with the manual clock: the first pass runs by itself
    runs: [],         // {until, resolve} of window.flipbook.run
    resume: null,
    resumedAt: 0,
    workMs: 0,
    workPasses: 0,
    saveArea: 0,      // the one save area of the sleeps at the ends of the passes
    saveStack: 0,     // ... and where its stack begins

    // KeyboardEvent.code to the key's USB usage (which SDL's scan codes are).
    usages: (function() {
      var u = {Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
        BracketLeft: 47, BracketRight: 48, Backslash: 49, IntlHash: 50, Semicolon: 51, Quote: 52,
        Backquote: 53, Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70,
        ScrollLock: 71, Pause: 72, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77,
        PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83,
        NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
        Numpad0: 98, NumpadDecimal: 99, IntlBackslash: 100, ContextMenu: 101,
        ControlLeft: 224, ShiftLeft: 225, AltLeft: 226, MetaLeft: 227, ControlRight: 228,
        ShiftRight: 229, AltRight: 230, MetaRight: 231};
      var i;
      for (i = 0; i < 26; ++i) u['Key' + String.fromCharCode(65 + i)] = 4 + i;
      for (i = 1; i <= 9; ++i) u['Digit' + i] = 29 + i;
      u.Digit0 = 39;
      for (i = 1; i <= 12; ++i) u['F' + i] = 57 + i;
      for (i = 13; i <= 24; ++i) u['F' + i] = 91 + i;
      for (i = 1; i <= 9; ++i) u['Numpad' + i] = 88 + i;
      return u;
    })(),

    page: function() { return window.flipbook; },

    start: function() {
      if (typeof window === 'undefined') return;
      var page = FlipbookPage;
      var canvas = document.getElementById('screen');
      page.canvas = canvas;
      page.context = canvas.getContext('2d');
      var flipbook = page.page();
      flipbook.run = page.run;
      flipbook.input = page.input;
      flipbook.pixels = page.pixels;
      flipbook.passMs = function() { return page.workPasses ? page.workMs / page.workPasses : 0; };
      flipbook.audio = page.audio;
      var push = function(e) { page.events.push(e); };
      var box = function(e) { return [e.offsetX | 0, e.offsetY | 0, canvas.clientWidth, canvas.clientHeight]; };
      var key = function(e, down) {
        e.preventDefault();
        page.retryFullScreen();
        var usage = page.usages[e.code] || 0;
        var letter = e.key.length === 1 ? e.key.toLowerCase().charCodeAt(0) : 0;
        if (letter < 97 || letter > 122) letter = 0;
        push({kind: 1, a: usage, b: letter, c: down ? 1 : 0, d: e.repeat ? 1 : 0,
              e: e.getModifierState('NumLock') ? 1 : 0});
        if (down && !e.ctrlKey && !e.metaKey && Array.from(e.key).length === 1)
          push({kind: 2, text: e.key});
      };
      canvas.addEventListener('keydown', function(e) { key(e, true); });
      canvas.addEventListener('keyup', function(e) { key(e, false); });
      canvas.addEventListener('pointermove', function(e) {
        var b = box(e);
        push({kind: 3, a: b[0], b: b[1], c: b[2], d: b[3]});
      });
      var button = function(e, down) {
        if (e.button > 2) return;
        if (down) {
          canvas.focus();
          canvas.setPointerCapture(e.pointerId);
          page.retryFullScreen();
        }
        var b = box(e);
        push({kind: 4, a: b[0], b: b[1], c: b[2], d: b[3], e: e.button, f: down ? 1 : 0});
        e.preventDefault();
      };
      canvas.addEventListener('pointerdown', function(e) { button(e, true); });
      canvas.addEventListener('pointerup', function(e) { button(e, false); });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      canvas.addEventListener('wheel', function(e) {
        e.preventDefault();
        var notches = -e.deltaY / (e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1);
        var b = box(e);
        push({kind: 5, a: b[0], b: b[1], c: b[2], d: b[3], e: Math.round(notches * 120)});
      }, {passive: false});
      canvas.addEventListener('focus', function() { push({kind: 6}); });
      canvas.addEventListener('blur', function() { push({kind: 7}); });
      window.addEventListener('resize', function() {
        push({kind: 8, a: window.innerWidth, b: window.innerHeight});
      });
      document.addEventListener('fullscreenchange', function() {
        // The person left full screen (Esc): the screen stays scaled into the page, and no new
        // request comes until the program asks again.
        if (!document.fullscreenElement && page.wantFullScreen) page.leftFullScreen = true;
      });
      canvas.focus();
    },

    // Fails the page's promise and shows the message in place of the canvas.
    fail: function(message) {
      var flipbook = FlipbookPage.page();
      if (flipbook && flipbook.fail) flipbook.fail(message);
    },

    run: function(n) {
      var page = FlipbookPage;
      if (!page.manual) return Promise.reject(new Error('run() needs the manual clock (clock=manual)'));
      n = Math.max(0, n | 0);
      var until = page.passesAllowed + n;
      page.passesAllowed = until;
      var done = new Promise(function(resolve) { page.runs.push({until: until, resolve: resolve}); });
      page.settle();
      page.wake();
      return done;
    },

    input: function(text) {
      var error = UTF8ToString(Module['_FlipbookWebInput'](allocateUTF8OnStack(String(text))));
      if (error) throw new Error(error);
    },

    pixels: function() {
      var canvas = FlipbookPage.canvas;
      var image = FlipbookPage.context.getImageData(0, 0, canvas.width, canvas.height);
      return {width: image.width, height: image.height, data: image.data};
    },

    // Resolves the runs whose last pass is over.
    settle: function() {
      var page = FlipbookPage;
      var passes = page.page().passes;
      page.runs = page.runs.filter(function(r) {
        if (r.until > passes) return true;
        r.resolve(passes);
        return false;
      });
    },

    wake: function() {
      var page = FlipbookPage;
      if (page.resume && (!page.manual || page.page().passes < page.passesAllowed)) {
        var resume = page.resume;
        page.resume = null;
        // Off the caller's stack: a run() from a promise callback returns first.
        setTimeout(function() { page.resumedAt = performance.now(); resume(); }, 0);
      }
    },

    // window.flipbook.audio(): the program's audio device and the page's sound output (WebAudio.js),
    // with the frames rendered for it so far.
    audio: function() {
      var context = FlipbookAudio.context;
      return {state: ['closed', 'playing', 'silent'][Module['_FlipbookWebAudioState']()],
              status: UTF8ToString(Module['_FlipbookWebAudioStatus']()),
              output: context ? context.state : 'none', frames: FlipbookAudio.framesRendered};
    },

    // The save area of every sleep at the end of a pass: made once, then set up again in place
    // (the runtime would make and free one a sleep).
    reusedSaveArea: function() {
      var page = FlipbookPage;
      if (!page.saveArea) {
        page.saveArea = page.allocateSaveArea();
        page.saveStack = HEAP32[page.saveArea >> 2];
      }
      Asyncify.setDataHeader(page.saveArea, page.saveStack, Asyncify.StackSize);
      Asyncify.setDataRewindFunc(page.saveArea);
      return page.saveArea;
    },
    allocateSaveArea: null,

    // Sleeps until the next animation frame, or with the manual clock until run() allows.
    sleep: function(passes) {
      return Asyncify.handleSleep(function(wakeUp) {
        var page = FlipbookPage;
        var flipbook = page.page();
        if (page.resumedAt) {
          page.workMs += performance.now() - page.resumedAt;
          page.workPasses += 1;
        }
        flipbook.passes = passes;
        if (passes === 1 && flipbook.shown) flipbook.shown();
        page.settle();
        // The runtime hands what the resumed code returns, when it does not sleep again, to
        // these handlers: main's status, which ends the program as an exit() would (the page
        // then says so).
        var resume = function() {
          Asyncify.asyncPromiseHandlers = {
            resolve: function(status) { callUserCallback(function() { exit(status); }); },
            reject: function(error) { throw error; }};
          wakeUp();
        };
        page.resume = resume;
        if (page.manual) {
          page.wake();
        } else {
          requestAnimationFrame(function() {
            if (page.resume !== resume) return;
            page.resume = null;
            page.resumedAt = performance.now();
            resume();
          });
        }
      });
    },

    retryFullScreen: function() {
      var page = FlipbookPage;
      if (page.wantFullScreen && !page.leftFullScreen && !document.fullscreenElement)
        page.requestFullScreen();
    },

    requestFullScreen: function() {
      var canvas = FlipbookPage.canvas;
      if (!canvas.requestFullscreen) return;
      try {
        var asked = canvas.requestFullscreen();
        if (asked && asked.catch) asked.catch(function() {});
      } catch (e) {
      }
    },
  },

  flipbook_page_settings__deps: ['$FlipbookPage'],
  flipbook_page_settings: function(settings) {
    var page = FlipbookPage;
    var query = new URLSearchParams(window.location.search);
    var number = function(name, fallback, allowed) {
      var text = query.get(name);
      if (text === null) return fallback;
      var value = /^[0-9]+$/.test(text) ? parseInt(text, 10) : NaN;
      if (!allowed(value)) throw name + ' must be ' + allowed.text + ', not "' + text + '"';
      return value;
    };
    var depths = function(v) { return v === 8 || v === 16 || v === 24 || v === 32; };
    depths.text = '8, 16, 24 or 32';
    var steps = function(v) { return v >= 1 && v <= 100000; };
    steps.text = 'a number of milliseconds from 1 to 100000';
    var clock = query.get('clock');
    try {
      if (clock !== null && clock !== 'manual' && clock !== 'real')
        throw 'clock must be manual or real, not "' + clock + '"';
      var depth = number('depth', 32, depths);
      var step = number('step', 10, steps);
    } catch (message) {
      return allocateUTF8(String(message));
    }
    page.manual = clock === 'manual';
    page.page().manual = page.manual;
    var width = window.innerWidth, height = window.innerHeight;
    HEAP32[(settings >> 2) + 0] = Math.max(window.screen.width | 0, width);
    HEAP32[(settings >> 2) + 1] = Math.max(window.screen.height | 0, height);
    HEAP32[(settings >> 2) + 2] = width;
    HEAP32[(settings >> 2) + 3] = height;
    HEAP32[(settings >> 2) + 4] = depth;
    HEAP32[(settings >> 2) + 5] = page.manual ? 1 : 0;
    HEAP32[(settings >> 2) + 6] = step;
    return 0;
  },

  flipbook_page_input: function() {
    var script = new URLSearchParams(window.location.search).get('input');
    return script === null ? 0 : allocateUTF8(script);
  },

  flipbook_page_fail__deps: ['$FlipbookPage'],
  flipbook_page_fail: function(message) {
    FlipbookPage.fail(UTF8ToString(message));
  },

  flipbook_page_next_event__deps: ['$FlipbookPage'],
  flipbook_page_next_event: function(event) {
    var e = FlipbookPage.events.shift();
    if (!e) return 0;
    var at = event >> 2;
    HEAP32[at] = e.kind;
    HEAP32[at + 1] = e.a | 0;
    HEAP32[at + 2] = e.b | 0;
    HEAP32[at + 3] = e.c | 0;
    HEAP32[at + 4] = e.d | 0;
    HEAP32[at + 5] = e.e | 0;
    HEAP32[at + 6] = e.f | 0;
    stringToUTF8(e.text || '', event + 28, 32);
    return 1;
  },

  flipbook_page_layout__deps: ['$FlipbookPage'],
  flipbook_page_layout: function(width, height, fullScreen, centred) {
    var page = FlipbookPage;
    var canvas = page.canvas;
    canvas.width = Math.max(width, 1);
    canvas.height = Math.max(height, 1);
    page.image = null;
    canvas.className = fullScreen ? 'full-screen' : centred ? 'centred' : '';
  },

  flipbook_page_show__deps: ['$FlipbookPage'],
  flipbook_page_show: function(rgba, width, height) {
    var page = FlipbookPage;
    // The picture is the program's own memory, seen as image data without a copy; it is seen
    // anew only when it moves or the memory grows.
    if (!page.image || page.imageAt !== rgba || page.imageBuffer !== HEAPU8.buffer ||
        page.image.width !== width || page.image.height !== height) {
      page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                 width, height);
      page.imageAt = rgba;
      page.imageBuffer = HEAPU8.buffer;
    }
    page.context.putImageData(page.image, 0, 0);
  },

  flipbook_page_cursor__deps: ['$FlipbookPage'],
  flipbook_page_cursor: function(cursor) {
    FlipbookPage.canvas.style.cursor = UTF8ToString(cursor);
  },

  flipbook_page_full_screen__deps: ['$FlipbookPage'],
  flipbook_page_full_screen: function(on) {
    var page = FlipbookPage;
    page.wantFullScreen = !!on;
    page.leftFullScreen = false;
    if (on) page.requestFullScreen();
    else if (document.fullscreenElement && document.exitFullscreen)
      document.exitFullscreen().catch(function() {});
  },

  flipbook_page_clipboard_write: function(text) {
    var value = UTF8ToString(text);
    if (typeof navigator !== 'undefined' && navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(value).catch(function() {});
  },

  flipbook_page_end_pass__deps: ['$FlipbookPage', '$Asyncify'],
  flipbook_page_end_pass: function(passes) {
    var page = FlipbookPage;
    if (Asyncify.state === Asyncify.State.Rewinding) {
      // Waking up: the program has its stack back, and the runtime, which would free the save
      // area now, finds none; it stays the page's for the next sleep.
      Asyncify.currData = 0;
      return Asyncify.handleSleep(function() {});
    }
    // Asleep, the program keeps its stack in the page's one save area.
    if (!page.allocateSaveArea) page.allocateSaveArea = Asyncify.allocateData;
    Asyncify.allocateData = page.reusedSaveArea;
    try {
      return page.sleep(passes);
    } finally {
      Asyncify.allocateData = page.allocateSaveArea;
    }
  },
});
