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
  "gpu", "gpu.angle", "disabled-by-default-gpu.service", "toplevel", "blink.user_timing",
  "disabled-by-default-v8.cpu_profiler"].join(",")).split(",");
const LONG_MS = 10;

// A profiler node's function, short: no argument lists, no library namespaces.
function shortName(frame) {
  const name = frame.functionName || `(anonymous ${String(frame.url).split("/").pop()}:${frame.lineNumber})`;
  return name.replace(/std::__2::/g, "").replace(/\(anonymous namespace\)::/g, "")
    .replace(/\((?:[^()]|\([^()]*\))*\)/g, "()").slice(0, 90);
}

// The script profiler's samples in the trace: [time in µs, its stack's functions, outermost first].
function samplesOf(events) {
  const nodes = new Map();
  const samples = [];
  const clocks = new Map();
  for (const e of events) {
    if (e.name === "Profile") clocks.set(e.id, e.args.data.startTime);
    if (e.name !== "ProfileChunk") continue;
    const { cpuProfile = {}, timeDeltas = [] } = e.args.data;
    for (const n of cpuProfile.nodes || []) nodes.set(n.id, n);
    let at = clocks.get(e.id) || 0;
    (cpuProfile.samples || []).forEach((id, i) => {
      at += timeDeltas[i] || 0;
      samples.push([at, id]);
    });
    clocks.set(e.id, at);
  }
  return samples.map(([at, id]) => {
    const stack = [];
    for (let n = nodes.get(id); n; n = nodes.get(n.parent)) stack.unshift(shortName(n.callFrame));
    return [at, stack];
  });
}

// The page's and the game's own wrappers of a frame, left out of its path.
const WRAPPERS = new Set(["(root)", "window.wardrobeFrames", "playFrame", "js-to-wasm:d:d",
  "wardrobe_play_frame", "noteFrame", "wasm-to-js"]);

// For each slow frame the page marked (`wardrobe-slow-frame N`), its heaviest path: from the
// outermost function down, the callee that most of its samples were in, while that holds at
// least a third of them. With a module built with its function names (the linker's
// --profiling-funcs), the game's own functions.
function slowFrameProfiles(events) {
  const samples = samplesOf(events);
  if (!samples.length) return;
  const opened = new Map();
  const frames = [];
  for (const e of events) {
    if (!String(e.name).startsWith("wardrobe-slow-frame")) continue;
    if (e.ph === "b") opened.set(e.id + e.name, e.ts);
    if (e.ph === "e" && opened.has(e.id + e.name)) frames.push([e.name.split(" ")[1], opened.get(e.id + e.name), e.ts]);
  }
  console.log("slow frames' heaviest paths (share of the frame's samples):");
  for (const [n, from, to] of frames.sort((a, b) => (b[2] - b[1]) - (a[2] - a[1])).slice(0, 30)) {
    let inside = samples.filter(([at]) => at >= from && at <= to).map(([, stack]) => stack);
    const all = inside.length;
    if (!all) continue;
    const path = [];
    for (let depth = 0; inside.length * 3 >= all; depth++) {
      const counts = new Map();
      for (const stack of inside) if (stack[depth]) counts.set(stack[depth], (counts.get(stack[depth]) || 0) + 1);
      const [name, count] = [...counts].sort((a, b) => b[1] - a[1])[0] || [];
      if (!name || count * 3 < all) break;
      if (!WRAPPERS.has(name)) path.push(`${name} ${Math.round((100 * count) / all)}%`);
      inside = inside.filter((stack) => stack[depth] === name);
    }
    console.log(`  #${n} ${((to - from) / 1000).toFixed(1)} ms, ${all} samples: ${path.join(" > ")}`);
  }
}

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
  slowFrameProfiles(events);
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
