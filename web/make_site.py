#!/usr/bin/env python3
"""Lays out the web game's site: the page and its scripts, the module, the content (what the
entry loading screen shows first file by file, the rest in a few packs) with its list (the
module, its loader and the first screen's files also zipped beside themselves), the
manifest with icons made from the game's own art, and the service worker with the list of
everything it keeps offline."""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import tempfile
import urllib.parse

# The game's own art the home-screen icons are made from.
ICON_ART = "MS_Girl_1.png"
ICON_SIZES = (192, 512)
# The entry loading screen's class, as the game names it, and the sources that build it (the
# loading screens' common part and this game's own).
ENTRY_SCREEN = "Acc_LodingScreen"
SOURCES = os.path.join(os.path.dirname(__file__), "..")
ENTRY_SCREEN_SOURCES = [os.path.join(SOURCES, "ads", f)
                        for f in ("entry_loading_screen.cpp", "acc_loading_screen.cpp")]
# What the game reads at launch whatever the screen: the font names' map.
LAUNCH_FILES = ("fonts.map",)
# The font the host's panels and banners are captioned in: the page has no system font, so the
# window takes the content's, which must be there when the window opens.
HOST_FONT = "Arial"
# Files of the first download stored beside themselves zipped (gzip) when that saves at least
# this share: the page unzips them itself, so the server needs to set no content encoding.
ZIP_SAVING = 0.2


# The content fetched in the background comes in a few packs of about this many bytes rather
# than file by file: a browser spends milliseconds on every request, and a page fetching a
# thousand small files while it draws took many seconds for what is a few megabytes.
PACK_BYTES = 5 << 20


# Moments of the entry loading screen's life (seconds from launch) whose pictures are taken
# from the headless driver's scene dumps: its fold-in, its bar and the bar's end.
ENTRY_SCREEN_MOMENTS = (0, 1, 2.6, 5, 20, 40)


def font_files(assets):
    """The font names the game uses, each to its file in the content."""
    out = {}
    with open(os.path.join(assets, "fonts.map")) as f:
        for line in f:
            name, sep, file = line.rstrip("\n").partition("=")
            if sep:
                out[name] = file
    return out


