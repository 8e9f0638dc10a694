// The web game in headless chromium on an emulated phone (412 x 915 CSS pixels at 2.625,
// touch): from launch through a single-player game and a battle by touches at the positions
// the game's own tree gives, the browser's back on the play screen, a purchase kept by a page
// that dies a second later, the save kept across a reload, an offline visit from the service
// worker's cache, the phone turned to landscape, and a screenshot of every screen.
//   node web/test/browser_test.mjs SITE_DIR SHOTS_DIR
// Game time is moved on through the page's test hook as fast as the page runs it; every wait
// is on the game's state, never on the clock.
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

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  if (ok) { passed++; console.log("ok   " + what + "  [" + elapsed() + "]"); }
  else { failed++; console.log("FAIL " + what + (detail ? ": " + detail : "")); }
}

let started = Date.now();
const elapsed = () => ((Date.now() - started) / 1000).toFixed(1) + " s";
const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

const state = (page) => page.evaluate(() => window.wardrobe.dumpState());
// The coins as the save holds them, and one stored key's value.
const coins = (s) => Number(s.store && s.store.TotalCoin ? s.store.TotalCoin.value : NaN);
const stored = (s, key) => (s.store && s.store[key] ? s.store[key].value : undefined);

// The page has drawn twice since now: input sent before has reached the game's frame.
const settled = (page) => page.evaluate(() => new Promise((ok) =>
  requestAnimationFrame(() => requestAnimationFrame(ok))));

// The host's simulated ads and dialogs open over the game as on a phone: a player closes
// them, touching their close (or skip, no, later) button. Answers whether one was touched.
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
  await settled(page);
  return true;
}

// Game time moved on by `seconds` in the game's frames, at once, then drawn. The entry loading
// screen holds its bar's last step until the background content is in: the wait then waits
// for it.
async function gameWait(page, seconds, { stopWhen = null } = {}) {
  let left = seconds;
  while (left > 1e-6) {
    await dismissHostPanels(page);
    const stepped = await page.evaluate((s) => window.wardrobe.wait(s, false), Math.min(left, 0.5));
    if (stopWhen && stopWhen(await state(page))) break;
    if (stepped > 0) { left -= stepped; continue; }
    await page.waitForFunction(() => window.wardrobe.contentReady, { timeout: 120000, polling: 100 });
  }
  await page.evaluate(() => window.wardrobe.wait(0));
}

// Polls the game's state (moving game time on by `step` seconds between looks) until `test`
// holds; at most `seconds` of game time.
async function until(page, what, test, { seconds = 30, step = 0.25 } = {}) {
  let s;
  for (let t = 0; t <= seconds; t += step) {
    s = await state(page);
    if (test(s)) return s;
    await gameWait(page, step);
  }
  throw new Error("waited " + seconds + " s of game time for " + what + " (scene " + (s && s.scene) + ")");
}

// The visible node showing `image` that is drawn last (front-most), as the page shows it.
async function findImage(page, image) {
  return page.evaluate((name) => {
    const nodes = window.wardrobe.dumpTree().filter((n) => n.image === name && n.visible);
    if (!nodes.length) return null;
    const n = nodes[nodes.length - 1];
    return window.wardrobe.toPage(n.x, n.y);
  }, image);
}

// A real touch where the game's tree puts the picture; a picture not there yet (a panel still
// sliding in, a pop-up still opening) is waited for in game time.
async function tapImage(page, image) {
  for (let t = 0; ; t += 0.25) {
    if (await dismissHostPanels(page)) continue;
    const at = await findImage(page, image);
    if (at) {
      await page.touchscreen.tap(at.x, at.y);
      await settled(page);
      return;
    }
    if (t > 10) throw new Error("no visible " + image + " on " + (await state(page)).scene);
    await gameWait(page, 0.25);
  }
}

