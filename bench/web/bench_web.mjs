// The web game's benchmarks, in headless chromium emulating a phone, from a local static server,
// written as Google Benchmark's JSON so that scripts/bench puts them in its one table:
//   BM_WebFirstFrame  navigation to the entry loading screen's first frame, in a fresh browser
//                     profile (nothing cached, no service worker); counter first_mb, the bytes
//                     fetched before that frame
//   BM_WebSite        the site's files: site_mb in all, module_mb the module as a browser
//                     fetches it (zipped), module_raw_mb unzipped, loader_mb its loader script
//   BM_WebBattle      a won battle from launch by touches (the demo's chains), its game time
//                     stepped one frame at a time by the page's test hook, the browser's
//                     software GPU filling one pixel a frame (fillOnePixel): worst_frame_ms, the
//                     longest frame of the game's own work (its step, its drawing, the image
//                     decoding in it); frames_over_4ms; page_mb, the page's
//                     renderer process's resident memory after the battle, gpu_mb the GPU
//                     process's beside it; image_mb, what the decoded images hold, and
//                     image_budget_mb, their budget; module_memory_mb, the module's memory
//                     (never shrinks once grown), heap_peak_mb, the most of it the game's heap
//                     ever took
//   node bench/web/bench_web.mjs SITE OUT.json [REPETITIONS]
// The battle prints its slowest frames, each split into the game's phases (its step, decoding
// the frame's pictures, drawing, presenting, decoding ahead, and what was outside them), and
// each screen's frames; WARDROBE_BENCH_WEB_FRAMES=FILE writes every frame's to FILE as JSON.
// WARDROBE_BENCH_WEB_RAF=1 plays each frame in an animation frame of its own, as a player's
// page does (with WARDROBE_CHROMIUM_ARGS="--disable-frame-rate-limit --disable-gpu-vsync" it
// takes about four minutes), to compare with the bench's half second of frames a call.
import fs from "node:fs";
import path from "node:path";
import { serve, launch, phonePage, playChain, until, takeGameTime, fillOnePixel, keepOffTheDisplay }
  from "../../web/test/phone.mjs";
import { largestOf } from "./page_processes.mjs";

const [site, out, repetitionsArg] = process.argv.slice(2);
const repetitions = Math.max(1, Number(repetitionsArg || 5));
const MB = 1024 * 1024;
const results = [];

function row(name, realMs, counters = {}) {
  results.push({ name, run_name: name, run_type: "iteration", repetitions, iterations: 1,
    real_time: realMs, cpu_time: realMs, time_unit: "ms", ...counters });
}

function fileBytes(dir) {
  let total = 0;
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, entry.name);
    total += entry.isDirectory() ? fileBytes(p) : fs.statSync(p).size;
  }
  return total;
}

const size = (f) => (fs.existsSync(path.join(site, f)) ? fs.statSync(path.join(site, f)).size : 0);

function siteSizes() {
  row("BM_WebSite", 0, {
    site_mb: fileBytes(site) / MB,
    module_mb: (size("wardrobe.wasm.gz") || size("wardrobe.wasm")) / MB,
    module_raw_mb: size("wardrobe.wasm") / MB,
    loader_mb: (size("wardrobe.js.gz") || size("wardrobe.js")) / MB,
  });
}


