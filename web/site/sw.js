// Keeps this build of the game for a second visit and an offline one: everything is cached at
// install, answered from the cache first, and a navigation (with any query in its address) is
// answered with the game's page.
const CACHE = "wardrobe-__BUILD__";
const SHELL = __SHELL__;
const CONTENT = __CONTENT__;
// Files the site also has zipped (gzip, FILE.gz): a browser that unzips streams fetches and
// keeps those instead, as the page asks for them.
const ZIPPED = new Set(__ZIPPED__);
const UNZIPS = typeof DecompressionStream !== "undefined";
const asFetched = (files) => files.map((f) => (UNZIPS && ZIPPED.has(f) ? f + ".gz" : f));

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(asFetched(SHELL));
    // The content in slices, so one request at a time does not hold hundreds of files.
    const content = asFetched(CONTENT);
    for (let i = 0; i < content.length; i += 50) {
      await cache.addAll(content.slice(i, i + 50));
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith("wardrobe-") && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // settings.json is the site owner's, and may change without a new build: the network first.
  const settings = new URL(request.url).pathname.endsWith("/settings.json");
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    if (request.mode === "navigate") {
      const page = await cache.match("index.html");
      if (page) return page;
      return fetch(request);
    }
    if (!settings) {
      const hit = await cache.match(request, { ignoreSearch: true });
      if (hit) return hit;
    }
    try {
      return await fetch(request);
    } catch (e) {
      const hit = await cache.match(request, { ignoreSearch: true });
      if (hit) return hit;
      throw e;
    }
  })());
});