// A world point (the driver's coordinates) touched down, moved and lifted.
async function touchAt(page, kind, x, y) {
  const at = await page.evaluate((px, py) => window.wardrobe.toPage(px, py), x, y);
  if (kind === "down") await page.touchscreen.touchStart(at.x, at.y);
  else if (kind === "move") await page.touchscreen.touchMove(at.x, at.y);
  else await page.touchscreen.touchEnd();
  await settled(page);
}

const screens = [];
async function shot(page, name) {
  await settled(page);
  // The picture as the game stands now.
  await page.evaluate(() => window.wardrobe && window.wardrobe.wait(0));
  await page.screenshot({ path: path.join(shots, name + ".png") });
  screens.push(name);
}

const PHONE_BROWSER = "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36";
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
async function open(browser, base, query) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: PHONE,
    userAgent: PHONE_BROWSER,
  });
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) console.log("page: " + m.text());
  });
  await page.goto(base + query);
  await waitForGame(page);
  await page.evaluate(() => window.wardrobe.ownTime());
  return page;
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene,
    { timeout: 60000, polling: 100 });
}

const SCENARIOS = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..",
  "scenarios");
const ENTRY = "Acc_LodingScreen";

// Plays one of the demo's scripts by touch: each `tap-image` a real touch where the game's
// tree shows the picture, each `wait` the same game time, a screenshot where the demo takes
// one. `clock` moves a driver's wall clock, `answer` a driver's host, `dump` prints: the
// browser has its own clock and host, and the checks read the state themselves.
const spent = {};
async function playChain(page, name, shotPrefix = "") {
  const lines = fs.readFileSync(path.join(SCENARIOS, name + ".script"), "utf8").split("\n");
  let n = 0;
  for (const raw of lines) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) continue;
    const [cmd, ...args] = line.split(/\s+/);
    const t0 = Date.now();
    if (cmd === "tap-image") {
      await tapImage(page, args[0]);
    } else if (cmd === "wait") {
      // The entry loading screen's bar ends sooner with an ad shown: its end, not its longest.
      const entry = (await state(page)).scene === ENTRY;
      await gameWait(page, Number(args[0]), entry ? { stopWhen: (s) => s.scene !== ENTRY } : {});
    } else if (cmd === "screenshot") {
      await shot(page, shotPrefix + path.basename(args[0], ".png"));
    } else if (cmd === "down" || cmd === "move" || cmd === "up") {
      await touchAt(page, cmd, Number(args[0]), Number(args[1]));
    }
    spent[cmd] = (spent[cmd] || 0) + Date.now() - t0;
    n++;
  }
  return n;
}

