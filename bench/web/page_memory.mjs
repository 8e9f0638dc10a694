// Where the web page's memory goes: a won battle from launch played by touch with game time
// stepped at once (no frame timing, so it takes seconds), and at three moments (the content in,
// the level screen, after the battle) the page's renderer and the GPU process's resident
// memory, the module's memory and its heap's peak, the script heap and its array buffers, the
// files in the module's file system and the decoded images. Garbage is collected first: what is
// measured is what the page holds.
//   node bench/web/page_memory.mjs SITE
// With PARTS=1 also chromium's own accounting of every process by part (its memory dump); with
// SNAPSHOT=FILE the script heap's snapshot once the content is in, for the devtools; with
// TRACE=1 the game's heap and the images held as the screens go by; with SITES=1, for a module
// linked with emscripten's memory profiler (CMAKE_EXE_LINKER_FLAGS "--memoryprofiler
// --profiling-funcs"), where the heap's large blocks still held after the battle were made.
import fs from "node:fs";
import { serve, launch, PHONE, playChain, until, takeGameTime } from "../../web/test/phone.mjs";
import { largestOf } from "./page_processes.mjs";

const [site] = process.argv.slice(2);
const MB = 1024 * 1024;
const mb = (b) => (b / MB).toFixed(1);

// The page's file system, its files' bytes by top folder.
function fileSystemBytes() {
  const FS = window.__module.FS;
  const out = { files: 0, bytes: 0, folders: {} };
  const walk = (dir) => {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const p = dir === "/" ? "/" + name : dir + "/" + name;
      if (p === "/proc" || p === "/dev") continue;
      const node = FS.lookupPath(p).node;
      if (FS.isDir(node.mode)) {
        walk(p);
        continue;
      }
      const top = p.split("/")[1];
      out.files++;
      out.bytes += node.usedBytes || 0;
      out.folders[top] = (out.folders[top] || 0) + (node.usedBytes || 0);
    }
  };
  walk("/");
  return out;
}

// Chromium's memory dump: each process's parts over a megabyte, two levels deep.
async function chromiumParts(cdp) {
  const events = [];
  cdp.on("Tracing.dataCollected", (e) => events.push(...e.value));
  const done = new Promise((ok) => cdp.once("Tracing.tracingComplete", ok));
  await cdp.send("Tracing.start", { traceConfig: {
    includedCategories: ["disabled-by-default-memory-infra"], memoryDumpConfig: { triggers: [] } },
  transferMode: "ReportEvents" });
  await cdp.send("Tracing.requestMemoryDump", { levelOfDetail: "detailed" });
  await cdp.send("Tracing.end");
  await done;
  const byPid = {};
  for (const e of events) {
    if (e.ph !== "v" || !e.args || !e.args.dumps || !e.args.dumps.allocators) continue;
    const rows = byPid[e.pid] || (byPid[e.pid] = {});
    for (const [name, d] of Object.entries(e.args.dumps.allocators)) {
      const size = d.attrs && d.attrs.size ? parseInt(d.attrs.size.value, 16) : 0;
      if (name.split("/").length <= 3 && size > MB) rows[name] = size;
    }
  }
  return byPid;
}

