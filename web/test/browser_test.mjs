// The web game in headless chromium on an emulated phone (412 x 915 CSS pixels at 2.625,
// touch): from launch through a single-player game and a battle by touches at the positions
// the game's own tree gives, the browser's back on the play screen, a purchase kept by a page
// that dies a second later, the save kept across a reload, an offline visit from the service
// worker's cache, the phone turned to landscape, and a screenshot of every screen.
//   node web/test/browser_test.mjs SITE_DIR SHOTS_DIR
// Game time is moved on through the page's test hook as fast as the page runs it; every wait
// is on the game's state, never on the clock.
import fs from "node:fs";
import path from "node:path";
import { serve, launch, PHONE, state, settled, pass, until, tapImage, playChain, takeGameTime }
  from "./phone.mjs";

const [site, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  if (ok) { passed++; console.log("ok   " + what + "  [" + elapsed() + "]"); }
  else { failed++; console.log("FAIL " + what + (detail ? ": " + detail : "")); }
}

let started = Date.now();
const elapsed = () => ((Date.now() - started) / 1000).toFixed(1) + " s";
const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The coins as the save holds them, and one stored key's value.
const coins = (s) => Number(s.store && s.store.TotalCoin ? s.store.TotalCoin.value : NaN);
const stored = (s, key) => (s.store && s.store[key] ? s.store[key].value : undefined);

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

async function open(browser, base, query) {
  const page = await browser.newPage();
  await page.emulate(PHONE);
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) console.log("page: " + m.text());
  });
  await page.goto(base + query);
  await waitForGame(page);
  await takeGameTime(page);
  return page;
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene,
    { timeout: 60000, polling: 100 });
}

