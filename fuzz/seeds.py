#!/usr/bin/env python3
"""The seed corpus of the fuzz targets, made from the shipped examples.

    python3 fuzz/seeds.py OUT_DIR

OUT_DIR/<program>/: each example of the program behind first bytes that select
every switch mix with a report file, then each other output unit, then the export
and the screen images, then the drawing of the results, each with every switch (the
first byte as fuzz/whole_run.h describes it).
With the combinations bit, a program that combines its cases gets after a NUL byte
the combinations file beside the example, or the first one shipped.
OUT_DIR/reader/: every example of every program behind a few read patterns.
OUT_DIR/template/: every report template of the programs' sources with a few
numbers and a text.
OUT_DIR/combinations/: every combinations file shipped.
OUT_DIR/chain/: every building file shipped with the files it names, as
fuzz/chain_fuzz.cpp reads them."""

import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SWITCH_COUNTS = {"zento": 0, "duraz": 1, "mistro": 3, "korvel": 4, "quarne": 1, "dulik": 2}
COMBINING = {"mistro", "korvel", "dulik"}
FOLDERS = {"zento": "zento", "duraz": "duraz", "mistro": "mistro", "korvel": "korvel",
           "quarne": "quarne", "dulik": "dulik"}
UNIT_CONSOLE, UNIT_PRINTER, UNIT_UTF8 = 0x10, 0x20, 0x30
EXPORT, SCREEN_IMAGES, PLOT, PDF = 0x40, 0x80, 0x8E, 0x4E
COMBINATIONS = 0x80


def read(path):
    with open(path, "rb") as f:
        return f.read()


def examples(program):
    folder = os.path.join(ROOT, "examples", program)
    for name in sorted(os.listdir(folder)):
        if name.endswith(".dat"):
            yield name[:-4], read(os.path.join(folder, name))


def combinations_files():
    """Every combinations file shipped: (program, name, bytes)."""
    for program in sorted(COMBINING):
        folder = os.path.join(ROOT, "examples", program)
        for name in sorted(os.listdir(folder)):
            if name.endswith(".combinations"):
                yield program, name[:-len(".combinations")], read(os.path.join(folder, name))


def beside(program, name):
    """The combinations file beside an example, else the first one shipped."""
    path = os.path.join(ROOT, "examples", program, name + ".combinations")
    if os.path.exists(path):
        return read(path)
    return next(iter(combinations_files()))[2]


def building_seeds():
    """Each building file with the files it names, cut at NUL bytes."""
    folder = os.path.join(ROOT, "examples", "edificio")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".toml"):
            continue
        text = read(os.path.join(folder, name))
        named = sorted(set(re.findall(rb'(?:dati|pianta)\s*=\s*"([^"]+)"', text)))
        parts = [text] + [path + b"\n" + read(os.path.join(folder, path.decode())) for path in named]
        yield name[:-len(".toml")], b"\x00".join(parts)


def first_bytes(switch_count):
    every_switch = (1 << switch_count) - 1
    chosen = list(range(1 << switch_count))
    chosen += [UNIT_CONSOLE, UNIT_PRINTER, UNIT_UTF8 | every_switch, EXPORT | SCREEN_IMAGES | every_switch,
               PLOT | every_switch, PDF | every_switch]
    return sorted(set(chosen))


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def templates():
    """The string literals with a "#" field in the programs' sources."""
    found = set()
    for program, folder in FOLDERS.items():
        for root, _dirs, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")) or name.endswith("_test.cpp"):
                    continue
                with open(os.path.join(root, name), encoding="latin-1") as f:
                    for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', f.read()):
                        if "#" in literal and not literal.startswith("include"):
                            found.add(literal.encode("latin-1").decode("unicode_escape").encode("latin-1"))
    return sorted(found)


def number_item(v):
    return b"\x00" + struct.pack("<f", v)


def text_item(t):
    return b"\x01" + bytes([len(t)]) + t


def main():
    out = sys.argv[1]
    for program, count in SWITCH_COUNTS.items():
        for name, data in examples(program):
            for byte in first_bytes(count):
                seed = bytes([byte]) + data
                if program in COMBINING and byte & COMBINATIONS:
                    seed += b"\x00" + beside(program, name)
                write(os.path.join(out, program), "%s-%02x" % (name, byte), seed)
            if program in COMBINING:
                byte = COMBINATIONS | ((1 << count) - 1)
                write(os.path.join(out, program), "%s-c%02x" % (name, byte),
                      bytes([byte]) + data + b"\x00" + beside(program, name))
            for pattern in (0x00, 0xff, 0xfe, 0x55):
                write(os.path.join(out, "reader"), "%s-%s-%02x" % (program, name, pattern), bytes([pattern]) + data)
    items = [number_item(v) for v in (1.5, -123.456, 0.0, 1.0e10, 2.5e-7)] + [text_item(b"ABC")]
    for k, tmpl in enumerate(templates()):
        write(os.path.join(out, "template"), "%03d" % k, tmpl + b"\x00" + b"".join(items))
    for program, name, data in combinations_files():
        write(os.path.join(out, "combinations"), "%s-%s" % (program, name), data)
    for name, data in building_seeds():
        write(os.path.join(out, "chain"), name, data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
