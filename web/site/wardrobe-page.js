// The game's page: loads the module and the entry loading screen's files, then the rest of the
// content in the background; keeps the saves in the browser's storage; makes the browser's back
// the game's back key; fits the canvas to the screen; and with ?test exposes window.wardrobe.
"use strict";
(() => {
  const query = new URLSearchParams(location.search);
  const page = {
    test: query.has("test"),
    seed: /^[0-9]{1,19}$/.test(query.get("seed") || "") ? Number(query.get("seed")) : 1,
    durable: false,
  };
  const canvas = document.getElementById("canvas");
  const SAVES = "/saves";
  const DECODED = "/decoded";

  // SDL asks WebGL whether a framebuffer is complete each time it makes a texture the render
  // target (a clip's offscreen layer, every frame that draws one), and the page then waits for
  // the GPU process to answer, after all the work queued before the question (20 to 70 ms on a
  // screen's first frames). A framebuffer holding one texture as its colour that was complete
  // stays so while that texture is not specified anew: the answer is kept until then. A
  // framebuffer with any other attachment asks every time.
  function keepFramebufferAnswers() {
    for (const Context of [self.WebGLRenderingContext, self.WebGL2RenderingContext]) {
      if (!Context) continue;
      const p = Context.prototype;
      const states = new WeakMap();
      const of = (gl) => {
        let st = states.get(gl);
        if (!st) {
          st = { bound: null, unit: gl.TEXTURE0, textures: new Map(), colour: new WeakMap(),
            other: new WeakSet(), complete: new WeakMap(), specified: new WeakMap() };
          states.set(gl, st);
        }
        return st;
      };
      const wrap = (name, before) => {
        const call = p[name];
        if (typeof call !== "function") return;
        p[name] = function (...args) {
          before(of(this), this, args);
          return call.apply(this, args);
        };
      };
      // A texture specified anew (its size or format may change) counts up, so that a kept
      // answer for a framebuffer holding it no longer holds.
      const respecified = (st, texture) => {
        if (texture) st.specified.set(texture, (st.specified.get(texture) || 0) + 1);
      };
      wrap("activeTexture", (st, gl, [unit]) => { st.unit = unit; });
      wrap("bindTexture", (st, gl, [target, texture]) => {
        if (target === gl.TEXTURE_2D) st.textures.set(st.unit, texture);
      });
      for (const name of ["texImage2D", "texStorage2D", "copyTexImage2D"]) {
        wrap(name, (st, gl, [target]) => {
          if (target === gl.TEXTURE_2D) respecified(st, st.textures.get(st.unit));
        });
      }
      wrap("deleteTexture", (st, gl, [texture]) => respecified(st, texture));
      wrap("bindFramebuffer", (st, gl, [target, fb]) => {
        if (target === gl.FRAMEBUFFER || target === gl.DRAW_FRAMEBUFFER) st.bound = fb;
      });
      wrap("framebufferTexture2D", (st, gl, [target, attachment, textarget, texture, level]) => {
        if (!st.bound || target !== gl.FRAMEBUFFER) return;
        if (attachment === gl.COLOR_ATTACHMENT0 && textarget === gl.TEXTURE_2D && level === 0) {
          st.colour.set(st.bound, texture);
        } else {
          st.other.add(st.bound);
        }
      });
      for (const name of ["framebufferRenderbuffer", "framebufferTextureLayer"]) {
        wrap(name, (st) => { if (st.bound) st.other.add(st.bound); });
      }
      const ask = p.checkFramebufferStatus;
      p.checkFramebufferStatus = function (target) {
        const st = of(this);
        const fb = st.bound;
        const plain = target === this.FRAMEBUFFER && fb && !st.other.has(fb);
        const texture = plain && st.colour.get(fb);
        // Kept by framebuffer and texture: SDL shares a framebuffer among its targets of a size.
        let kept = texture && st.complete.get(fb);
        const version = texture ? st.specified.get(texture) || 0 : -1;
        if (kept && kept.get(texture) === version) return this.FRAMEBUFFER_COMPLETE;
        const status = ask.call(this, target);
        if (texture && status === this.FRAMEBUFFER_COMPLETE) {
          if (!kept) st.complete.set(fb, (kept = new WeakMap()));
          kept.set(texture, version);
        }
        return status;
      };
    }
  }
  keepFramebufferAnswers();

  // The service worker keeps every file of the site for the next visit; it is registered once
  // this visit has all of them, so its downloads never compete with the first screen's.
  function keepForNextVisit() {
    if ("serviceWorker" in navigator && location.protocol !== "file:") {
      navigator.serviceWorker.register("sw.js").catch(() => {});
    }
  }

  // Where the site has a file zipped too (FILE.gz), the page fetches that and unzips it
  // itself, so a plain static server serves a small download with no content encoding set.
  const UNZIPS = typeof DecompressionStream !== "undefined";
  async function fetchFile(path, zipped, type) {
    if (zipped && UNZIPS) {
      const response = await fetch(path + ".gz");
      if (response.ok) {
        return new Response(response.body.pipeThrough(new DecompressionStream("gzip")),
          type ? { headers: { "Content-Type": type } } : {});
      }
    }
    return fetch(path);
  }

  // The module is asked for at once, beside the content list and the first screen's files,
  // and compiled while it downloads; a server that does not call it WebAssembly still serves
  // it, compiled from its bytes.
  const moduleResponse = fetchFile("wardrobe.wasm", true, "application/wasm");
  function instantiateModule(imports, done) {
    moduleResponse.then(async (response) => {
      if (!response.ok) throw new Error("wardrobe.wasm: " + response.status);
      const type = response.headers.get("Content-Type") || "";
      const made = type.startsWith("application/wasm") && WebAssembly.instantiateStreaming
        ? await WebAssembly.instantiateStreaming(response, imports)
        : await WebAssembly.instantiate(await response.arrayBuffer(), imports);
      done(made.instance, made.module);
    }).catch((e) => console.error("Wardrobe Duel could not start:", e));
    return {};
  }

  async function fetchBytes(path, zipped = false) {
    const response = await fetchFile(path, zipped);
    if (!response.ok) throw new Error(path + ": " + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  // A file of the module's file system made over BYTES themselves, not a copy: the page hands
  // over what it fetched and keeps no reference of its own, so the content is held once.
  function writeFile(FS, path, bytes) {
    const folder = path.substring(0, path.lastIndexOf("/"));
    if (folder) FS.mkdirTree(folder);
    FS.writeFile(path, bytes, { canOwn: true });
  }

  // The background content comes in packs, each the files it lists laid end to end, written to
  // the module's file system as it arrives (its files are views into the pack, which stays only
  // as long as they do). A pack that fails twice is left out with one console line (the game
  // reports its files missing).
  async function fetchPacks(FS, packs, root) {
    await Promise.all(packs.map(async (pack) => {
      let bytes = null;
      for (let attempt = 0; attempt < 2 && !bytes; attempt++) {
        bytes = await fetchBytes("packs/" + pack.file).catch(() => null);
      }
      if (!bytes) {
        console.log("Wardrobe Duel: content pack " + pack.file + " could not be fetched");
        return;
      }
      let at = 0;
      for (const [name, size] of pack.files) {
        if (at + size > bytes.length) {
          console.log("Wardrobe Duel: content pack " + pack.file + " is cut short at " + name);
          return;
        }
        writeFile(FS, root + "/" + name, bytes.subarray(at, at + size));
        at += size;
      }
    }));
  }

  // The settings (ad keys, store link) beside the page, if the site has them; never logged.
  async function fetchSettings() {
    try {
      const response = await fetch("settings.json", { cache: "no-cache" });
      if (!response.ok) return null;
      return new Uint8Array(await response.arrayBuffer());
    } catch (e) {
      return null;
    }
  }

  // The saves folder on IndexedDB, read back before the game starts; where the browser refuses
  // its storage, the game plays on memory and says so once.
  function mountSaves(Module) {
    const FS = Module.FS;
    Module.addRunDependency("saves");
    const onMemory = (why) => {
      console.log("Wardrobe Duel: saves are kept in memory only for this visit (" + why + ")");
      Module.removeRunDependency("saves");
    };
    try {
      if (typeof indexedDB === "undefined") return onMemory("no IndexedDB");
      FS.mkdir(SAVES);
      FS.mount(Module.IDBFS, {}, SAVES);
      FS.syncfs(true, (error) => {
        if (error) return onMemory("storage refused");
        page.durable = true;
        Module.removeRunDependency("saves");
      });
    } catch (e) {
      onMemory("storage refused");
    }
  }

  // Every flushed write reaches IndexedDB within a second, without waiting for the page to be
  // closed (a page killed, or a phone that drops the tab, runs no unload handler): the folder
  // is looked at four times a second and written back when anything in it changed, and at
  // once when the page is hidden. Answers whether everything is written back.
  function keepSavesDurable(FS) {
    let busy = false;
    let lastStamp = "";
    const stamp = () => {
      try {
        return FS.readdir(SAVES).filter((n) => n[0] !== ".")
          .map((n) => n + ":" + FS.stat(SAVES + "/" + n).mtime.getTime()).join(",");
      } catch (e) {
        return "";
      }
    };
    const flush = (always) => {
      if (busy) return;
      const now = stamp();
      if (!always && now === lastStamp) return;
      busy = true;
      FS.syncfs(false, (error) => {
        busy = false;
        if (!error) lastStamp = now;
      });
    };
    setInterval(() => flush(false), 250);
    document.addEventListener("visibilitychange", () => { if (document.hidden) flush(true); });
    addEventListener("pagehide", () => flush(true));
    return () => !busy && stamp() === lastStamp;
  }

  // A decoded sound as a WAV file in the mixer's own format: 16-bit, two channels, at the
  // audio context's rate (the device's).
  function wavOf(audio) {
    const frames = audio.length;
    const last = audio.numberOfChannels - 1;
    const channels = [0, 1].map((c) => audio.getChannelData(Math.min(c, last)));
    const bytes = new ArrayBuffer(44 + frames * 4);
    const view = new DataView(bytes);
    const text = (at, s) => [...s].forEach((ch, i) => view.setUint8(at + i, ch.charCodeAt(0)));
    text(0, "RIFF"); view.setUint32(4, 36 + frames * 4, true); text(8, "WAVEfmt ");
    view.setUint32(16, 16, true); view.setUint16(20, 1, true); view.setUint16(22, 2, true);
    view.setUint32(24, audio.sampleRate, true); view.setUint32(28, audio.sampleRate * 4, true);
    view.setUint16(32, 4, true); view.setUint16(34, 16, true); text(36, "data");
    view.setUint32(40, frames * 4, true);
    const samples = new Int16Array(bytes, 44);
    for (let i = 0; i < frames; i++) {
      for (let c = 0; c < 2; c++) {
        const v = Math.max(-1, Math.min(1, channels[c][i]));
        samples[2 * i + c] = v < 0 ? v * 32768 : v * 32767;
      }
    }
    return new Uint8Array(bytes);
  }

  // The browser decodes the content's short sounds (its effects, up to SHORT_SOUND bytes; the
  // game streams its music tracks, which are longer) off the game's thread, the shortest first,
  // each into the decoded folder, where the game loads it as a copy instead of decoding it inside
  // one of its frames (5 to 30 ms each in the module). One at a time, so the page's work between
  // frames stays small; one the browser cannot decode is left to the game.
  const SHORT_SOUND = 64 * 1024;
  async function decodeSoundsAhead(M, names) {
    const ctx = M.SDL2 && M.SDL2.audioContext;
    if (!ctx || typeof ctx.decodeAudioData !== "function") return;
    const size = (n) => {
      try {
        return M.FS.stat("/content/" + n).size;
      } catch (e) {
        return -1;
      }
    };
    const sounds = names.filter((n) => /\.(mp3|ogg)$/i.test(n))
      .map((n) => [n, size(n)]).filter(([, s]) => s > 0 && s <= SHORT_SOUND)
      .sort((a, b) => a[1] - b[1]);
    for (const [name] of sounds) {
      try {
        const audio = await ctx.decodeAudioData(M.FS.readFile("/content/" + name).buffer);
        writeFile(M.FS, DECODED + "/" + name + ".wav", wavOf(audio));
      } catch (e) {
        // The game decodes it itself when it plays it.
      }
    }
  }

  // The canvas fills the screen in portrait at the device's pixels; once the game has sized
  // it, its picture is fitted into the screen whole (upright even when the phone is turned).
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const w = canvas.width / ratio, h = canvas.height / ratio;
    if (!w || !h) return;
    const scale = Math.min(innerWidth / w, innerHeight / h);
    canvas.style.width = w * scale + "px";
    canvas.style.height = h * scale + "px";
    canvas.style.left = (innerWidth - w * scale) / 2 + "px";
    canvas.style.top = (innerHeight - h * scale) / 2 + "px";
  }

  // The page keeps a history entry of its own, pushed on a touch, so the browser's back comes
  // to the game as its back key and never leaves the page.
  function takeBackKey(Module) {
    let pushed = false;
    const push = () => {
      if (pushed) return;
      history.pushState({ wardrobe: true }, "");
      pushed = true;
    };
    addEventListener("pointerdown", push, true);
    addEventListener("touchstart", push, { capture: true, passive: true });
    addEventListener("popstate", () => {
      pushed = false;
      Module._wardrobe_back();
      push();
    });
  }

  // Browsers start sound only from a touch: the mixer's audio context resumes at the first.
  function startSoundOnTouch(Module) {
    const resume = () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (ctx && ctx.state === "suspended") ctx.resume();
    };
    for (const type of ["pointerdown", "touchend", "keydown"]) {
      addEventListener(type, resume, { capture: true, passive: true });
    }
  }

  function exposeTestHooks(Module) {
    const call = (fn) => JSON.parse(Module.UTF8ToString(fn()));
    window.wardrobe = {
      dumpState: () => call(Module._wardrobe_dump_state),
      dumpTree: () => call(Module._wardrobe_dump_tree),
      dumpLog: () => call(Module._wardrobe_dump_log),
      // The test takes game time over: the page's frames then only take the input.
      ownTime: () => Module._wardrobe_own_time(),
      // Game time moved on by `seconds` in the game's frames at once, then drawn unless `draw`
      // is false; answers the seconds stepped (fewer while the entry loading screen waits for
      // the content).
      wait: (seconds, draw = true) => Module._wardrobe_wait(seconds, draw ? 1 : 0),
      // One frame as the page plays its own, `seconds` of its time gone: stepped and drawn, or
      // held while its pictures decode (-1); answers the game time stepped.
      playFrame: (seconds) => Module._wardrobe_play_frame(seconds),
      // The playFrame() frames since the last call, each [step, prepare, draw, present, ahead,
      // whole] in milliseconds: where each frame's work went.
      framePhases: () => call(Module._wardrobe_frame_phases),
      dumpHost: () => call(Module._wardrobe_dump_host),
      // The decoded images' bytes and their budget, the module's memory and its heap's peak.
      imageMemory: () => call(Module._wardrobe_image_memory),
      // The canvas's pixels, the host's banner band above the game's picture and the visible
      // design area the picture shows: a world point to the page's CSS pixels.
      toPage: (x, y) => {
        const s = call(Module._wardrobe_canvas_split);
        const box = canvas.getBoundingClientRect();
        const px = x / s.visibleWidth * s.width;
        const py = s.band + (1 - y / s.visibleHeight) * (s.height - s.band);
        return { x: box.left + px / s.width * box.width, y: box.top + py / s.height * box.height };
      },
      // A point of the phone's screen (device pixels from the game picture's top-left).
      devicePointToPage: (x, y) => {
        const s = call(Module._wardrobe_canvas_split);
        const box = canvas.getBoundingClientRect();
        return { x: box.left + x / s.width * box.width,
                 y: box.top + (s.band + y) / s.height * box.height };
      },
      contentReady: false,
      // Whether the saves are all written back to the browser's storage.
      savesKept: () => false,
    };
  }

  const contentPath = (name) => "content/" + encodeURIComponent(name).replace(/%2F/g, "/");

  // The module's loader script, run from its unzipped text.
  const loaderReady = fetchFile("wardrobe.js", true).then(async (response) => {
    if (!response.ok) throw new Error("wardrobe.js: " + response.status);
    const url = URL.createObjectURL(new Blob([await response.text()], { type: "text/javascript" }));
    await new Promise((ok, fail) => {
      const script = document.createElement("script");
      script.src = url;
      script.onload = ok;
      script.onerror = () => fail(new Error("wardrobe.js could not be run"));
      document.head.appendChild(script);
    });
    URL.revokeObjectURL(url);
  });

  async function start() {
    const listReady = fetch("content.json").then((r) => r.json());
    const firstReady = listReady.then((list) => {
      const zipped = new Set(list.zipped || []);
      return Promise.all(list.first.map((n) => fetchBytes(contentPath(n), zipped.has(n))));
    });
    const [list, first, settings] = await Promise.all([listReady, firstReady, fetchSettings(),
      loaderReady]);
    const Module = {
      canvas,
      wardrobePage: page,
      instantiateWasm: instantiateModule,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      preRun: [(M) => {
        list.first.forEach((name, i) => writeFile(M.FS, "/content/" + name, first[i]));
        if (settings) {
          writeFile(M.FS, "/settings/settings.json", settings);
          M.ENV.WARDROBE_SETTINGS = "/settings/settings.json";
        }
        mountSaves(M);
      }],
      postRun: [],
    };
    const M = await createWardrobe(Module);
    if (page.test) exposeTestHooks(M);
    fitCanvas();
    addEventListener("resize", fitCanvas);
    const savesKept = page.durable ? keepSavesDurable(M.FS) : () => false;
    if (window.wardrobe) window.wardrobe.savesKept = savesKept;
    takeBackKey(M);
    startSoundOnTouch(M);
    document.addEventListener("visibilitychange", () => M._wardrobe_background(document.hidden ? 1 : 0));
    if (window.wardrobeLooks) window.wardrobeLooks.attach(M, canvas);
    // The game's main loop draws its first frame in the next animation frame, before this
    // callback (callbacks run in the order they were asked for): the rest of the content is
    // asked for from then on, so the first frame has the page's bandwidth to itself.
    await new Promise((ok) => requestAnimationFrame(ok));
    performance.mark("wardrobe-first-frame");
    await fetchPacks(M.FS, list.packs, "/content");
    M._wardrobe_files_ready();
    if (window.wardrobe) window.wardrobe.contentReady = true;
    keepForNextVisit();
    const packed = list.packs.map((p) => p.files.map(([n]) => n));
    await decodeSoundsAhead(M, list.first.concat(...packed));
  }

  start().catch((e) => console.error("Wardrobe Duel could not start:", e));
})();
