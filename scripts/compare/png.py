"""Pixels of a PNG image, with Python's standard library alone (zlib).

Two images are the same drawing when they have the same size and every pixel the
same colour, however the encoder filtered and compressed them: a libpng or zlib
of another version, or another compression level, must not read as a change of
the drawing. Only what the programs write is needed (non-interlaced, bit depths
1 to 16, grey, RGB, palette, with or without alpha), but every colour type is
read. Rows written alike by both files are the same pixels and are skipped;
the rest are unfiltered and compared row by row from the first row written
otherwise, and the first row whose pixels differ ends the work, so that a
changed title block costs a few rows, not the whole sheet.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}       # colour type -> samples per pixel


class PngError(Exception):
    pass


class Image:
    """The header, palette and filtered scanlines of one PNG file."""

    def __init__(self, data):
        if not data.startswith(SIGNATURE):
            raise PngError("not a PNG file")
        pos, idat, self.palette, self.trns = 8, [], None, None
        header = None
        while pos + 8 <= len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if len(body) != length:
                raise PngError("chunk %s cut short" % kind.decode("latin-1"))
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"PLTE":
                self.palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
            elif kind == b"tRNS":
                self.trns = body
            elif kind == b"IDAT":
                idat.append(body)
            elif kind == b"IEND":
                break
            pos += 12 + length
        if header is None:
            raise PngError("no IHDR chunk")
        self.width, self.height, self.depth, self.colour, _c, _f, self.interlace = header
        if self.colour not in CHANNELS:
            raise PngError("colour type %d" % self.colour)
        if self.interlace:
            raise PngError("interlaced image")
        try:
            self.filtered = zlib.decompress(b"".join(idat))
        except zlib.error as e:
            raise PngError("image data: %s" % e)
        bits = CHANNELS[self.colour] * self.depth
        self.bpp = max(1, bits // 8)                  # bytes per complete pixel, for the filters
        self.stride = (self.width * bits + 7) // 8
        if len(self.filtered) < (self.stride + 1) * self.height:
            raise PngError("image data cut short")

    def same_format(self, other):
        return ((self.depth, self.colour, self.palette, self.trns) ==
                (other.depth, other.colour, other.palette, other.trns))

    def filtered_row(self, y):
        """Row y as written: its filter type and its filtered bytes."""
        start = y * (self.stride + 1)
        return self.filtered[start], self.filtered[start + 1:start + 1 + self.stride]

    def unfilter(self, y, prev):
        """Row y unfiltered, given row y - 1 unfiltered (zeros above the first)."""
        kind, raw = self.filtered_row(y)
        bpp, stride = self.bpp, self.stride
        row = bytearray(raw)
        if kind == 1:                                       # Sub
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 255
        elif kind == 2:                                     # Up
            row = bytearray((a + b) & 255 for a, b in zip(row, prev))
        elif kind == 3:                                     # Average
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:                                     # Paeth
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise PngError("filter type %d in row %d" % (kind, y))
        return bytes(row)

    def rows_from(self, y, prev):
        """The unfiltered rows from row y on, given row y - 1 unfiltered."""
        for k in range(y, self.height):
            prev = self.unfilter(k, prev)
            yield prev

    def row_before(self, y):
        """Row y - 1 unfiltered (zeros for the first row), unfiltering back only to
        the last row whose filter does not read the row above it (None or Sub)."""
        if y == 0:
            return bytes(self.stride)
        start = y - 1
        while start > 0 and self.filtered_row(start)[0] not in (0, 1):
            start -= 1
        prev = bytes(self.stride)
        for k in range(start, y):
            prev = self.unfilter(k, prev)
        return prev

    def pixels(self, row):
        """One unfiltered row as RGBA tuples on a 16-bit scale."""
        samples = CHANNELS[self.colour]
        if self.depth == 16:
            values = struct.unpack(">%dH" % (len(row) // 2), row)
        elif self.depth == 8:
            values = row
        else:
            per_byte = 8 // self.depth
            mask = (1 << self.depth) - 1
            values = [(byte >> (8 - self.depth * (k + 1))) & mask for byte in row for k in range(per_byte)]
        values = values[:self.width * samples]
        top = (1 << self.depth) - 1
        scale = lambda v: v * 65535 // top               # noqa: E731
        out = []
        for x in range(self.width):
            s = values[x * samples:(x + 1) * samples]
            if self.colour == 3:
                r, g, b = self.palette[s[0]] if self.palette and s[0] < len(self.palette) else (0, 0, 0)
                alpha = self.trns[s[0]] if self.trns and s[0] < len(self.trns) else 255
                out.append((r * 257, g * 257, b * 257, alpha * 257))
            elif self.colour in (0, 4):
                grey = scale(s[0])
                alpha = scale(s[1]) if self.colour == 4 else 65535
                out.append((grey, grey, grey, alpha))
            else:
                alpha = scale(s[3]) if self.colour == 6 else 65535
                out.append((scale(s[0]), scale(s[1]), scale(s[2]), alpha))
        return out


def difference(a, b):
    """None when the two PNG files hold the same pixels, else where they part."""
    if a == b:
        return None
    try:
        ia = Image(a)
    except PngError as e:
        ia = e
    try:
        ib = Image(b)
    except PngError as e:
        ib = e
    if isinstance(ia, PngError) or isinstance(ib, PngError):
        # Not both readable: the bytes differ, and that is the difference.
        return "base: %s; work: %s" % (ia if isinstance(ia, PngError) else "a readable image",
                                       ib if isinstance(ib, PngError) else "a readable image")
    if (ia.width, ia.height) != (ib.width, ib.height):
        return "size %d x %d in the base, %d x %d in the work build" % (ia.width, ia.height, ib.width, ib.height)
    same = ia.same_format(ib)
    if same and ia.filtered == ib.filtered:
        return None                                   # other chunks or compression only
    # The rows written alike on both sides are the same pixels: start at the first
    # row written otherwise, from the row above it unfiltered once for both.
    first = 0
    if same:
        while first < ia.height and ia.filtered_row(first) == ib.filtered_row(first):
            first += 1
    prev_a = ia.row_before(first)
    prev_b = prev_a if same else ib.row_before(first)
    for y, (ra, rb) in enumerate(zip(ia.rows_from(first, prev_a), ib.rows_from(first, prev_b)), first):
        if same and ra == rb:
            continue
        pa, pb = ia.pixels(ra), ib.pixels(rb)
        if pa == pb:
            continue
        x = next(i for i in range(ia.width) if pa[i] != pb[i])
        show = lambda p: "#%04x%04x%04x/%04x" % p        # noqa: E731
        return "first differing pixel at x %d, y %d (of %d x %d): base %s, work %s" % (
            x, y, ia.width, ia.height, show(pa[x]), show(pb[x]))
    return None
