// The processes of a chromium that a benchmark started, read from /proc: other chromiums on the
// machine (other checks, other benchmarks) are not its.
import fs from "node:fs";

const parentOf = (pid) => {
  try {
    return Number(/^PPid:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"))[1]);
  } catch (e) {
    return 0;
  }
};

// The processes of a type ("renderer", "gpu-process") under `rootPid`, with their resident
// memory in bytes: `rss` in all, `peak` the most it has been, and its parts (`anon` the
// process's own, `file` mapped files such as the browser's code, shared with its other
// processes, `shmem` shared memory).
export function processesOf(rootPid, type) {
  const found = [];
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p)).map(Number)) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=" + type)) continue;
      let up = parentOf(pid);
      while (up > 1 && up !== rootPid) up = parentOf(up);
      if (up !== rootPid) continue;
      const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
      const kb = (field) => Number((new RegExp(`^${field}:\\s+(\\d+)`, "m").exec(status) || [0, 0])[1]) * 1024;
      found.push({ pid, rss: kb("VmRSS"), peak: kb("VmHWM"), anon: kb("RssAnon"),
        file: kb("RssFile"), shmem: kb("RssShmem") });
    } catch (e) { /* gone meanwhile */ }
  }
  return found;
}

// The largest of them by resident memory (the page's own renderer beside the browser's spare
// ones), or null.
export function largestOf(rootPid, type) {
  const all = processesOf(rootPid, type);
  return all.length ? all.reduce((a, b) => (b.rss > a.rss ? b : a)) : null;
}