def first_screen_files(driver, assets):
    """What the entry loading screen shows in its life (from the headless driver's dumps of
    the scene), the fonts its labels are written in, and what every launch reads."""
    script, at = [], 0.0
    for moment in ENTRY_SCREEN_MOMENTS:
        if moment > at:
            script.append(f"wait {moment - at}")
            at = moment
        script += ["dump state", "dump tree"]
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run(
            [driver, "--store", os.path.join(tmp, "s.sqlite"), "--assets", assets, "-"],
            input="\n".join(script) + "\n", capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    names = set(LAUNCH_FILES)
    for state_line, tree_line in zip(lines[0::2], lines[1::2]):
        if json.loads(state_line)["scene"] != ENTRY_SCREEN:
            continue
        for node in json.loads(tree_line):
            for key in ("image", "file"):
                if node.get(key):
                    names.add(node[key])
    # A progress bar's picture is no node of its own in the dump, and a label's font is not
    # in it: the screen's sources name them.
    fonts = font_files(assets)
    names.add(fonts.get(HOST_FONT, HOST_FONT))
    for source in ENTRY_SCREEN_SOURCES:
        with open(source) as f:
            text = f.read()
        names.update(re.findall(r'"([^"]+\.png)"', text))
        for font in re.findall(r'\.font = "([^"]+)"', text):
            names.add(fonts.get(font, font))
    return sorted(n for n in names if os.path.isfile(os.path.join(assets, n)))


def zip_beside(path):
    """Writes PATH.gz beside PATH when zipping saves enough; answers whether it did."""
    with open(path, "rb") as f:
        raw = f.read()
    zipped = gzip.compress(raw, compresslevel=9, mtime=0)
    if len(zipped) > len(raw) * (1 - ZIP_SAVING):
        return False
    with open(path + ".gz", "wb") as f:
        f.write(zipped)
    return True


def write_packs(assets, names, out_dir):
    """The files NAMES of the content laid end to end in packs under OUT_DIR ("rest-N.bin");
    answers each pack's file name with the names and sizes it holds, in order."""
    os.makedirs(out_dir, exist_ok=True)
    packs, current, size = [], [], 0
    for name in names:
        n = os.path.getsize(os.path.join(assets, name))
        if current and size + n > PACK_BYTES:
            packs.append(current)
            current, size = [], 0
        current.append([name, n])
        size += n
    if current:
        packs.append(current)
    out = []
    for i, files in enumerate(packs, 1):
        file = f"rest-{i}.bin"
        with open(os.path.join(out_dir, file), "wb") as f:
            for name, _n in files:
                with open(os.path.join(assets, name), "rb") as src:
                    f.write(src.read())
        out.append({"file": file, "files": files})
    return out


def make_icons(assets, out):
    art = os.path.join(assets, ICON_ART)
    icons = []
    for size in ICON_SIZES:
        name = f"icon-{size}.png"
        inner = int(size * 0.86)
        subprocess.run(["convert", art, "-resize", f"{inner}x{inner}", "-background", "#f7d6e6",
                        "-gravity", "center", "-extent", f"{size}x{size}", "-strip",
                        os.path.join(out, name)], check=True)
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png",
                      "purpose": "any"})
    return icons


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--module", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--driver", required=True)
    ap.add_argument("--pages", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    if os.path.isdir(a.out):
        shutil.rmtree(a.out)
    os.makedirs(a.out)
    for f in ("index.html", "wardrobe-page.js", "wardrobe-looks.js"):
        shutil.copy(os.path.join(a.pages, f), a.out)
    for f in ("wardrobe.js", "wardrobe.wasm"):
        shutil.copy(os.path.join(a.module, f), a.out)
    content = []
    for root, _dirs, files in os.walk(a.assets):
        for f in files:
            content.append(os.path.relpath(os.path.join(root, f), a.assets))
    content.sort()
    first = first_screen_files(a.driver, a.assets)
    # The first screen's files one by one, the rest in packs.
    for name in first:
        os.makedirs(os.path.dirname(os.path.join(a.out, "content", name)), exist_ok=True)
        shutil.copy(os.path.join(a.assets, name), os.path.join(a.out, "content", name))
    rest = [c for c in content if c not in set(first)]
    packs = write_packs(a.assets, rest, os.path.join(a.out, "packs"))
    # What comes before the first frame is also zipped where that saves bytes: the page fetches
    # that and unzips it. The background packs are mostly pictures, already compressed.
    zipped = [n for n in ("wardrobe.js", "wardrobe.wasm") if zip_beside(os.path.join(a.out, n))]
    zipped_content = [n for n in first if zip_beside(os.path.join(a.out, "content", n))]
    with open(os.path.join(a.out, "content.json"), "w") as f:
        json.dump({"first": first, "zipped": zipped_content, "packs": packs}, f)

    icons = make_icons(a.assets, a.out)
    manifest = {
        "name": "Wardrobe Duel",
        "short_name": "Wardrobe Duel",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": "#000000",
        "theme_color": "#f7d6e6",
        "icons": icons,
    }
    with open(os.path.join(a.out, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=1)

    # The service worker keeps every file of this build (of a zipped one, the form the browser
    # fetches); its cache is named for their hash, so a new build replaces the old one whole.
    shell = ["./", "index.html", "wardrobe-page.js", "wardrobe-looks.js", "wardrobe.js",
             "wardrobe.wasm", "content.json", "manifest.webmanifest"] + [i["src"] for i in icons]
    # The addresses as the page asks for them (its names escaped as encodeURIComponent does).
    files = shell + ["content/" + urllib.parse.quote(c, safe="/") for c in first] + \
        ["packs/" + p["file"] for p in packs]
    zipped_files = zipped + ["content/" + urllib.parse.quote(c, safe="/") for c in zipped_content]
    digest = hashlib.sha256()
    for rel in files[1:] + [p + ".gz" for p in zipped_files]:
        with open(os.path.join(a.out, urllib.parse.unquote(rel)), "rb") as f:
            digest.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(os.path.join(a.pages, "sw.js")) as f:
        sw = f.read()
    sw = sw.replace("__BUILD__", digest.hexdigest()[:16]).replace(
        "__SHELL__", json.dumps(shell)).replace(
        "__CONTENT__", json.dumps(files[len(shell):])).replace(
        "__ZIPPED__", json.dumps(zipped_files))
    with open(os.path.join(a.out, "sw.js"), "w") as f:
        f.write(sw)


if __name__ == "__main__":
    main()
