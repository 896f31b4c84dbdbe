// The page around the game (src/web): the canvas the frames are painted on, the browser's events
// handed to the game, the sound device, the save folder's storage, and a small interface for the
// browser test (window.mergefort).
//
// The game calls out of the WebAssembly into Module.page (src/web/*.cpp, EM_JS); the page calls
// into it through the exported functions Module._mf_*.
'use strict';

const SCREEN_WIDTH = 540;
const SCREEN_HEIGHT = 960;
const SAVE_FOLDER = '/save';
const FONT_FAMILY = 'MergefortSans';
const FRAME_SAMPLES = 600;  // the frame times kept for the figures: ten seconds at 60 frames

// Paints one frame's commands (src/web/CanvasPainter.h has their layout).
class CanvasPaint {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', {alpha: false});
    this.scale = 1;
    this.decoder = new TextDecoder();
  }

  static rgba(r, g, b, a) {
    const c = v => Math.round(Math.min(1, Math.max(0, v)) * 255);
    return `rgba(${c(r)},${c(g)},${c(b)},${Math.min(1, Math.max(0, a))})`;
  }

  static font(size, bold) {
    return `${bold ? 'bold ' : ''}${size}px ${FONT_FAMILY}, "DejaVu Sans", sans-serif`;
  }

  measure(text, size, bold) {
    this.ctx.font = CanvasPaint.font(size, bold);
    return this.ctx.measureText(text).width;
  }

  // The lines of a text wrapped at `width` pixels, breaking between words.
  wrap(text, width) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const candidate = line === '' ? word : line + ' ' + word;
        if (line !== '' && this.ctx.measureText(candidate).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = candidate;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  paint(f, bytes) {
    const ctx = this.ctx;
    ctx.setTransform(this.scale, 0, 0, this.scale, 0, 0);
    let clipped = false;
    let i = 0;
    while (i < f.length) {
      const op = f[i++];
      if (op === 1) {  // clear: r g b
        ctx.fillStyle = CanvasPaint.rgba(f[i], f[i + 1], f[i + 2], 1);
        ctx.fillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        i += 3;
      } else if (op === 2) {  // clip: x y w h, none when w < 0
        if (clipped) ctx.restore();
        clipped = f[i + 2] >= 0;
        if (clipped) {
          ctx.save();
          ctx.beginPath();
          ctx.rect(f[i], f[i + 1], f[i + 2], f[i + 3]);
          ctx.clip();
        }
        i += 4;
      } else if (op === 3 || op === 4) {  // triangles, solid (r g b a) or a linear gradient
        const n = f[i++];
        if (op === 3) {
          ctx.fillStyle = CanvasPaint.rgba(f[i], f[i + 1], f[i + 2], f[i + 3]);
          i += 4;
        } else {
          const g = ctx.createLinearGradient(f[i], f[i + 1], f[i + 6], f[i + 7]);
          g.addColorStop(0, CanvasPaint.rgba(f[i + 2], f[i + 3], f[i + 4], f[i + 5]));
          g.addColorStop(1, CanvasPaint.rgba(f[i + 8], f[i + 9], f[i + 10], f[i + 11]));
          ctx.fillStyle = g;
          i += 12;
        }
        ctx.beginPath();
        for (let v = 0; v < n; v += 3, i += 6) {
          ctx.moveTo(f[i], f[i + 1]);
          ctx.lineTo(f[i + 2], f[i + 3]);
          ctx.lineTo(f[i + 4], f[i + 5]);
          ctx.closePath();
        }
        ctx.fill();
      } else if (op === 5) {
        i = this.text(f, i, bytes);
      } else {
        throw new Error(`unknown paint command ${op} at ${i - 1}`);
      }
    }
    if (clipped) ctx.restore();
  }

  // text: offset length size bold align wrap cx cy sx sy angle r g b a
  text(f, i, bytes) {
    const ctx = this.ctx;
    const text = this.decoder.decode(bytes.subarray(f[i], f[i] + f[i + 1]));
    const [size, bold, align, wrap] = [f[i + 2], f[i + 3] !== 0, f[i + 4], f[i + 5]];
    ctx.font = CanvasPaint.font(size, bold);
    const lines = wrap > 0 ? this.wrap(text, wrap) : [text];
    const widths = lines.map(line => ctx.measureText(line).width);
    const blockWidth = Math.max(...widths);
    const lineHeight = Math.round(size * 1.17);  // the faces' own line spacing
    const blockHeight = lineHeight * lines.length;
    ctx.save();
    ctx.translate(f[i + 6], f[i + 7]);
    ctx.rotate(f[i + 10]);
    ctx.scale(f[i + 8], f[i + 9]);
    ctx.fillStyle = CanvasPaint.rgba(f[i + 11], f[i + 12], f[i + 13], f[i + 14]);
    ctx.textBaseline = 'middle';
    ctx.textAlign = 'left';
    lines.forEach((line, n) => {
      let x = -widths[n] / 2;  // centred
      if (align === 0) x = -blockWidth / 2;
      if (align === 2) x = blockWidth / 2 - widths[n];
      ctx.fillText(line, x, -blockHeight / 2 + lineHeight * (n + 0.5));
    });
    ctx.restore();
    return i + 15;
  }
}