const ENTRY = "Acc_LodingScreen";
// The phone held sideways.
const sideways = (v) => ({ ...v, width: v.height, height: v.width, isLandscape: true });
const chainShots = (page, prefix = "") => (name) => shot(page, prefix + name);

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
  const browser = await launch();
  try {
    let page = await open(browser, base, "?test&seed=1");
    let s = await state(page);
    check("the entry loading screen is the first scene", s.scene === ENTRY, s.scene);
    // A canvas has one kind of context: a 2D one would mean the frame drawn in the page's own
    // memory and copied to the canvas, not drawn on the GPU.
    check("the game draws through WebGL", await page.evaluate(() =>
      document.getElementById("canvas").getContext("webgl2") !== null ||
      document.getElementById("canvas").getContext("webgl") !== null));
    const coinsAtStart = coins(s);
    let played = await playChain(page, "to_level_screen", chainShots(page));
    console.log("(content in after " + elapsed() + ")");
    for (const chain of ["single_player_dress", "single_player_submit"]) {
      played += await playChain(page, chain, chainShots(page));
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
    await pass(page, 1.5);
    await page.goBack().catch(() => {});
    await settled(page);
    await pass(page, 1.5);
    s = await state(page);
    check("back on the play screen keeps the play screen", s.scene === "PlayArea", s.scene);
    check("back keeps the game's page", page.url().startsWith(base), page.url());
    await shot(page, "play-after-back");

    // A purchase, then the page dies a second later without any of its unload handlers
    // running: the purchase is in the save when the game is opened again.
    await until(page, "a rewarded video loaded (items locked)", (x) => x.globals.LockManage === true, 60);
    await tapImage(page, "InfoCloseBtn.png");
    await pass(page, 3.5);
    await tapImage(page, "DressupPenalThumb_1_2.png");
    await pass(page, 1.5);
    // The thumbnails rolled left to the first item sold for coins.
    await touchAt(page, "down", 600, 70);
    for (const x of [500, 400, 300, 200, 100]) await touchAt(page, "move", x, 70);
    await touchAt(page, "up", 100, 70);
    await pass(page, 1.5);
    const beforeBuy = await state(page);
    check("the dearer item is locked before it is bought",
      stored(beforeBuy, "DressupCoin_1_6") === false);
    await tapImage(page, "PlayAreaSubThumb_1_6.png");
    // Looked for frame by frame, so the second below starts at the write.
    for (let frames = 0; stored(s = await state(page), "DressupCoin_1_6") !== true; frames++) {
      if (frames > 180) throw new Error("no purchase on " + s.scene);
      await pass(page, 1 / 60);
    }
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
    played += await playChain(page, "to_level_screen", chainShots(page, "relaunch-"));
    for (const chain of ["battle_dress", "battle_win"]) {
      played += await playChain(page, chain, chainShots(page));
    }
    s = await state(page);
    check("the won battle ends on the level screen", s.scene === "LevelScreen", s.scene);
    check("the battle brought coins", coins(s) > coinsAfterBuy, coinsAfterBuy + " -> " + coins(s));
    console.log("(" + played + " script lines played by touch, " + elapsed() + ")");
    const saved = coins(s);

    // A reload finds the save.
    await page.waitForFunction(() => window.wardrobe.savesKept(), { timeout: 10000, polling: 50 });
    await page.reload();
    await waitForGame(page);
    await takeGameTime(page);
    s = await state(page);
    check("a reload keeps the coins", coins(s) === saved, coins(s) + " vs " + saved);
    check("a reload keeps the bought item", stored(s, "DressupCoin_1_6") === true);

    // The phone turned: the portrait game fitted into the landscape screen, not stretched,
    // and turned back, filling it again.
    check("upright, the game fills the screen", fitted(await canvasFit(page)));
    await page.setViewport(sideways(PHONE.viewport));
    await settled(page);
    const turned = await canvasFit(page);
    check("turned to landscape, the portrait game is fitted whole, not stretched",
      fitted(turned) && Math.abs(turned.h - turned.innerH) < 0.5, JSON.stringify(turned));
    await shot(page, "landscape");
    await page.setViewport(PHONE.viewport);
    await settled(page);
    check("turned back, the game fills the screen again", fitted(await canvasFit(page)));

    // Without ?test, nothing of the hooks exists; opened on a phone held sideways, the game is
    // still the portrait one, fitted.
    const plain = await browser.newPage();
    await plain.emulate({ ...PHONE, viewport: sideways(PHONE.viewport) });
    await plain.goto(base);
    // The canvas fitted to the screen: the game is running.
    await plain.waitForFunction(() => document.getElementById("canvas").style.width !== "",
      { timeout: 60000, polling: 100 });
    check("without ?test the page has no test hooks",
      await plain.evaluate(() => typeof window.wardrobe === "undefined"));
    // The page keeps WebGL's answer that a framebuffer is complete (SDL asks at every change of
    // render target) only while its texture stays as it was: specified anew at no size, the
    // framebuffer is incomplete and the page says so.
    const answers = await plain.evaluate(() => {
      const gl = document.createElement("canvas").getContext("webgl");
      const texture = gl.createTexture();
      const size = (n) => gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, n, n, 0, gl.RGBA,
        gl.UNSIGNED_BYTE, null);
      gl.bindTexture(gl.TEXTURE_2D, texture);
      size(4);
      const fb = gl.createFramebuffer();
      const target = () => {
        gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
        gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
        return gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE;
      };
      const first = target();
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      const again = target();
      // Another texture through the same framebuffer, as SDL shares one among a size's targets.
      const other = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, other);
      size(0);
      gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, other, 0);
      const otherNoSize = gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE;
      const back = target();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      size(0);
      const noSize = target();
      size(8);
      return [first, again, otherNoSize, back, noSize, target()];
    });
    check("a framebuffer's completeness is kept only while its texture stays as it was",
      JSON.stringify(answers) === "[true,true,false,true,false,true]", JSON.stringify(answers));
    const opened = await canvasFit(plain);
    check("opened sideways, the game is the portrait one, fitted whole",
      fitted(opened) && Math.abs(opened.h - opened.innerH) < 0.5, JSON.stringify(opened));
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
    s = await until(page, "the main menu offline", (x) => x.scene === "MainScreen", 90);
    await shot(page, "offline-main-menu");
    check("offline, the main menu shows the saved coins", coins(s) === saved, coins(s) + " vs " + saved);
    await until(page, "the main menu to take touches", (x) => x.screen && x.screen.inputLocked === false);
    await tapImage(page, "MS_Play.png");
    s = await until(page, "the level screen offline", (x) => x.scene === "LevelScreen");
    await pass(page, 2);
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
