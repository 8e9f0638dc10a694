// Looks leaving the web game and coming back, in headless chromium on an emulated phone:
//  - a look code in the address (#look=CODE) is worn on the next play screen, and the page's
//    "Save look" button there hands the share sheet a PNG that carries the same code, with the
//    code as the text;
//  - without a share sheet for files the picture is downloaded instead; a code in the address
//    that is no look leaves the play screen's own look; away from the play and results screens
//    the button says where looks are saved from and shares nothing.
// The looks expected come from the headless driver playing the same taps.
//   node web/test/look_share_test.mjs SITE_DIR DRIVER ASSETS
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { serve, launch, PHONE, playChain, tapImage, until, pass, takeGameTime, settled } from "./phone.mjs";

const [site, driver, assets] = process.argv.slice(2);
const SCENARIOS = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..", "scenarios");

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  if (ok) { passed++; console.log("ok   " + what); }
  else { failed++; console.log("FAIL " + what + (detail ? ": " + detail : "")); }
}

// The driver's look code after the given chains and lines, from a fresh save.
function driverLook(chains, extra) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "wardrobe-look-"));
  try {
    const lines = [];
    for (const c of chains) {
      lines.push(...fs.readFileSync(path.join(SCENARIOS, c + ".script"), "utf8").split("\n")
        .filter((l) => !l.includes("@SHOTS@")));
    }
    lines.push(...extra, "look-code");
    const out = execFileSync(driver, ["--store", path.join(tmp, "s.sqlite"), "--assets", assets, "-"],
      { input: lines.join("\n") + "\n", encoding: "utf8" });
    return out.trim().split("\n").pop();
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

// The text under `keyword` in a PNG's international text chunks, or null.
function pngText(bytes, keyword) {
  const b = Buffer.from(bytes);
  if (b.subarray(0, 8).toString("hex") !== "89504e470d0a1a0a") return null;
  for (let at = 8; at + 8 <= b.length;) {
    const length = b.readUInt32BE(at);
    const type = b.subarray(at + 4, at + 8).toString("latin1");
    const data = b.subarray(at + 8, at + 8 + length);
    if (type === "iTXt") {
      const end = data.indexOf(0);
      if (data.subarray(0, end).toString("latin1") === keyword) {
        // keyword \0, compression flag and method, language \0, translated keyword \0, text
        let rest = data.subarray(end + 3);
        rest = rest.subarray(rest.indexOf(0) + 1);
        rest = rest.subarray(rest.indexOf(0) + 1);
        return rest.toString("utf8");
      }
    }
    if (type === "IEND") break;
    at += 12 + length;
  }
  return null;
}

async function phonePage(browser, url, shareSheet, downloads = null) {
  const context = await browser.createBrowserContext(
    downloads ? { downloadBehavior: { policy: "allow", downloadPath: downloads } } : {});
  const page = await context.newPage();
  await page.emulate(PHONE);
  const consoleLines = [];
  page.on("console", (m) => consoleLines.push(m.text()));
  await page.evaluateOnNewDocument((withSheet) => {
    // A phone's share sheet that keeps what it was handed; or a browser without one.
    if (withSheet) {
      window.sharedLooks = [];
      navigator.canShare = (d) => !!(d && d.files && d.files.every((f) => f instanceof File));
      navigator.share = async (d) => {
        const f = d.files[0];
        window.sharedLooks.push({ name: f.name, type: f.type, text: d.text,
          bytes: Array.from(new Uint8Array(await f.arrayBuffer())) });
      };
    } else {
      delete Navigator.prototype.share;
      delete Navigator.prototype.canShare;
    }
  }, shareSheet);
  await page.goto(url);
  await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
  await takeGameTime(page);
  return { context, page, consoleLines };
}

async function toPlayScreen(page) {
  await playChain(page, "to_level_screen");
  await page.waitForFunction(() => window.wardrobe.contentReady, { timeout: 200000 });
  await tapImage(page, "LS_Level_1.png");
  await until(page, "the play screen", (s) => s.scene === "PlayArea");
  await pass(page, 4.5);
}

const notice = (page) => page.$eval("#look-notice", (n) => (n.style.display === "none" ? "" : n.textContent));

async function main() {
  const dressed = driverLook(["to_level_screen", "single_player_dress"], []);
  const plain = driverLook(["to_level_screen"], ["tap-image LS_Level_1.png", "wait 4.5"]);
  check("the driver gives two different looks", dressed !== plain && /^WD1-/.test(dressed),
    dressed + " / " + plain);

  const server = await serve(site);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "wardrobe-downloads-"));
  try {
    // The look in the address, worn and shared.
    let { context, page } = await phonePage(browser, base + "?test#look=" + encodeURIComponent(dressed), true);
    await toPlayScreen(page);
    await page.tap("#save-look");
    await page.waitForFunction(() => window.sharedLooks.length > 0, { timeout: 10000 });
    const shared = (await page.evaluate(() => window.sharedLooks))[0];
    check("the address's look is worn on the play screen", shared.text === dressed,
      shared.text + " vs " + dressed);
    check("the share sheet gets a PNG named as the desktop names looks",
      shared.type === "image/png" && /^wardrobe-look-\d{4}-\d\d-\d\d-\d{6}\.png$/.test(shared.name), shared.name);
    check("the shared picture carries the look's code",
      pngText(shared.bytes, "wardrobe-look") === dressed, String(pngText(shared.bytes, "wardrobe-look")));
    check("the page says the look was shared", (await notice(page)).includes(dressed), await notice(page));
    await context.close();

    // No share sheet for files: a download. A bad code leaves the play screen's own look.
    let lines;
    ({ context, page, consoleLines: lines } = await phonePage(browser, base + "?test#look=WD1-NOT-A-LOOK",
      false, downloads));
    await playChain(page, "to_level_screen");
    await page.tap("#save-look");
    await settled(page);
    check("away from the play screen the button says where looks are saved from",
      (await notice(page)).includes("play or results screen"), await notice(page));
    check("a code that is no look is said on the console",
      lines.some((l) => l.includes("the look in the address is not worn")), lines.slice(-5).join(" | "));
    await page.waitForFunction(() => window.wardrobe.contentReady, { timeout: 200000 });
    await tapImage(page, "LS_Level_1.png");
    await until(page, "the play screen", (s) => s.scene === "PlayArea");
    await pass(page, 4.5);
    await page.tap("#save-look");
    let file = null;
    for (let i = 0; i < 50 && !file; i++) {
      file = fs.readdirSync(downloads).find((f) => /^wardrobe-look-.*\.png$/.test(f)) || null;
      if (!file) await new Promise((ok) => setTimeout(ok, 200));
    }
    check("without a share sheet the picture is downloaded", file !== null, fs.readdirSync(downloads).join(","));
    if (file) {
      const code = pngText(fs.readFileSync(path.join(downloads, file)), "wardrobe-look");
      check("the downloaded picture carries the play screen's own look", code === plain, code + " vs " + plain);
    }
    await context.close();
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  console.log(`web look test: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log("FAIL " + e.message);
  console.log(`web look test: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
