#!/usr/bin/env python3
"""Checks, and makes, the alignment an APK needs on phones with 16 KB memory pages.

    tools/apk_alignment.py check APP.apk [--page 16384]
    tools/apk_alignment.py align IN.apk OUT.apk [--page 16384]

check: every entry stored uncompressed starts its data at a multiple of 4 bytes, every native
library (lib/<abi>/*.so) is stored uncompressed with its data at a multiple of the page, and
every LOAD segment of each library's ELF program header is aligned to the page or more (what
`llvm-readelf -l` shows as Align). One line per problem on standard error, exit status 1 if any.

align: copies the archive entry by entry, unchanged but for the padding in each local header's
extra field (as zipalign pads, ID 0xd935) that puts stored data on those boundaries.

Debian's zipalign (10.0.0) aligns and checks native libraries at 4 KB only (-p), hence this.
"""

import argparse
import struct
import sys
import zlib

LOCAL_HEADER = struct.Struct("<IHHHHHIIIHH")  # signature ... name length, extra length
CENTRAL_HEADER = struct.Struct("<IHHHHHHIIIHHHHHII")
END_OF_CENTRAL = struct.Struct("<IHHHHIIH")
LOCAL_SIG, CENTRAL_SIG, END_SIG = 0x04034B50, 0x02014B50, 0x06054B50
PADDING_ID = 0xD935
STORED = 0
PT_LOAD = 1


class Entry:
    def __init__(self, name, method, flags, local_offset, compressed_size, central):
        self.name = name
        self.method = method
        self.flags = flags
        self.local_offset = local_offset
        self.compressed_size = compressed_size
        self.central = central  # the central directory record, header fields as a list


def read_entries(data):
    """The entries of the archive from its central directory, in the order they are stored."""
    end = data.rfind(struct.pack("<I", END_SIG))
    if end < 0 or end + END_OF_CENTRAL.size > len(data):
        raise ValueError("no end of central directory: not a zip archive")
    _, disk, _, count, total, size, offset, _ = END_OF_CENTRAL.unpack_from(data, end)
    if disk != 0 or count != total or offset == 0xFFFFFFFF or offset + size > end:
        raise ValueError("a split or ZIP64 archive, which an APK is not")
    entries, at = [], offset
    for _ in range(total):
        fields = list(CENTRAL_HEADER.unpack_from(data, at))
        if fields[0] != CENTRAL_SIG:
            raise ValueError(f"damaged central directory at {at}")
        name_len, extra_len, comment_len = fields[10], fields[11], fields[12]
        name = data[at + CENTRAL_HEADER.size:at + CENTRAL_HEADER.size + name_len]
        rest = data[at + CENTRAL_HEADER.size:at + CENTRAL_HEADER.size + name_len + extra_len + comment_len]
        entries.append(Entry(name.decode("utf-8", "replace"), fields[4], fields[3], fields[16], fields[8],
                             (fields, rest)))
        at += CENTRAL_HEADER.size + name_len + extra_len + comment_len
    return sorted(entries, key=lambda e: e.local_offset)


def data_start(data, entry):
    fields = LOCAL_HEADER.unpack_from(data, entry.local_offset)
    if fields[0] != LOCAL_SIG:
        raise ValueError(f"{entry.name}: no local header at {entry.local_offset}")
    return entry.local_offset + LOCAL_HEADER.size + fields[9] + fields[10]


def is_native_library(name):
    parts = name.split("/")
    return len(parts) == 3 and parts[0] == "lib" and parts[2].endswith(".so")


def wanted_alignment(entry, page):
    if entry.method != STORED:
        return 1
    return page if is_native_library(entry.name) else 4


def load_alignments(elf):
    """The alignment of each LOAD segment of an ELF file, or a reason it cannot be read."""
    if elf[:4] != b"\x7fELF" or len(elf) < 64:
        return None, "not an ELF file"
    wide = elf[4] == 2
    order = "<" if elf[5] == 1 else ">"
    if wide:
        phoff, = struct.unpack_from(order + "Q", elf, 32)
        phentsize, phnum = struct.unpack_from(order + "HH", elf, 54)
    else:
        phoff, = struct.unpack_from(order + "I", elf, 28)
        phentsize, phnum = struct.unpack_from(order + "HH", elf, 42)
    if phoff + phentsize * phnum > len(elf):
        return None, "its program header lies outside the file"
    aligns = []
    for i in range(phnum):
        at = phoff + i * phentsize
        kind, = struct.unpack_from(order + "I", elf, at)
        if kind != PT_LOAD:
            continue
        align, = struct.unpack_from(order + ("Q" if wide else "I"), elf, at + (48 if wide else 28))
        aligns.append(align)
    return aligns, None


