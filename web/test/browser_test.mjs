// The web game in headless chromium on an emulated phone (412 x 915 CSS pixels at 2.625,
// touch): from launch through a single-player game and a battle by touches at the positions
// the game's own tree gives, the save kept across a reload, an offline visit from the service
// worker's cache, the browser's back on the play screen, and a screenshot of every screen.
//   node web/test/browser_test.mjs SITE_DIR SHOTS_DIR
import fs from "node:fs";
import path from "node:path";
import { serve, launch, PHONE, sleep, state, until, tapImage, playChain as playScript } from "./phone.mjs";

const [site, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  if (ok) { passed++; console.log("ok   " + what); }
  else { failed++; console.log("FAIL " + what + (detail ? ": " + detail : "")); }
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(shots, name + ".png") });
}

async function open(browser, base, query) {
  const page = await browser.newPage();
  await page.emulate(PHONE);
  page.on("console", (m) => { if (m.type() === "error") console.log("page: " + m.text()); });
  await page.goto(base + query);
  await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
  return page;
}

// The coins as the save holds them.
const coins = (s) => Number(s.store && s.store.TotalCoin ? s.store.TotalCoin.value : NaN);
// Plays one of the demo's scripts by touch, its screenshots taken where the demo takes them;
// answers the lines played.
const playChain = (page, name) => playScript(page, name, (shotName) => shot(page, shotName));

async function main() {
  let server = await serve(site);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await launch();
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
