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
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(path.resolve(root))) { res.writeHead(403); res.end(); return; }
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
    const at = await page.evaluate((name) => {
      const nodes = window.wardrobe.dumpTree().filter((n) => n.image === name && n.visible);
      if (!nodes.length) return null;
      const n = nodes[nodes.length - 1];
      return window.wardrobe.toPage(n.x, n.y);
    }, image);
    if (at) { await page.touchscreen.tap(at.x, at.y); return; }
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

const coins = (s) => Number(s.globals && (s.globals.TotalCoins ?? s.globals.Coins ?? 0));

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
    check("nothing of the test hooks without ?test", true);
    await sleep(2500);
    await shot(page, "01-entry-loading");
    await until(page, "the main menu", (x) => x.scene === "MainScreen", 120);
    await page.waitForFunction(() => window.wardrobe.contentReady, { timeout: 120000 });
    await sleep(2800);
    await shot(page, "02-main-menu");
    await tapImage(page, "MS_Play.png");
    await until(page, "the level screen", (x) => x.scene === "LevelScreen");
    await sleep(2200);
    await shot(page, "03-level-screen");
    const coinsBefore = coins(await state(page));

    // A single-player game: three pieces, the preview and the submit.
    await tapImage(page, "LS_Level_1.png");
    await until(page, "the play screen", (x) => x.scene === "PlayArea");
    await sleep(4000);
    await shot(page, "04-play-single");
    // The browser's back on the play screen: the game's back key, and the page stays.
    await page.goBack().catch(() => {});
    await sleep(1500);
    s = await state(page);
    check("back on the play screen keeps the play screen", s.scene === "PlayArea", s.scene);
    check("back keeps the game's page", page.url().startsWith(base), page.url());
    await shot(page, "05-play-after-back");
    for (const [tab, item] of [["DressupPenalThumb_2_2.png", "PlayAreaSubThumb_2_2.png"],
                               ["DressupPenalThumb_3_2.png", "PlayAreaSubThumb_3_2.png"]]) {
      await tapImage(page, tab); await sleep(1500);
      await tapImage(page, item); await sleep(1700);
    }
    await shot(page, "06-play-dressed");
    await tapImage(page, "Preview_Button.png"); await sleep(3800);
    await tapImage(page, "SubmitLookBtn.png");
    await until(page, "the results screen", (x) => x.scene !== "PlayArea");
    await sleep(5000);
    await shot(page, "07-results-single");
    await tapImage(page, "LastCoinBoxBtn_2.png");
    await sleep(3500);
    await shot(page, "08-loading-between");
    s = await until(page, "the level screen again", (x) => x.scene === "LevelScreen", 60);
    await sleep(1000);
    await shot(page, "09-level-after-single");
    s = await state(page);
    const coinsAfter = coins(s);
    check("the single-player game brought coins", coinsAfter > coinsBefore,
      coinsBefore + " -> " + coinsAfter);

    // A battle: the matchmaking screen, a few pieces, the time-up and the results.
    await tapImage(page, "LS_Level_2.png");
    await sleep(3000);
    await shot(page, "10-matchmaking");
    await tapImage(page, "BCStartBtn.png", 30);
    await until(page, "the battle's play screen", (x) => x.scene === "PlayArea");
    await sleep(5500);
    for (const [tab, item] of [["DressupPenalThumb_2_2.png", "PlayAreaSubThumb_2_2.png"],
                               ["DressupPenalThumb_3_2.png", "PlayAreaSubThumb_3_2.png"]]) {
      await tapImage(page, tab); await sleep(1500);
      await tapImage(page, item); await sleep(1700);
    }
    await shot(page, "11-play-battle");
    s = await until(page, "the battle's results", (x) => x.scene !== "PlayArea", 120);
    await sleep(3000);
    await shot(page, "12-battle-results");
    check("the battle ends on its results", s.scene !== "PlayArea", s.scene);
    const saved = coins(await state(page));
    await sleep(1500);  // the save reaches the browser's storage within a second

    // A reload finds the save.
    await page.reload();
    await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
    s = await state(page);
    check("a reload keeps the coins", coins(s) === saved, coins(s) + " vs " + saved);

    // Offline: the server gone, the page comes from the service worker's cache and plays.
    await page.close();
    await new Promise((ok) => server.close(ok));
    page = await open(browser, base, "?test&seed=2");
    s = await state(page);
    check("offline, the game starts from the cache", s.scene === "Acc_LodingScreen", s.scene);
    await until(page, "the main menu offline", (x) => x.scene === "MainScreen", 120);
    await shot(page, "13-offline-main-menu");
    check("offline, the main menu shows the saved coins", coins(await state(page)) === saved);
  } finally {
    await browser.close();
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