async function firstFrame(browser, base) {
  const { context, page } = await phonePage(browser);
  try {
    await page.evaluateOnNewDocument(() => performance.setResourceTimingBufferSize(5000));
    await page.goto(base, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(
      () => performance.getEntriesByName("wardrobe-first-frame").length > 0, { timeout: 60000, polling: 20 });
    return await page.evaluate(() => {
      const at = performance.getEntriesByName("wardrobe-first-frame")[0].startTime;
      // Every response asked for before the frame counts whole, the page's own included.
      const asked = performance.getEntriesByType("navigation")
        .concat(performance.getEntriesByType("resource"))
        .filter((e) => e.startTime <= at);
      return { ms: at, bytes: asked.reduce((sum, e) => sum + (e.transferSize || 0), 0) };
    });
  } finally {
    await context.close();
  }
}

async function battle(browser, base) {
  const { context, page } = await phonePage(browser);
  try {
    await fillOnePixel(page);
    const started = Date.now();
    await page.goto(base + "?test&seed=1");
    await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
    // Game time one frame at a time, each stepped and drawn at once and timed: the game's own
    // work per frame, whatever else the machine is doing between frames. The browser's software
    // GPU fills one pixel a frame, so it does not set the pace (fillOnePixel).
    await takeGameTime(page, { frameByFrame: true,
      ownAnimationFrames: Boolean(process.env.WARDROBE_BENCH_WEB_RAF) });
    // The headless display's read-back of the screen is no wait of a phone's page
    // (WARDROBE_WEB_SHOWN=1 leaves the page on it, to see the waits it brings).
    if (!process.env.WARDROBE_WEB_SHOWN) await keepOffTheDisplay(page);
    for (const chain of ["to_level_screen", "battle_dress", "battle_win"]) {
      await playChain(page, chain);
      console.log(`battle: ${chain} played, ${((Date.now() - started) / 1000).toFixed(0)} s`);
    }
    const end = await until(page, "the level screen after the battle", (s) => s.scene === "LevelScreen", 60);
    const ms = Date.now() - started;
    const frames = await page.evaluate(() => window.wardrobeFrameMs);
    const images = await page.evaluate(() => window.wardrobe.imageMemory());
    const root = browser.process().pid;
    const renderer = largestOf(root, "renderer");
    const gpu = largestOf(root, "gpu-process");
    const sorted = [...frames].sort((a, b) => a - b);
    console.log(`battle: ${frames.length} frames, ended on ${end.scene}`);
    // The slowest frames with the screen they drew, for finding what to make faster.
    const scenes = await page.evaluate(() => window.wardrobeFrameScenes);
    const sceneAt = (i) => {
      let name = "";
      for (const [from, scene] of scenes) if (from <= i) name = scene;
      return name;
    };
    // Each frame's work as the game timed it: its phases, and what of the frame was outside
    // them (the page's call into the game and back, the bookkeeping around the phases).
    const phases = await page.evaluate(() => window.wardrobe.framePhases());
    if (phases.length !== frames.length) {
      throw new Error(`the game timed ${phases.length} frames, the page ${frames.length}`);
    }
    const split = (i) => {
      const [step, prepare, draw, present, ahead] = phases[i];
      return { step, prepare, draw, present, ahead,
        outside: frames[i] - step - prepare - draw - present - ahead };
    };
    const PHASES = ["step", "prepare", "draw", "present", "ahead", "outside"];
    const show = (p) => PHASES.map((k) => `${k} ${p[k].toFixed(1)}`).join(" ");
    const biggest = (p) => PHASES.reduce((a, b) => (p[b] > p[a] ? b : a));
    const slowest = frames.map((ms, i) => [ms, i]).sort((a, b) => b[0] - a[0]).slice(0, 20);
    console.log("slowest frames:");
    for (const [ms, i] of slowest) console.log(`  ${ms.toFixed(1)} ms #${i} ${sceneAt(i)}: ${show(split(i))}`);
    const perScene = new Map();
    frames.forEach((ms, i) => {
      const s = sceneAt(i);
      if (!perScene.has(s)) perScene.set(s, []);
      perScene.get(s).push(i);
    });
    // Per screen: its frames, and its slow ones by the phase that took most of each.
    for (const [scene, list] of perScene) {
      const sorted = list.map((i) => frames[i]).sort((a, b) => a - b);
      const slow = list.filter((i) => frames[i] > 4);
      const kinds = {};
      for (const i of slow) kinds[biggest(split(i))] = (kinds[biggest(split(i))] || 0) + 1;
      console.log(`  ${scene}: ${list.length} frames, median ${sorted[sorted.length >> 1].toFixed(2)} ms, ` +
        `worst ${sorted[sorted.length - 1].toFixed(1)} ms, ${slow.length} over 4 ms` +
        (slow.length ? " (mostly " + Object.entries(kinds).map(([k, n]) => `${k} ${n}`).join(", ") + ")" : ""));
    }
    const total = Object.fromEntries(PHASES.map((k) => [k, 0]));
    frames.forEach((ms, i) => { const p = split(i); for (const k of PHASES) total[k] += p[k]; });
    console.log("whole battle, ms in each phase: " + PHASES.map((k) => `${k} ${total[k].toFixed(0)}`).join(" "));
    if (process.env.WARDROBE_BENCH_WEB_FRAMES) {
      fs.writeFileSync(process.env.WARDROBE_BENCH_WEB_FRAMES, JSON.stringify(
        { frames, phases, scenes }));
    }
    row("BM_WebBattle", ms, {
      frames: frames.length,
      worst_frame_ms: sorted[sorted.length - 1] || 0,
      p99_frame_ms: sorted[Math.floor(sorted.length * 0.99)] || 0,
      frames_over_4ms: frames.filter((f) => f > 4).length,
      page_mb: (renderer ? renderer.rss : 0) / MB,
      gpu_mb: (gpu ? gpu.rss : 0) / MB,
      image_mb: images.held / MB,
      image_budget_mb: images.budget / MB,
      module_memory_mb: images.memory / MB,
      heap_peak_mb: images.heapPeak / MB,
    });
  } finally {
    await context.close();
  }
}

async function main() {
  const server = await serve(site);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  // The page's memory is measured as a player's page holds it: no devtools copy of responses.
  const browser = await launch({ network: false });
  try {
    siteSizes();
    for (let i = 0; i < repetitions; i++) {
      const f = await firstFrame(browser, base);
      console.log(`first frame: ${f.ms.toFixed(0)} ms, ${(f.bytes / MB).toFixed(2)} MB`);
      row("BM_WebFirstFrame", f.ms, { first_mb: f.bytes / MB });
    }
    if (!process.env.WARDROBE_BENCH_WEB_NO_BATTLE) await battle(browser, base);
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
  fs.writeFileSync(out, JSON.stringify({ context: { executable: "bench_web" }, benchmarks: results }, null, 1));
}

main().catch((e) => {
  console.log("bench_web: " + e.message);
  results.push({ name: "BM_WebBattle", run_name: "BM_WebBattle", run_type: "iteration",
    error_occurred: true, error_message: e.message });
  fs.writeFileSync(out, JSON.stringify({ context: { executable: "bench_web" }, benchmarks: results }, null, 1));
  process.exit(1);
});