// The canvas's box on the page against the game's picture: fitted whole and centred, at the
// picture's own proportions.
async function canvasFit(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    const box = c.getBoundingClientRect();
    return { w: box.width, h: box.height, left: box.left, top: box.top, innerW: innerWidth,
      innerH: innerHeight, picture: c.width / c.height, shown: box.width / box.height };
  });
}
function fitted(f) {
  const whole = f.w <= f.innerW + 0.5 && f.h <= f.innerH + 0.5 &&
    (Math.abs(f.w - f.innerW) < 0.5 || Math.abs(f.h - f.innerH) < 0.5);
  const centred = Math.abs(f.left - (f.innerW - f.w) / 2) < 0.5 &&
    Math.abs(f.top - (f.innerH - f.h) / 2) < 0.5;
  return whole && centred && Math.abs(f.picture - f.shown) < 0.01 && f.picture < 1;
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
    check("the entry loading screen is the first scene", s.scene === ENTRY, s.scene);
    const coinsAtStart = coins(s);
    let played = await playChain(page, "to_level_screen");
    console.log("(content in after " + elapsed() + ")");
    for (const chain of ["single_player_dress", "single_player_submit"]) {
      played += await playChain(page, chain);
    }
    s = await state(page);
    check("the single-player game ends on the level screen", s.scene === "LevelScreen", s.scene);
    const coinsAfterSingle = coins(s);
    check("the single-player game brought coins", coinsAfterSingle > coinsAtStart,
      coinsAtStart + " -> " + coinsAfterSingle);
    // The driver's log of the whole way: screens and events, sounds, calls on the host.
    const log = await page.evaluate(() => window.wardrobe.dumpLog());
    check("the log lists the screens the game showed",
      ["MainScreen", "LevelScreen", "PlayArea", "WinningScreen"].every((name) =>
        log.analytics.some((a) => a.kind === "screen" && a.name === name)),
      JSON.stringify(log.analytics).slice(0, 300));
    check("the log lists sounds and host calls as the driver's does",
      log.audio.some((a) => a.what === "music-start" && a.file) &&
      log.hostCalls.some((c) => c.class && c.method && c.signature && Array.isArray(c.args) &&
        typeof c.found === "boolean") && Array.isArray(log.hostCallbacks) &&
      Array.isArray(log.links) && Array.isArray(log.debug));
    const again = await page.evaluate(() => window.wardrobe.dumpLog());
    check("a second dumpLog lists only what came after the first",
      again.analytics.length < log.analytics.length, again.analytics.length + " entries");

    // The browser's back on the play screen: the game's back key, and the page stays.
    await tapImage(page, "LS_Level_1.png");
    await until(page, "the play screen", (x) => x.scene === "PlayArea");
    await gameWait(page, 1.5);
    await page.goBack().catch(() => {});
    await settled(page);
    await gameWait(page, 1.5);
    s = await state(page);
    check("back on the play screen keeps the play screen", s.scene === "PlayArea", s.scene);
    check("back keeps the game's page", page.url().startsWith(base), page.url());
    await shot(page, "play-after-back");

    // A purchase, then the page dies a second later without any of its unload handlers
    // running: the purchase is in the save when the game is opened again.
    await until(page, "a rewarded video loaded (items locked)", (x) => x.globals.LockManage === true,
      { seconds: 60, step: 0.5 });
    await tapImage(page, "InfoCloseBtn.png");
    await gameWait(page, 3.5);
    await tapImage(page, "DressupPenalThumb_1_2.png");
    await gameWait(page, 1.5);
    // The thumbnails rolled left to the first item sold for coins.
    await touchAt(page, "down", 600, 70);
    for (const x of [500, 400, 300, 200, 100]) await touchAt(page, "move", x, 70);
    await touchAt(page, "up", 100, 70);
    await gameWait(page, 1.5);
    const beforeBuy = await state(page);
    check("the dearer item is locked before it is bought",
      stored(beforeBuy, "DressupCoin_1_6") === false);
    await tapImage(page, "PlayAreaSubThumb_1_6.png");
    s = await until(page, "the purchase", (x) => stored(x, "DressupCoin_1_6") === true,
      { seconds: 3, step: 1 / 60 });
    const boughtAt = Date.now();
    const coinsAfterBuy = coins(s);
    check("the purchase is paid in coins", coinsAfterBuy < coinsAfterSingle,
      coinsAfterSingle + " -> " + coinsAfterBuy);
    await shot(page, "play-after-purchase");
    // What the save promises: in the browser's storage within a second of the write.
    await pause(Math.max(0, boughtAt + 1000 - Date.now()));
    const cdp = await page.target().createCDPSession();
    const crashed = new Promise((ok) => page.once("error", ok));
    cdp.send("Page.crash").catch(() => {});  // answers never: the page is gone
    await crashed;
    await page.close().catch(() => {});
    page = await open(browser, base, "?test&seed=1");
    s = await state(page);
    check("a page that died a second after a purchase keeps the item",
      stored(s, "DressupCoin_1_6") === true, String(stored(s, "DressupCoin_1_6")));
    check("... and the coins paid for it", coins(s) === coinsAfterBuy, coins(s) + " vs " + coinsAfterBuy);

    // A battle from the launch.
    played += await playChain(page, "to_level_screen", "relaunch-");
    for (const chain of ["battle_dress", "battle_win"]) played += await playChain(page, chain);
    s = await state(page);
    check("the won battle ends on the level screen", s.scene === "LevelScreen", s.scene);
    check("the battle brought coins", coins(s) > coinsAfterBuy, coinsAfterBuy + " -> " + coins(s));
    console.log("(" + played + " script lines played by touch, " + elapsed() + "; real seconds by command: " +
      Object.entries(spent).map(([k, v]) => k + " " + (v / 1000).toFixed(1)).join(", ") + ")");
    const saved = coins(s);

    // A reload finds the save.
    await page.waitForFunction(() => window.wardrobe.savesKept(), { timeout: 10000, polling: 50 });
    await page.reload();
    await waitForGame(page);
    await page.evaluate(() => window.wardrobe.ownTime());
    s = await state(page);
    check("a reload keeps the coins", coins(s) === saved, coins(s) + " vs " + saved);
    check("a reload keeps the bought item", stored(s, "DressupCoin_1_6") === true);

    // The phone turned: the portrait game fitted into the landscape screen, not stretched,
    // and turned back, filling it again.
    check("upright, the game fills the screen", fitted(await canvasFit(page)));
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
    await settled(page);
    const turned = await canvasFit(page);
    check("turned to landscape, the portrait game is fitted whole, not stretched",
      fitted(turned) && Math.abs(turned.h - turned.innerH) < 0.5, JSON.stringify(turned));
    await shot(page, "landscape");
    await page.setViewport(PHONE);
    await settled(page);
    check("turned back, the game fills the screen again", fitted(await canvasFit(page)));

    // Without ?test, nothing of the hooks exists; opened on a phone held sideways, the game is
    // still the portrait one, fitted.
    const plain = await browser.newPage();
    await plain.emulate({ viewport: { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true },
      userAgent: PHONE_BROWSER });
    await plain.goto(base);
    // The canvas fitted to the screen: the game is running.
    await plain.waitForFunction(() => document.getElementById("canvas").style.width !== "",
      { timeout: 60000, polling: 100 });
    check("without ?test the page has no test hooks",
      await plain.evaluate(() => typeof window.wardrobe === "undefined"));
    const sideways = await canvasFit(plain);
    check("opened sideways, the game is the portrait one, fitted whole",
      fitted(sideways) && Math.abs(sideways.h - sideways.innerH) < 0.5, JSON.stringify(sideways));
    await shot(plain, "opened-sideways");
    await plain.close();

    // Offline: the server gone, the page comes from the service worker's cache and plays.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.close();
    server.closeAllConnections();
    await new Promise((ok) => server.close(ok));
    page = await open(browser, base, "?test&seed=2");
    s = await state(page);
    check("offline, the game starts from the cache", s.scene === ENTRY, s.scene);
    s = await until(page, "the main menu offline", (x) => x.scene === "MainScreen", { seconds: 90, step: 1 });
    await shot(page, "offline-main-menu");
    check("offline, the main menu shows the saved coins", coins(s) === saved, coins(s) + " vs " + saved);
    await until(page, "the main menu to take touches", (x) => x.screen && x.screen.inputLocked === false);
    await tapImage(page, "MS_Play.png");
    s = await until(page, "the level screen offline", (x) => x.scene === "LevelScreen");
    await gameWait(page, 2);
    await shot(page, "offline-level-screen");
    check("offline, the game plays on to the level screen", s.scene === "LevelScreen", s.scene);
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
  console.log("screenshots (" + screens.length + ") in " + shots + ": " + screens.join(", "));
  console.log(`web browser test: ${passed} passed, ${failed} failed (${elapsed()})`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  failed++;
  console.log("FAIL " + e.message);
  console.log(`web browser test: ${passed} passed, ${failed} failed (${elapsed()})`);
  process.exit(1);
});
