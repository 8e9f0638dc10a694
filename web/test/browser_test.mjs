// The web game in headless chromium on an emulated phone (412 x 915 CSS pixels at 2.625,
// touch): from launch through a single-player game and a battle by touches at the positions
// the game's own tree gives, the save kept across a reload, an offline visit from the service
// worker's cache, the browser's back on the play screen, and a screenshot of every screen.
//   node web/test/browser_test.mjs SITE_DIR SHOTS_DIR
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(process.env.WARDROBE_NPM_ROOT + "/package.json");
const puppeteer = require("puppeteer-core");

const [site, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".mp3": "audio/mpeg", ".wav": "audio/wav", ".ttf": "font/ttf" };

// A plain static server: files and their types, nothing else.
function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    const base = path.resolve(root);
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

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  if (ok) { passed++; console.log("ok   " + what); }
  else { failed++; console.log("FAIL " + what + (detail ? ": " + detail : "")); }
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

async function state(page) { return page.evaluate(() => window.wardrobe.dumpState()); }

// Waits (in real time: the game steps its frames from the browser's) until `test` holds.
async function until(page, what, test, seconds = 90) {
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

// The host's simulated ads and dialogs open over the game as on a phone: a player closes
// them, touching their close (or skip, no, later) button.
const DISMISS = ["close", "skip", "no", "later"];
async function dismissHostPanels(page) {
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

// A real touch at the top-most visible node showing `image`, where the game's tree puts it.
async function tapImage(page, image, timeoutSeconds = 20) {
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
    // A button still sliding in (its panel moving) is touched once it has come to rest.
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

async function shot(page, name) {
  await page.screenshot({ path: path.join(shots, name + ".png") });
}

async function open(browser, base, query) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36",
  });
  page.on("console", (m) => { if (m.type() === "error") console.log("page: " + m.text()); });
  await page.goto(base + query);
  await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
  return page;
}

// The coins as the save holds them.
const coins = (s) => Number(s.store && s.store.TotalCoin ? s.store.TotalCoin.value : NaN);

const SCENARIOS = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..",
  "scenarios");
const ENTRY = "Acc_LodingScreen";

// A world point (the driver's coordinates) touched down, moved and lifted.
async function touchAt(page, kind, x, y) {
  const at = await page.evaluate((px, py) => window.wardrobe.toPage(px, py), x, y);
  if (kind === "down") await page.touchscreen.touchStart(at.x, at.y);
  else if (kind === "move") await page.touchscreen.touchMove(at.x, at.y);
  else await page.touchscreen.touchEnd();
}

// Plays one of the demo's scripts by touch; answers the lines played.
async function playChain(page, name) {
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
      // The entry loading screen's bar ends sooner with an ad shown: its end, not its longest.
      if ((await state(page)).scene === ENTRY) {
        await until(page, "the end of the entry loading screen", (x) => x.scene !== ENTRY, seconds + 150);
      } else {
        await sleep(seconds * 1000);
      }
    } else if (cmd === "screenshot") {
      await shot(page, path.basename(args[0], ".png"));
    } else if (cmd === "down" || cmd === "move" || cmd === "up") {
      await touchAt(page, cmd, Number(args[0]), Number(args[1]));
      await sleep(50);
    }
    // `clock` moves a driver's wall clock, `answer` a driver's host, `dump` prints: the
    // browser has its own clock and host, and the checks read the state themselves.
    n++;
  }
  return n;
}

async function main() {
  let server = await serve(site);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await puppeteer.launch({
    executablePath: process.env.WARDROBE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--autoplay-policy=no-user-gesture-required"],
  });
  try {
    let page = await open(browser, base, "?test&seed=1");
    let s = await state(page);
    check("the entry loading screen is the first scene", s.scene === "Acc_LodingScreen", s.scene);
    // The headless demo's chains, played by touch: each `tap-image` a real touch where the
    // game's tree shows the picture, each `wait` in real time (the game steps its frames from
    // the browser's), a screenshot where the demo takes one.
    const coinsAtStart = coins(s);
    let played = 0;
    for (const chain of ["to_level_screen", "single_player_dress", "single_player_submit"]) {
      played += await playChain(page, chain);
    }
    s = await state(page);
    check("the single-player game ends on the level screen", s.scene === "LevelScreen", s.scene);
    const coinsAfterSingle = coins(s);
    check("the single-player game brought coins", coinsAfterSingle > coinsAtStart,
      coinsAtStart + " -> " + coinsAfterSingle);

    // The browser's back on the play screen: the game's back key, and the page stays.
    await tapImage(page, "LS_Level_1.png");
    await until(page, "the play screen", (x) => x.scene === "PlayArea");
    await sleep(1500);
    await page.goBack().catch(() => {});
    await sleep(1500);
    s = await state(page);
    check("back on the play screen keeps the play screen", s.scene === "PlayArea", s.scene);
    check("back keeps the game's page", page.url().startsWith(base), page.url());
    await shot(page, "play-after-back");
    // Back to the level screen for the battle, by a fresh page (the save carries the coins).
    await page.reload();
    await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
    s = await state(page);
    check("a reload keeps the coins of the single-player game", coins(s) === coinsAfterSingle,
      coins(s) + " vs " + coinsAfterSingle);
    played += await playChain(page, "to_level_screen");
    for (const chain of ["battle_dress", "battle_win"]) played += await playChain(page, chain);
    s = await state(page);
    check("the won battle ends on the level screen", s.scene === "LevelScreen", s.scene);
    check("the battle brought coins", coins(s) > coinsAfterSingle,
      coinsAfterSingle + " -> " + coins(s));
    console.log("(" + played + " script lines played by touch)");
    const saved = coins(await state(page));

    await sleep(1500);  // the save reaches the browser's storage within a second

    // A reload finds the save.
    await page.reload();
    await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
    s = await state(page);
    check("a reload keeps the coins", coins(s) === saved, coins(s) + " vs " + saved);

    // Without ?test, nothing of the hooks exists.
    const plain = await browser.newPage();
    await plain.goto(base);
    await sleep(3000);
    check("without ?test the page has no test hooks",
      await plain.evaluate(() => typeof window.wardrobe === "undefined"));
    await plain.close();
    // Offline: the server gone, the page comes from the service worker's cache and plays.
    await page.close();
    server.closeAllConnections();
    await new Promise((ok) => server.close(ok));
    page = await open(browser, base, "?test&seed=2");
    s = await state(page);
    check("offline, the game starts from the cache", s.scene === "Acc_LodingScreen", s.scene);
    await until(page, "the main menu offline", (x) => x.scene === "MainScreen", 120);
    await shot(page, "13-offline-main-menu");
    check("offline, the main menu shows the saved coins", coins(await state(page)) === saved);
    await page.waitForFunction(() => window.wardrobe.contentReady, { timeout: 120000 });
    // The main menu takes no touch for its first 2.5 s.
    await until(page, "the main menu to take touches", (x) => x.screen && x.screen.inputLocked === false);
    await tapImage(page, "MS_Play.png");
    s = await until(page, "the level screen offline", (x) => x.scene === "LevelScreen");
    await sleep(2000);
    await shot(page, "offline-level-screen");
    check("offline, the game plays on to the level screen", s.scene === "LevelScreen", s.scene);
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
  console.log(`web browser test: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  failed++;
  console.log("FAIL " + e.message);
  console.log(`web browser test: ${passed} passed, ${failed} failed`);
  process.exit(1);
});
