// Looks leaving the page and coming back. The "Save look" button sits over the right end of the
// band above the game's picture (where the desktop window draws its own) and works on the play
// and results screens: the look's picture, which carries its code, goes to the phone's share
// sheet with the code as text where the browser can share files, else it is downloaded. A look
// code in the address (#look=CODE) is worn on the next play screen.
"use strict";
window.wardrobeLooks = (() => {
  const SHOWN = "#1976d2";
  const NOT_SHOWN = "#757575";

  function lookInAddress() {
    const m = /^#look=(.*)$/.exec(location.hash);
    if (!m) return "";
    try {
      return decodeURIComponent(m[1]);
    } catch (e) {
      return m[1];
    }
  }

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The picture to the share sheet (the file and the code), or to a download where files
  // cannot be shared; a share the player cancels is left at that.
  async function send(bytes, name, code) {
    const blob = new Blob([bytes], { type: "image/png" });
    const file = typeof File === "function" ? new File([blob], name, { type: "image/png" }) : null;
    const shared = { files: [file], title: "Wardrobe Duel", text: code };
    if (file && navigator.share && navigator.canShare && navigator.canShare({ files: [file] })) {
      try {
        await navigator.share(shared);
        return "Look shared: " + code;
      } catch (e) {
        if (e && e.name === "AbortError") return "";
      }
    }
    download(blob, name);
    return "Look saved: " + code;
  }

  function attach(Module, canvas) {
    const button = document.createElement("button");
    button.id = "save-look";
    button.type = "button";
    button.textContent = "Save look";
    button.style.cssText = "position:fixed;z-index:2;border:0;margin:0;padding:0;color:#fff;" +
      "font:600 14px sans-serif;touch-action:manipulation;";
    const notice = document.createElement("div");
    notice.id = "look-notice";
    notice.style.cssText = "position:fixed;z-index:2;display:none;background:rgba(32,32,32,.94);" +
      "color:#fff;font:14px sans-serif;text-align:center;overflow:hidden;white-space:nowrap;" +
      "text-overflow:ellipsis;pointer-events:none;";
    document.body.append(button, notice);
    const call = (fn) => JSON.parse(Module.UTF8ToString(fn()));
    let noticeTimer = 0;

    // The button and the notice follow the canvas: its place in canvas pixels, scaled to the
    // canvas as the page shows it.
    function place() {
      const r = call(Module._wardrobe_look_button);
      const box = canvas.getBoundingClientRect();
      const k = box.width / (canvas.width || 1);
      Object.assign(button.style, { left: box.left + r.x * k + "px", top: box.top + r.y * k + "px",
        width: r.w * k + "px", height: Math.max(r.h * k, 24) + "px" });
      Object.assign(notice.style, { left: box.left + "px", top: box.top + r.y * k + "px",
        width: box.width - r.w * k + "px", height: Math.max(r.h * k, 24) + "px",
        lineHeight: Math.max(r.h * k, 24) + "px" });
      const shown = Module._wardrobe_look_shown() !== 0;
      button.style.background = shown ? SHOWN : NOT_SHOWN;
      button.setAttribute("aria-disabled", shown ? "false" : "true");
    }

    function say(text) {
      if (!text) return;
      notice.textContent = text;
      notice.style.display = "block";
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(() => { notice.style.display = "none"; }, 2000);
    }

    // The picture is made inside the touch's own handler, so the share sheet may open.
    button.addEventListener("click", (event) => {
      event.preventDefault();
      const saved = call(Module._wardrobe_save_look);
      if (saved.error) {
        say(saved.error);
        return;
      }
      const bytes = Module.FS.readFile(saved.file);
      Module.FS.unlink(saved.file);
      send(bytes, saved.name, saved.code).then(say, (e) => say("Look not saved: " + e.message));
    });

    const wear = () => {
      const code = lookInAddress();
      if (code) Module.ccall("wardrobe_wear_look", null, ["string"], [code]);
    };
    wear();
    addEventListener("hashchange", wear);
    place();
    addEventListener("resize", place);
    setInterval(place, 300);
  }

  return { attach };
})();
