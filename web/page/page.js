// The page around the program: the canvas, the loading line, the start options and the
// sound's start on the first touch. ragbrawl.js (loaded after this) reads `Module`.
(function () {
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  // A page link may start straight in a mode or a screen, like the program's options; only
  // these, with plain values, are taken from the address.
  function startOptions() {
    var q = new URLSearchParams(location.search), args = [];
    var level = q.get('level'), screen = q.get('screen'), seed = q.get('seed');
    if (level && /^[0-9]{1,2}$/.test(level)) args.push('--level', level);
    else if (q.has('survival')) args.push('--survival');
    else if (q.has('pvp')) args.push('--pvp');
    else if (screen && /^[a-z_]{1,32}$/.test(screen)) args.push('--screen', screen);
    if (seed && /^[0-9]{1,9}$/.test(seed)) args.push('--seed', seed);
    return args;
  }
  function side(v) { return Math.max(64, Math.min(8192, Math.round(v))); }

  window.Module = {
    canvas: canvas,
    arguments: ['--size', side(innerWidth) + 'x' + side(innerHeight)].concat(startOptions()),
    print: function (text) { console.log(text); },
    // The program's own log goes to its error stream; only its errors are errors here.
    printErr: function (text) {
      if (/^(error: |ragbrawl: )/.test(text)) console.error(text);
      else console.info(text);
    },
    setStatus: function (text) {
      status.textContent = text || '';
      status.classList.toggle('hidden', !text);
    },
    // When the first frame is on the screen (the page's tests read it).
    ragbrawlFirstFrame: function () {
      Module.firstFrameMs = performance.now();
      Module.setStatus('');
    },
    ragbrawlEnded: function () { Module.setStatus('Ragbrawl has ended. Reload the page to play again.'); },
    onAbort: function (what) { Module.setStatus('Ragbrawl stopped: ' + what); }
  };

  // Browsers start sound only after a touch, click or key: the first one resumes the sound
  // device the program opened.
  function resumeSound() {
    var sdl = Module.SDL2, ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (ctx && ctx.state !== 'suspended') {
      ['touchend', 'pointerup', 'keydown', 'mouseup'].forEach(function (t) {
        removeEventListener(t, resumeSound, true);
      });
    }
  }
  ['touchend', 'pointerup', 'keydown', 'mouseup'].forEach(function (t) {
    addEventListener(t, resumeSound, true);
  });
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });
})();
