#!/usr/bin/env python3
"""Draws the game's icon (art/icon/lockroom.svg, the one the desktop installs) into the Android
launcher icons, one PNG per screen density, with rsvg-convert. Run it again after changing the
icon; the PNGs are committed."""

import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ICON = ROOT / "art" / "icon" / "lockroom.svg"
RES = ROOT / "android" / "app" / "src" / "main" / "res"
SIZES = {"mdpi": 48, "hdpi": 72, "xhdpi": 96, "xxhdpi": 144, "xxxhdpi": 192}


def main():
    for density, size in SIZES.items():
        out = RES / f"mipmap-{density}" / "ic_launcher.png"
        out.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out), str(ICON)], check=True)
        print(f"{out.relative_to(ROOT)}: {size}x{size}, {out.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
