// The page side of the web audio device (WebAudio.h): an AudioContext at the mixer's rate, made
// after the first frame and started by the person's first key or click (the browser's rule),
// playing pieces of sound the program renders. Where the browser has an AudioWorklet (current browsers, on https or 127.0.0.1), a
// small processor plays the pieces it is sent and sends each back, emptied, to be filled again:
// a ring of a few pieces passed between the page and the audio thread, nothing allocated as it
// plays. Elsewhere a ScriptProcessorNode asks for them.
mergeInto(LibraryManager.library, {
  $FlipbookAudio: {
    context: null,
    node: null,
    opened: null,  // the open output, until it closes
    worklet: false,
    failure: '',
    framesRendered: 0, // the frames of the pieces rendered for the output
    resume: null,

    // The processor on the audio thread, loaded from this text: the pieces in the order sent,
    // each [left, right, left, ...].
    processor: "class FlipbookOutput extends AudioWorkletProcessor {\n" +
      "  constructor() { super(); this.pieces = []; this.at = 0;\n" +
      "    this.port.onmessage = (e) => this.pieces.push(e.data); }\n" +
      "  process(inputs, outputs) {\n" +
      "    const left = outputs[0][0], right = outputs[0][1], n = left.length;\n" +
      "    let i = 0;\n" +
      "    while (i < n) {\n" +
      "      const piece = this.pieces[0];\n" +
      "      if (!piece) { left.fill(0, i); right.fill(0, i); break; }\n" +
      "      const take = Math.min(n - i, piece.length / 2 - this.at);\n" +
      "      for (let k = 0, s = this.at * 2; k < take; ++k, s += 2) {\n" +
      "        left[i + k] = piece[s]; right[i + k] = piece[s + 1]; }\n" +
      "      i += take; this.at += take;\n" +
      "      if (this.at * 2 === piece.length) {\n" +
      "        this.pieces.shift(); this.at = 0; this.port.postMessage(piece, [piece.buffer]); }\n" +
      "    }\n" +
      "    return true;\n" +
      "  }\n" +
      "}\n" +
      "registerProcessor('flipbook-output', FlipbookOutput);\n",

    // Fills Piece with the program's next frames.
    fill: function(piece) {
      var at = Module['_FlipbookWebAudioChunk']() >> 2;
      piece.set(HEAPF32.subarray(at, at + piece.length));
      FlipbookAudio.framesRendered += piece.length / 2;
    },

    startWorklet: function(context, channels, frames, pieces) {
      var audio = FlipbookAudio;
      var url = URL.createObjectURL(new Blob([audio.processor], {type: 'text/javascript'}));
      context.audioWorklet.addModule(url).then(function() {
        URL.revokeObjectURL(url);
        if (audio.context !== context) return;
        var node = new AudioWorkletNode(context, 'flipbook-output',
                                        {numberOfInputs: 0, outputChannelCount: [channels]});
        node.port.onmessage = function(e) {
          if (audio.node !== node) return;
          audio.fill(e.data);
          node.port.postMessage(e.data, [e.data.buffer]);
        };
        audio.node = node;
        for (var i = 0; i < pieces; ++i) {
          var piece = new Float32Array(frames * channels);
          audio.fill(piece);
          node.port.postMessage(piece, [piece.buffer]);
        }
        node.connect(context.destination);
      }, function(error) {
        URL.revokeObjectURL(url);
        if (audio.context === context) audio.failure = 'the AudioWorklet did not load (' + error + ')';
      });
    },

    startScriptProcessor: function(context, channels, frames) {
      var audio = FlipbookAudio;
      var piece = new Float32Array(frames * channels);
      var node = context.createScriptProcessor(frames, 0, channels);
      node.onaudioprocess = function(e) {
        audio.fill(piece);
        var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
        for (var k = 0; k < frames; ++k) {
          left[k] = piece[2 * k];
          right[k] = piece[2 * k + 1];
        }
      };
      audio.node = node;
      node.connect(context.destination);
    },
  },

  // The context is made once the page has shown its first frame, which making it (tens of
  // milliseconds in Chromium) would hold up.
  flipbook_audio_open__deps: ['$FlipbookAudio'],
  flipbook_audio_open: function(rate, channels, frames, pieces) {
    var audio = FlipbookAudio;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return allocateUTF8('the page has no Web Audio');
    if (channels !== 2) return allocateUTF8('the page plays stereo only');
    audio.worklet = !!(window.BaseAudioContext && 'audioWorklet' in BaseAudioContext.prototype &&
                       window.AudioWorkletNode);
    audio.failure = '';
    audio.framesRendered = 0;
    var opened = audio.opened = {};
    var start = function() {
      if (audio.opened !== opened) return;
      var context;
      try {
        context = new Context({sampleRate: rate});
      } catch (e) {
        audio.failure = 'Web Audio does not play at ' + rate + ' Hz (' + e.message + ')';
        return;
      }
      audio.context = context;
      audio.resume = function() {
        if (context.state !== 'suspended') return;
        var resumed = context.resume();
        if (resumed && resumed.catch) resumed.catch(function() {});
      };
      document.addEventListener('keydown', audio.resume, true);
      document.addEventListener('pointerdown', audio.resume, true);
      if (audio.worklet) audio.startWorklet(context, channels, frames, pieces);
      else audio.startScriptProcessor(context, channels, frames);
    };
    requestAnimationFrame(function() { setTimeout(start, 0); });
    return 0;
  },

  flipbook_audio_worklet__deps: ['$FlipbookAudio'],
  flipbook_audio_worklet: function() {
    return FlipbookAudio.worklet ? 1 : 0;
  },

  flipbook_audio_failure__deps: ['$FlipbookAudio'],
  flipbook_audio_failure: function() {
    var audio = FlipbookAudio;
    if (!audio.failure && audio.context && audio.context.state === 'closed')
      audio.failure = 'the page closed its Web Audio';
    return audio.failure ? allocateUTF8(audio.failure) : 0;
  },

  flipbook_audio_close__deps: ['$FlipbookAudio'],
  flipbook_audio_close: function() {
    var audio = FlipbookAudio;
    audio.opened = null;
    if (!audio.context) return;
    document.removeEventListener('keydown', audio.resume, true);
    document.removeEventListener('pointerdown', audio.resume, true);
    if (audio.node) audio.node.disconnect();
    var closed = audio.context.close();
    if (closed && closed.catch) closed.catch(function() {});
    audio.node = null;
    audio.context = null;
  },
});
