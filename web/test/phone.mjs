// The web game on an emulated phone, for the browser checks and the web benchmark: a plain
// static server for the site, headless chromium emulating a phone (412 x 915 CSS pixels at
// 2.625, touch), and touches where the game's own tree (`?test`) puts its pictures.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(process.env.WARDROBE_NPM_ROOT + "/package.json");
export const puppeteer = require("puppeteer-core");

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".mp3": "audio/mpeg", ".wav": "audio/wav", ".ttf": "font/ttf" };

// A plain static server: files and their types, nothing else (no content encoding).
export function serve(root) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    let file = path.join(base, decodeURIComponent(url.pathname));
    if (file !== base && !file.startsWith(base + path.sep)) { res.writeHead(403); res.end(); return; }
    if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
      res.end(data);
    });
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

// With `network` false the devtools network agent is off: it keeps a copy of every response
// inside the page (the content packs, the module), which a player's page does not hold, so a
// measure of the page's memory is taken without it. Offline and request checks need it on.
export function launch({ network = true } = {}) {
  return puppeteer.launch({
    executablePath: process.env.WARDROBE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    networkEnabled: network,
    // WARDROBE_CHROMIUM_ARGS adds switches of one's own (for instance
    // "--disable-frame-rate-limit --disable-gpu-vsync", animation frames as fast as they come).
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--autoplay-policy=no-user-gesture-required",
      ...(process.env.WARDROBE_CHROMIUM_ARGS || "").split(" ").filter(Boolean)],
  });
}

export const PHONE = {
  viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36",
};

// A page emulating the phone in a browser profile of its own (nothing cached, no service
// worker), its errors on the console.
export async function phonePage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate(PHONE);
  page.on("pageerror", (e) => console.log("page: " + e.message));
  return { context, page };
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

export async function state(page) { return page.evaluate(() => window.wardrobe.dumpState()); }

// The page has drawn twice since now: input sent before has reached the game's frame.
export const settled = (page) => page.evaluate(() => new Promise((ok) =>
  requestAnimationFrame(() => requestAnimationFrame(ok))));

// Pages whose game time the check moves on itself (`?test`'s ownTime): their waits step the
// game's frames at once; the others' (the benchmark's, whose frames are what it measures) pass
// in real time.
const gameTimePages = new WeakSet();
// With `frameByFrame`, game time moves one frame at a time, each drawn and its work (the step
// and the drawing) timed into window.wardrobeFrameMs: the benchmark's frames, half a second of
// them in one call; with `ownAnimationFrames` too, each frame in an animation frame of its own,
// as a player's page plays them (slower: a battle takes minutes).
const framePages = new WeakSet();
export async function takeGameTime(page, { frameByFrame = false, ownAnimationFrames = false } = {}) {
  await page.evaluate((timed, own) => {
    window.wardrobe.ownTime();
    window.wardrobeFrameMs = [];
    // The game's own phases of each timed frame start with the first of them (framePhases()).
    if (timed) window.wardrobe.framePhases();
    // Where each run of frames starts and on which screen, to tell which screen a slow one drew.
    window.wardrobeFrameScenes = [];
    // A frame's time; one over 4 ms is a measure in the page's timeline too, so that a trace of
    // the page shows where it lies.
    const noteFrame = (start) => {
      const end = performance.now();
      window.wardrobeFrameMs.push(end - start);
      if (end - start > 4) {
        performance.measure("wardrobe-slow-frame " + (window.wardrobeFrameMs.length - 1), { start, end });
      }
    };
    window.wardrobeFrames = (seconds) => {
      if (timed) {
        window.wardrobeFrameScenes.push([window.wardrobeFrameMs.length,
          window.wardrobe.dumpState().scene]);
      }
      let stepped = 0;
      let held = 0;  // frames in a row waiting for their pictures
      for (let left = seconds; left > 1e-6; left -= 1 / 60) {
        const start = performance.now();
        // Timed, a frame as the page plays its own: one held while its pictures decode steps
        // no game time, and the next goes on.
        const s = timed ? window.wardrobe.playFrame(Math.min(left, 1 / 60))
          : window.wardrobe.wait(Math.min(left, 1 / 60), false);
        if (timed) noteFrame(start);
        // Ten seconds of frames waiting for pictures is a fault: the check says so by stalling.
        if (s < 0 && ++held < 600) { left += 1 / 60; continue; }
        held = 0;
        if (!(s > 0)) break;
        stepped += s;
      }
      return stepped;
    };
    if (timed && own) {
      window.wardrobeFrames = (seconds) => new Promise((done) => {
        window.wardrobeFrameScenes.push([window.wardrobeFrameMs.length,
          window.wardrobe.dumpState().scene]);
        let left = seconds, stepped = 0, held = 0;
        const one = () => {
          if (!(left > 1e-6)) { done(stepped); return; }
          const start = performance.now();
          const s = window.wardrobe.playFrame(Math.min(left, 1 / 60));
          noteFrame(start);
          if (s < 0 && ++held < 600) { requestAnimationFrame(one); return; }
          held = 0;
          if (!(s > 0)) { done(stepped); return; }
          stepped += s;
          left -= 1 / 60;
          requestAnimationFrame(one);
        };
        requestAnimationFrame(one);
      });
    }
  }, frameByFrame, ownAnimationFrames);
  gameTimePages.add(page);
  if (frameByFrame) framePages.add(page);
}

