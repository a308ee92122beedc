#!/usr/bin/python3
"""Finishes the web build in OUT_DIR after Emscripten wrote the page, script, game and assets:
draws the icons, writes the app manifest and the service worker for this build, writes the files'
sizes into the page for its loading bar, precompresses every text and binary file (.br with
brotli, .gz with gzip, served by tools/web/serve.py) and prints what a first visit downloads.

    tools/web/finish.py SOURCE_DIR OUT_DIR
"""

import hashlib
import json
import re
import subprocess
import sys
from pathlib import Path

NAME = "pixelbricks"
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")


def manifest():
    return {
        "name": "Pixel Bricks",
        "short_name": "Pixel Bricks",
        "description": "A brick-breaker whose levels are pixel-art pictures.",
        "start_url": f"{NAME}.html",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "portrait",
        "theme_color": "#101820",
        "background_color": "#101820",
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }


def compress(file):
    subprocess.run(["brotli", "-f", "-k", "-q", "11", str(file)], check=True)
    with open(f"{file}.gz", "wb") as out:
        subprocess.run(["gzip", "-9", "-n", "-c", str(file)], stdout=out, check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    subprocess.run([sys.executable, str(source / "tools/web/make_icons.py"), str(source / "assets"), str(out)], check=True)
    (out / "manifest.webmanifest").write_text(json.dumps(manifest(), indent=2) + "\n")

    page = out / f"{NAME}.html"
    sizes = {f"{NAME}{ext}": (out / f"{NAME}{ext}").stat().st_size for ext in (".js", ".wasm", ".data")}
    html, found = re.subn(r"var sizes = \{[^}]*\};", lambda _: f"var sizes = {json.dumps(sizes)};", page.read_text())
    if found != 1:
        sys.exit(f"{page}: no place for the file sizes (src/app/web/shell.html)")
    page.write_text(html)

    files = [page.name, *sizes, "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]
    build = hashlib.sha256(b"".join((out / name).read_bytes() for name in files)).hexdigest()[:16]
    worker = (source / "src/app/web/service-worker.js").read_text()
    worker = worker.replace("@BUILD@", build).replace("@FILES@", json.dumps(files))
    (out / "service-worker.js").write_text(worker)

    for name in [*files, "service-worker.js"]:
        if name.endswith(COMPRESSED) or name == "service-worker.js":
            compress(out / name)

    print(f"web: build {build}; a first visit downloads:")
    print(f"  {'file':<28}{'raw':>12}{'gzip':>12}{'brotli':>12}")
    totals = [0, 0, 0]
    for name in [*files, "service-worker.js"]:
        raw = (out / name).stat().st_size
        gz = (out / f"{name}.gz").stat().st_size if (out / f"{name}.gz").exists() else raw
        br = (out / f"{name}.br").stat().st_size if (out / f"{name}.br").exists() else raw
        totals = [totals[0] + raw, totals[1] + gz, totals[2] + br]
        print(f"  {name:<28}{raw:>12,}{gz:>12,}{br:>12,}")
    print(f"  {'all':<28}{totals[0]:>12,}{totals[1]:>12,}{totals[2]:>12,}")


if __name__ == "__main__":
    main()