async function report(browser, page, label) {
  const cdp = await page.createCDPSession();
  await cdp.send("HeapProfiler.collectGarbage");
  const usage = await cdp.send("Runtime.getHeapUsage");
  const files = await page.evaluate(fileSystemBytes);
  const images = await page.evaluate(() => window.wardrobe.imageMemory());
  const root = browser.process().pid;
  console.log(`== ${label}`);
  for (const [what, type] of [["page (renderer)", "renderer"], ["GPU process", "gpu-process"]]) {
    const p = largestOf(root, type);
    if (p) {
      console.log(`${what}: ${mb(p.rss)} MB resident (peak ${mb(p.peak)}): its own ${mb(p.anon)}, ` +
        `mapped files ${mb(p.file)}, shared ${mb(p.shmem)}`);
    }
  }
  console.log(`module memory ${mb(images.memory)} MB, heap peak ${mb(images.heapPeak)}, in use ` +
    `${mb(images.heapInUse)}; decoded images ${mb(images.held)} of ${mb(images.budget)}`);
  console.log(`script heap ${mb(usage.usedSize)} MB, array buffers ${mb(usage.backingStorageSize || 0)}; ` +
    `file system ${files.files} files, ${mb(files.bytes)} MB ` +
    JSON.stringify(Object.fromEntries(Object.entries(files.folders).map(([k, v]) => [k, mb(v)]))));
  if (process.env.SNAPSHOT && label === "content in") {
    const chunks = [];
    cdp.on("HeapProfiler.addHeapSnapshotChunk", (e) => chunks.push(e.chunk));
    await cdp.send("HeapProfiler.takeHeapSnapshot", { reportProgress: false });
    fs.writeFileSync(process.env.SNAPSHOT, chunks.join(""));
  }
  if (process.env.PARTS) {
    for (const [pid, rows] of Object.entries(await chromiumParts(cdp))) {
      const list = Object.entries(rows).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${mb(v)}`);
      if (list.length) console.log(`  pid ${pid}: ${list.join(", ")}`);
    }
  }
  await cdp.detach();
}

async function main() {
  const server = await serve(site);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await launch({ network: false });
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(PHONE);
    page.on("pageerror", (e) => console.log("page: " + e.message));
    // The page's module object, caught as the loader makes it, for its file system.
    await page.evaluateOnNewDocument(() => {
      let made;
      Object.defineProperty(window, "createWardrobe", {
        configurable: true,
        get: () => made,
        set: (f) => { made = (m) => { window.__module = m; return f(m).then((M) => {
          // A build linked with the memory profiler calls these for every allocation: the
          // large ones are kept by where they were made.
          const sites = (window.__sites = new Map());
          const live = new Map();
          const at = (ptr, size) => {
            if (size < 32768) return;
            Error.stackTraceLimit = 14;
            const loc = new Error().stack.split("\n").slice(3).map((l) => l.trim().replace(/^at /, "").replace(/ \(.*$/, "")).join(" < ");
            live.set(ptr, [loc, size]);
            const e = sites.get(loc) || [0, 0];
            sites.set(loc, [e[0] + 1, e[1] + size]);
          };
          const gone = (ptr) => {
            const l = live.get(ptr);
            if (!l) return;
            live.delete(ptr);
            const e = sites.get(l[0]);
            if (e[0] <= 1) sites.delete(l[0]); else sites.set(l[0], [e[0] - 1, e[1] - l[1]]);
          };
          M.onMalloc = at;
          M.onFree = gone;
          M.onRealloc = (old, ptr, size) => { gone(old); at(ptr, size); };
          return M;
        }); }; },
      });
    });
    await page.goto(base + "?test&seed=1");
    await page.waitForFunction(() => window.wardrobe && window.wardrobe.dumpState().scene, { timeout: 60000 });
    await takeGameTime(page);
    if (process.env.TRACE) {
      await page.evaluate(() => {
        window.__trace = [];
        let last = "";
        setInterval(() => {
          const m = window.wardrobe.imageMemory();
          const line = window.wardrobe.dumpState().scene + " in use " + (m.heapInUse / 1048576).toFixed(1) +
            " peak " + (m.heapPeak / 1048576).toFixed(1) + " images " + (m.held / 1048576).toFixed(1);
          if (line !== last) window.__trace.push(line);
          last = line;
        }, 50);
      });
    }
    await page.waitForFunction(() => window.wardrobe.contentReady, { timeout: 200000, polling: 100 });
    await report(browser, page, "content in");
    for (const chain of ["to_level_screen", "battle_dress", "battle_win"]) {
      await playChain(page, chain);
      if (chain === "to_level_screen") await report(browser, page, "level screen");
    }
    await until(page, "the level screen after the battle", (s) => s.scene === "LevelScreen", 60);
    await report(browser, page, "after the battle");
    if (process.env.SITES) {
      console.log(await page.evaluate(() => {
        const rows = [...window.__sites.entries()].map(([loc, [n, bytes]]) => [bytes, n, loc]);
        rows.sort((a, b) => b[0] - a[0]);
        const total = rows.reduce((sum, r) => sum + r[0], 0);
        return "held in blocks over 32 KB: " + (total / 1048576).toFixed(1) + " MB\n" +
          rows.slice(0, 20).map(([b, n, loc]) => (b / 1048576).toFixed(2) + " MB in " + n + ": " + loc).join("\n");
      }));
    }
    if (process.env.TRACE) {
      for (const t of await page.evaluate(() => window.__trace)) console.log(t);
    }
    await context.close();
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
}

main().catch((e) => {
  console.log("page_memory: " + e.message);
  process.exit(1);
});
