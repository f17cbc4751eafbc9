#!/usr/bin/env python3
"""Makes the Android launcher icon from the game's own lock (art/shell): one SVG put together
from the shackle and the body as the logo places them, drawn into a PNG per screen density
with rsvg-convert. Run it again after changing those pictures; the PNGs are committed."""

import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RES = ROOT / "android" / "app" / "src" / "main" / "res"
SIZES = {"mdpi": 48, "hdpi": 72, "xhdpi": 96, "xxhdpi": 144, "xxxhdpi": 192}

# The logo's lock: (picture, x, y, w, h) around its centre, as art/shell.json places them.
PARTS = [("shell/lock_shackle.svg", -40, -100, 80, 88), ("shell/lock_body.svg", -56, -12, 112, 90)]
CANVAS = 192
LOCK_HEIGHT = 150  # of the canvas


def inner(svg_text):
    """The viewBox and the content of an SVG document."""
    view_box = re.search(r'viewBox="([^"]+)"', svg_text).group(1)
    body = re.sub(r"^.*?<svg[^>]*>", "", svg_text, count=1, flags=re.S)
    body = re.sub(r"</svg>\s*$", "", body, flags=re.S)
    return view_box, body


def icon_svg():
    top = min(p[2] for p in PARTS)
    bottom = max(p[2] + p[4] for p in PARTS)
    scale = LOCK_HEIGHT / (bottom - top)
    dy = (CANVAS - LOCK_HEIGHT) / 2 - top * scale
    dx = CANVAS / 2
    nested = []
    for picture, x, y, w, h in PARTS:
        view_box, body = inner((ROOT / "art" / picture).read_text())
        nested.append(
            f'<svg x="{dx + x * scale:.2f}" y="{dy + y * scale:.2f}" width="{w * scale:.2f}" '
            f'height="{h * scale:.2f}" viewBox="{view_box}">{body}</svg>'
        )
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {CANVAS} {CANVAS}">'
        f'<rect width="{CANVAS}" height="{CANVAS}" rx="36" fill="#1f2a36"/>' + "".join(nested) + "</svg>"
    )


def main():
    svg = icon_svg().encode()
    for density, size in SIZES.items():
        out = RES / f"mipmap-{density}" / "ic_launcher.png"
        out.parent.mkdir(parents=True, exist_ok=True)
        png = subprocess.run(
            ["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png"], input=svg, capture_output=True, check=True
        ).stdout
        out.write_bytes(png)
        print(f"{out.relative_to(ROOT)}: {size}x{size}, {len(png)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