// The page's WebGL fills one pixel of the canvas from its first frame on: every call the game
// makes still runs in the page (and the textures still upload), but the browser's software
// GPU no longer rasterises the phone's 2.5 million pixels a frame, about 100 times slower than
// a phone's GPU, which would set a battle's pace. For timing the game's own work; the picture
// is not the game's.
export async function fillOnePixel(page) {
  await page.evaluateOnNewDocument(() => {
    for (const Context of [WebGLRenderingContext, WebGL2RenderingContext]) {
      const p = Context.prototype;
      const { disable, scissor } = p;
      p.scissor = function () { scissor.call(this, 0, 0, 1, 1); };
      p.disable = function (cap) { if (cap !== this.SCISSOR_TEST) disable.call(this, cap); };
    }
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...args) {
      const gl = getContext.apply(this, args);
      if (gl && typeof gl.scissor === "function") {
        gl.enable(gl.SCISSOR_TEST);
        gl.scissor(0, 0, 1, 1);
      }
      return gl;
    };
  });
}

// The page stays as it is, its canvas drawn every frame, but transparent. The headless browser's display has no GPU: each time the page's picture
// changes (the canvas, the page's look button), it reads the whole composited screen back into
// memory on the GPU process's main thread (50 to 150 ms on the software GPU, after finishing
// all the WebGL work queued, up to 800 ms), and the page's next WebGL calls wait behind it for
// room in their command buffer. A phone's display shows the page without reading it back, so a
// player's page never meets that wait. For timing the game's own work: every WebGL call still
// runs, in the page and in the GPU process, and touches still land where they did.
export async function keepOffTheDisplay(page) {
  await page.evaluate(() => { document.body.style.opacity = "0"; });
}

// The host's simulated ads and dialogs open over the game as on a phone: a player closes
// them, touching their close (or skip, no, later) button. Answers whether one was touched.
const DISMISS = ["close", "skip", "no", "later"];
export async function dismissHostPanels(page) {
  const at = await page.evaluate((order) => {
    for (const p of window.wardrobe.dumpHost().panels) {
      if (p.topBanner) continue;
      for (const id of order) {
        const b = p.buttons.find((x) => x.id === id);
        if (b) return window.wardrobe.devicePointToPage(b.x, b.y);
      }
    }
    return null;
  }, DISMISS);
  if (!at) return false;
  await page.touchscreen.tap(at.x, at.y);
  await settled(page);
  return true;
}