// The sound device: the game's mixer (src/web/WebAudio.cpp) fills each block. Browsers start
// sound only after the player touches the page, so the device is resumed at the first touch.
class Sound {
  constructor(module) {
    this.module = module;
    this.context = null;
    this.paused = false;
    try {
      this.context = new AudioContext();
    } catch (e) {
      console.warn(`no sound: ${e}`);
      return;
    }
    const block = 2048;
    const node = this.context.createScriptProcessor(block, 0, 1);
    node.onaudioprocess = event => {
      this.out = event.outputBuffer.getChannelData(0);
      module._mf_mix(this.out.length);  // hands the samples to take()
    };
    node.connect(this.context.destination);
    this.node = node;
  }

  take(samples) {
    this.out.set(samples);
  }

  get sampleRate() { return this.context ? this.context.sampleRate : 0; }

  wake() {
    if (this.context && !this.paused && this.context.state !== 'running') this.context.resume();
  }

  setPaused(paused) {
    this.paused = paused;
    if (!this.context) return;
    if (paused) this.context.suspend(); else this.wake();
  }
}

// The save folder lives in IndexedDB: read into memory before the game starts, written back after
// the game writes its files. When the read fails the game plays unsaved: writing back then would
// replace what is stored with a new game.
class SaveStorage {
  constructor(module) {
    this.module = module;
    this.loadError = null;
    this.syncs = 0;
    this.running = false;
    this.again = false;
    this.lastError = null;
  }

  mount() {
    const FS = this.module.FS;
    FS.mkdir(SAVE_FOLDER);
    FS.mount(this.module.IDBFS, {}, SAVE_FOLDER);
    this.module.addRunDependency('save folder');
    try {
      FS.syncfs(true, error => this.loaded(error));
    } catch (error) {
      this.loaded(error);
    }
  }

  loaded(error) {
    if (error) {
      this.loadError = String(error && error.message ? error.message : error);
      console.warn(`the browser's storage could not be read: ${this.loadError}`);
    }
    this.module.removeRunDependency('save folder');
  }

  get writable() { return this.loadError === null; }

  flush() {
    if (!this.writable) return;
    if (this.running) {
      this.again = true;
      return;
    }
    this.running = true;
    this.module.FS.syncfs(false, error => {
      this.running = false;
      this.syncs++;
      this.lastError = error ? String(error) : null;
      if (error) console.warn(`the save could not be written to the browser's storage: ${error}`);
      if (this.again) {
        this.again = false;
        this.flush();
      }
    });
  }

  state() {
    return {writable: this.writable, loadError: this.loadError, syncs: this.syncs,
            pending: this.running || this.again, lastError: this.lastError};
  }
}

class Page {
  constructor(module, canvas, note) {
    this.module = module;
    this.canvas = canvas;
    this.note = note;
    this.paint = new CanvasPaint(canvas);
    this.storage = new SaveStorage(module);
    this.sound = null;
    this.frames = [];  // [step ms, draw ms] of the latest frames
    this.finger = null;  // the pointer that is the finger while one is down
    this.started = false;
  }

  // Called by the game once it runs: from here on the page's events go to it.
  start() {
    this.started = true;
    this.listen();
    this.resize();
  }

  openSound() {
    if (!this.sound) this.sound = new Sound(this.module);
    return this.sound.sampleRate;
  }

  showNote(text) {
    this.note.textContent = text;
    this.note.hidden = false;
  }