def entry_bytes(data, entry):
    start = data_start(data, entry)
    raw = data[start:start + entry.compressed_size]
    return raw if entry.method == STORED else zlib.decompress(raw, -15)


def check(path, page):
    data = open(path, "rb").read()
    entries = read_entries(data)
    problems, libraries = [], 0
    for e in entries:
        start = data_start(data, e)
        want = wanted_alignment(e, page)
        if start % want:
            problems.append(f"{e.name}: stored data at offset {start}, not a multiple of {want}")
        if not is_native_library(e.name):
            continue
        libraries += 1
        if e.method != STORED:
            problems.append(f"{e.name}: compressed; a native library must be stored to load from the APK")
        aligns, why = load_alignments(entry_bytes(data, e))
        if why:
            problems.append(f"{e.name}: {why}")
        elif not aligns:
            problems.append(f"{e.name}: no LOAD segment")
        else:
            for a in aligns:
                if a < page or a % page:
                    problems.append(f"{e.name}: a LOAD segment aligned to {a:#x}, not to {page:#x}")
    for p in problems:
        print(f"{path}: {p}", file=sys.stderr)
    if not problems:
        print(f"{path}: {len(entries)} entries, {libraries} native libraries, aligned for {page // 1024} KB pages")
    return 1 if problems else 0


def padded_extra(extra, at, want):
    """The local extra field without earlier padding, padded so that data after it starts at a
    multiple of want (at: where the extra field starts)."""
    kept, i = b"", 0
    while i + 4 <= len(extra):
        field_id, size = struct.unpack_from("<HH", extra, i)
        if field_id != PADDING_ID:
            kept += extra[i:i + 4 + size]
        i += 4 + size
    if want == 1:
        return kept
    end = at + len(kept)
    gap = (-end) % want
    if gap == 0:
        return kept
    while gap < 6:  # a padding field takes 6 bytes at least: ID, size, alignment
        gap += want
    return kept + struct.pack("<HHH", PADDING_ID, gap - 4, want) + b"\0" * (gap - 6)


def align(source, target, page):
    data = open(source, "rb").read()
    entries = read_entries(data)
    out, central = bytearray(), bytearray()
    for e in entries:
        fields = list(LOCAL_HEADER.unpack_from(data, e.local_offset))
        name_at = e.local_offset + LOCAL_HEADER.size
        name = data[name_at:name_at + fields[9]]
        extra = data[name_at + fields[9]:name_at + fields[9] + fields[10]]
        body = data[name_at + fields[9] + fields[10]:name_at + fields[9] + fields[10] + e.compressed_size]
        (cfields, crest) = e.central
        # Sizes and checksum from the central directory; a data descriptor is not copied.
        fields[2] &= ~0x8
        fields[6], fields[7], fields[8] = cfields[7], cfields[8], cfields[9]
        offset = len(out)
        extra = padded_extra(extra, offset + LOCAL_HEADER.size + len(name), wanted_alignment(e, page))
        fields[10] = len(extra)
        out += LOCAL_HEADER.pack(*fields) + name + extra + body
        cfields[3] &= ~0x8
        cfields[16] = offset
        central += CENTRAL_HEADER.pack(*cfields) + crest
    directory_at = len(out)
    out += central + END_OF_CENTRAL.pack(END_SIG, 0, 0, len(entries), len(entries), len(central), directory_at, 0)
    open(target, "wb").write(out)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    c = sub.add_parser("check")
    c.add_argument("apk")
    a = sub.add_parser("align")
    a.add_argument("apk")
    a.add_argument("out")
    for p in (c, a):
        p.add_argument("--page", type=int, default=16384)
    args = parser.parse_args()
    try:
        if args.command == "check":
            return check(args.apk, args.page)
        return align(args.apk, args.out, args.page)
    except (OSError, ValueError, struct.error, zlib.error) as e:
        print(f"{args.apk}: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