// `seconds` of game time, then drawn. The entry loading screen holds its bar's last step until
// the background content is in: a wait in game time then waits for it.
export async function pass(page, seconds, { stopWhen = null } = {}) {
  if (!gameTimePages.has(page)) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      await dismissHostPanels(page);
      if (stopWhen && stopWhen(await state(page))) return;
      await sleep(Math.min(200, Math.max(0, end - Date.now())));
    }
    return;
  }
  let left = seconds;
  while (left > 1e-6) {
    await dismissHostPanels(page);
    const stepped = framePages.has(page)
      ? await page.evaluate((s) => window.wardrobeFrames(s), Math.min(left, 0.5))
      : await page.evaluate((s) => window.wardrobe.wait(s, false), Math.min(left, 0.5));
    if (stopWhen && stopWhen(await state(page))) break;
    if (stepped > 0) { left -= stepped; continue; }
    await page.waitForFunction(() => window.wardrobe.contentReady, { timeout: 200000, polling: 100 });
  }
  await page.evaluate(() => window.wardrobe.wait(0));
}

// Looks at the game's state every quarter second of game time until `test` holds; at most
// `seconds` of it.
export async function until(page, what, test, seconds = 90) {
  let s;
  for (let t = 0; t <= seconds; t += 0.25) {
    try {
      s = await state(page);
      if (test(s)) return s;
    } catch (e) { /* the page is between loads */ }
    await pass(page, 0.25);
  }
  throw new Error("waited " + seconds + " s for " + what + " (scene " + (s && s.scene) + ")");
}

// A real touch at the top-most visible node showing `image`, once it has come to rest (a panel
// still sliding in is waited for).
export async function tapImage(page, image, seconds = 20) {
  const find = (name) => {
    const nodes = window.wardrobe.dumpTree().filter((n) => n.image === name && n.visible);
    if (!nodes.length) return null;
    const n = nodes[nodes.length - 1];
    return window.wardrobe.toPage(n.x, n.y);
  };
  for (let t = 0; ; t += 0.25) {
    if (await dismissHostPanels(page)) continue;
    const at = await page.evaluate(find, image);
    await pass(page, 0.15);
    const still = await page.evaluate(find, image);
    if (at && still && Math.abs(at.x - still.x) < 0.5 && Math.abs(at.y - still.y) < 0.5) {
      await page.touchscreen.tap(still.x, still.y);
      await settled(page);
      return;
    }
    if (t > seconds) throw new Error("no visible " + image + " on " + (await state(page)).scene);
    await pass(page, 0.1);
  }
}

const SCENARIOS = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..",
  "scenarios");
const ENTRY = "Acc_LodingScreen";

// Plays one of the demo's scripts by touch (`tap-image` a touch where the tree shows the
// picture, `down`/`move`/`up` at world points, `wait` that much game time, the entry loading
// screen's to its end); `screenshot` lines go to `shot`. `clock`, `answer` and `dump` are a
// driver's: the browser has its own clock and host. Answers the lines played.
export async function playChain(page, name, shot = async () => {}) {
  const lines = fs.readFileSync(path.join(SCENARIOS, name + ".script"), "utf8").split("\n");
  let n = 0;
  for (const raw of lines) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) continue;
    const [cmd, ...args] = line.split(/\s+/);
    if (cmd === "tap-image") {
      await tapImage(page, args[0]);
    } else if (cmd === "wait") {
      const seconds = Number(args[0]);
      if ((await state(page)).scene === ENTRY) {
        // Its bar ends sooner with an ad shown, and waits for the content: its end, not its longest.
        await pass(page, seconds + 150, { stopWhen: (s) => s.scene !== ENTRY });
      } else {
        await pass(page, seconds);
      }
    } else if (cmd === "screenshot") {
      await shot(path.basename(args[0], ".png"));
    } else if (cmd === "down" || cmd === "move" || cmd === "up") {
      const at = await page.evaluate((px, py) => window.wardrobe.toPage(px, py), Number(args[0]), Number(args[1]));
      if (cmd === "down") await page.touchscreen.touchStart(at.x, at.y);
      else if (cmd === "move") await page.touchscreen.touchMove(at.x, at.y);
      else await page.touchscreen.touchEnd();
      await settled(page);
    }
    n++;
  }
  return n;
}