  place(x, y, w, h) {
    const dpr = window.devicePixelRatio || 1;
    Object.assign(this.canvas.style,
                  {left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px`});
    this.canvas.width = Math.max(1, Math.round(w * dpr));
    this.canvas.height = Math.max(1, Math.round(h * dpr));
    this.paint.scale = this.canvas.width / SCREEN_WIDTH;
  }

  resize() {
    this.module._mf_resize(window.innerWidth, window.innerHeight);
  }

  pointer(kind, event) {
    this.module._mf_pointer(kind, event.clientX, event.clientY);
  }

  listen() {
    window.addEventListener('resize', () => this.resize());
    const c = this.canvas;
    c.addEventListener('pointerdown', e => {
      if (this.sound) this.sound.wake();
      if (this.finger !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      this.finger = e.pointerId;
      c.setPointerCapture(e.pointerId);
      this.pointer(0, e);
      e.preventDefault();
    });
    c.addEventListener('pointermove', e => {
      if (e.pointerId === this.finger) this.pointer(1, e);
    });
    const lift = e => {
      if (e.pointerId !== this.finger) return;
      this.finger = null;
      this.pointer(2, e);
    };
    c.addEventListener('pointerup', lift);
    c.addEventListener('pointercancel', lift);
    c.addEventListener('contextmenu', e => e.preventDefault());
    window.addEventListener('keydown', e => {
      if (!e.repeat && (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack')) {
        this.module._mf_back();
        e.preventDefault();
      }
    });
    // A phone's back button walks the page's history: one entry is kept to be walked back.
    history.pushState({mergefort: true}, '');
    window.addEventListener('popstate', () => {
      this.module._mf_back();
      history.pushState({mergefort: true}, '');
    });
    document.addEventListener('visibilitychange', () =>
      this.module._mf_visible(document.visibilityState === 'visible' ? 1 : 0));
    window.addEventListener('pagehide', () => this.module._mf_visible(0));
    window.addEventListener('pageshow', e => {
      if (e.persisted) this.module._mf_visible(1);
    });
  }

  frameTimed(stepMs, drawMs) {
    this.frames.push([stepMs, drawMs]);
    if (this.frames.length > FRAME_SAMPLES) this.frames.shift();
  }

  frameStats() {
    const pick = k => this.frames.map(f => f[k]).sort((a, b) => a - b);
    const at = (list, q) => list.length ? list[Math.min(list.length - 1,
                                                         Math.floor(q * list.length))] : 0;
    // The browser's clock runs in steps of 0.1 ms: the means are finer than the quantiles.
    const mean = list => list.length ? list.reduce((a, b) => a + b, 0) / list.length : 0;
    const totals = this.frames.map(f => f[0] + f[1]).sort((a, b) => a - b);
    const figures = list => ({mean: mean(list), p50: at(list, 0.5), p95: at(list, 0.95),
                              max: at(list, 1)});
    return {frames: this.frames.length, stepMs: figures(pick(0)), drawMs: figures(pick(1)),
            totalMs: figures(totals)};
  }
}

async function loadFonts() {
  const faces = [new FontFace(FONT_FAMILY, 'url(fonts/DejaVuSans.ttf)'),
                 new FontFace(FONT_FAMILY, 'url(fonts/DejaVuSans-Bold.ttf)', {weight: 'bold'})];
  for (const face of faces) {
    try {
      document.fonts.add(await face.load());
    } catch (e) {
      console.warn(`font not loaded, the browser's own is used: ${e}`);
    }
  }
}

var Module = {
  canvas: document.getElementById('screen'),
  preRun: [() => {
    Module.page = new Page(Module, document.getElementById('screen'),
                           document.getElementById('note'));
    Module.page.storage.mount();
    Module.addRunDependency('fonts');
    loadFonts().finally(() => Module.removeRunDependency('fonts'));
  }],
  print: text => console.log(text),
  printErr: text => console.warn(text),
};

// What the browser test reads and asks (tests/web): never needed to play.
window.mergefort = {
  ready: () => Boolean(Module.page && Module.page.started),
  dump: () => JSON.parse(Module.ccall('mf_dump', 'string', [], [])),
  // The page point of a script's pointer target ("cell:N", an object path, "X,Y").
  pointOf: target => {
    const answer = Module.ccall('mf_point_of', 'string', ['string'], [target]);
    const [x, y] = answer.split(',').map(Number);
    if (answer.startsWith('error:') || Number.isNaN(x)) throw new Error(answer);
    return {x, y};
  },
  frameStats: () => Module.page.frameStats(),
  resetFrames: () => { Module.page.frames = []; },
  storage: () => Module.page.storage.state(),
};
