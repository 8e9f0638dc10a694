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

export function launch() {
  return puppeteer.launch({
    executablePath: process.env.WARDROBE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--autoplay-policy=no-user-gesture-required"],
  });
}

export const PHONE = {
  viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36",
};

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

export async function state(page) { return page.evaluate(() => window.wardrobe.dumpState()); }

// The host's simulated ads and dialogs open over the game as on a phone: a player closes
// them, touching their close (or skip, no, later) button.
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
  await sleep(400);
  return true;
}

// Waits (in real time: the game steps its frames from the browser's) until `test` holds.
export async function until(page, what, test, seconds = 90) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    try {
      await dismissHostPanels(page);
      last = await state(page);
      if (test(last)) return last;
    } catch (e) { /* the page is between loads */ }
    await sleep(200);
  }
  throw new Error("timed out waiting for " + what + " (scene " + (last && last.scene) + ")");
}

// A real touch at the top-most visible node showing `image`, once it has come to rest.
export async function tapImage(page, image, timeoutSeconds = 20) {
  const end = Date.now() + timeoutSeconds * 1000;
  for (;;) {
    if (await dismissHostPanels(page)) continue;
    const find = (name) => {
      const nodes = window.wardrobe.dumpTree().filter((n) => n.image === name && n.visible);
      if (!nodes.length) return null;
      const n = nodes[nodes.length - 1];
      return window.wardrobe.toPage(n.x, n.y);
    };
    const at = await page.evaluate(find, image);
    await sleep(150);
    const still = await page.evaluate(find, image);
    if (at && still && Math.abs(at.x - still.x) < 0.5 && Math.abs(at.y - still.y) < 0.5) {
      await page.touchscreen.tap(still.x, still.y);
      return;
    }
    if (Date.now() > end) throw new Error("no visible " + image);
    await sleep(200);
  }
}

const SCENARIOS = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..",
  "scenarios");
const ENTRY = "Acc_LodingScreen";

// Plays one of the demo's scripts by touch (`tap-image` a touch where the tree shows the
// picture, `down`/`move`/`up` at world points, `wait` in real time, the entry loading
// screen's to its end); `screenshot` lines go to `shot`. Answers the lines played.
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
        await until(page, "the end of the entry loading screen", (x) => x.scene !== ENTRY, seconds + 150);
      } else {
        await sleep(seconds * 1000);
      }
    } else if (cmd === "screenshot") {
      await shot(path.basename(args[0], ".png"));
    } else if (cmd === "down" || cmd === "move" || cmd === "up") {
      const at = await page.evaluate((px, py) => window.wardrobe.toPage(px, py), Number(args[0]), Number(args[1]));
      if (cmd === "down") await page.touchscreen.touchStart(at.x, at.y);
      else if (cmd === "move") await page.touchscreen.touchMove(at.x, at.y);
      else await page.touchscreen.touchEnd();
      await sleep(50);
    }
    n++;
  }
  return n;
}
