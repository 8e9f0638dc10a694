// The battle bench's battle with chromium's own tracing over one of its chains, for finding
// what a slow frame waited for. Prints the traced part's slow frames with their phases (as the
// game timed them), then the trace's long events on each thread by name (on the page's main
// thread: garbage collection, waits for room in the GPU command buffer, timers; on the GPU
// process's: what kept it from the page's WebGL calls), and the whole part's garbage collection.
//   node bench/web/trace_battle.mjs SITE TRACE.json [CHAIN [CATEGORIES]]
// CHAIN is the demo chain traced (battle_win by default; the ones before it play untraced),
// CATEGORIES chromium's trace categories, comma-separated. TRACE.json opens in the browser's
// own trace viewer too.
import fs from "node:fs";
import { serve, launch, phonePage, playChain, until, takeGameTime, fillOnePixel, keepOffTheDisplay }
  from "../../web/test/phone.mjs";

const [site, out, traced = "battle_win", categoriesArg] = process.argv.slice(2);
const CHAINS = ["to_level_screen", "battle_dress", "battle_win"];
const categories = (categoriesArg || ["devtools.timeline", "v8", "disabled-by-default-v8.gc",
  "gpu", "gpu.angle", "disabled-by-default-gpu.service", "toplevel"].join(",")).split(",");
const LONG_MS = 10;

// The trace's complete events of LONG_MS or more, by thread and name: how many, their time in
// all and the longest; and every garbage collection of the page's script heap however short.
function summarise(file) {
  const events = JSON.parse(fs.readFileSync(file, "utf8")).traceEvents;
  const threads = new Map();
  for (const e of events) {
    if (e.ph === "M" && e.name === "thread_name") threads.set(e.pid + ":" + e.tid, e.args.name);
  }
  const rows = new Map();
  const gc = { count: 0, ms: 0, longest: 0 };
  for (const e of events) {
    if (e.ph !== "X") continue;
    if (e.name === "MinorGC" || e.name === "MajorGC") {
      gc.count++;
      gc.ms += e.dur / 1000;
      gc.longest = Math.max(gc.longest, e.dur / 1000);
    }
    if (e.dur < LONG_MS * 1000) continue;
    const key = threads.get(e.pid + ":" + e.tid) + ": " + e.name;
    const row = rows.get(key) || { count: 0, ms: 0, longest: 0 };
    row.count++;
    row.ms += e.dur / 1000;
    row.longest = Math.max(row.longest, e.dur / 1000);
    rows.set(key, row);
  }
  console.log(`events of ${LONG_MS} ms or more (count, ms in all, longest):`);
  for (const [key, r] of [...rows].sort((a, b) => b[1].ms - a[1].ms).slice(0, 30)) {
    console.log(`  ${r.count} ${r.ms.toFixed(0)} ${r.longest.toFixed(0)}  ${key}`);
  }
  console.log(`garbage collection: ${gc.count}, ${gc.ms.toFixed(0)} ms in all, longest ${gc.longest.toFixed(1)} ms`);
}

const server = await serve(site);
const base = "http://127.0.0.1:" + server.address().port + "/";
const browser = await launch({ network: false });
try {
  const { context, page } = await phonePage(browser);
  await fillOnePixel(page);
  await page.goto(base + "?test&seed=1");
  await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
  await takeGameTime(page, { frameByFrame: true });
  // As the bench plays it; WARDROBE_WEB_SHOWN=1 leaves the page on the headless display.
  if (!process.env.WARDROBE_WEB_SHOWN) await keepOffTheDisplay(page);
  let first = 0;
  for (const chain of CHAINS) {
    if (chain === traced) {
      first = await page.evaluate(() => window.wardrobeFrameMs.length);
      await page.tracing.start({ path: out, categories });
    }
    await playChain(page, chain);
    if (chain === traced) await page.tracing.stop();
  }
  await until(page, "the level screen after the battle", (s) => s.scene === "LevelScreen", 60);
  const frames = await page.evaluate(() => window.wardrobeFrameMs);
  const phases = await page.evaluate(() => window.wardrobe.framePhases());
  const slow = frames.map((ms, i) => [ms, i]).filter(([ms, i]) => i >= first && ms > 4);
  console.log(`${traced}: ${frames.length - first} frames, ${slow.length} over 4 ms ` +
    "(ms: step, prepare, draw, present, ahead)");
  for (const [ms, i] of slow) {
    console.log(`  #${i} ${ms.toFixed(1)}: ${phases[i].slice(0, 5).map((p) => p.toFixed(1)).join(" ")}`);
  }
  summarise(out);
  await context.close();
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
