"""ZENTO data sets: floor plans, each a vertex count and the x, y of its vertices.

Valid plans are the outlines of real floors (rectangles, L, T, U and C shapes,
courtyard-like notched plans, regular polygons standing for round towers, star-like
outlines), in either direction round the contour, at sizes from a small room to a
large block, near the origin or far from it (so that the area and the centroid
sometimes outgrow their fields). Invalid ones have more than 200 vertices, no area,
too few vertices for their count, or counts no plan can have.
"""

import math

from datafile import DataSet, Num, integer, num

SWITCHES = []          # ZENTO reads no switches
DATA_NAMES = ["pianta.dat", "PIANTA.DAT", "piante.txt", "dati/pianta.dat", "edificio.pla"]


def _shape(rng):
    kind = rng.choice(["rect", "rect", "L", "T", "U", "C", "notch", "polygon", "star", "triangle",
                       "trapezium", "random"])
    a, b = rng.uniform(2, 30), rng.uniform(2, 20)
    if kind == "rect":
        pts = [(0, 0), (a, 0), (a, b), (0, b)]
    elif kind == "L":
        c, d = a * rng.uniform(0.2, 0.7), b * rng.uniform(0.2, 0.7)
        pts = [(0, 0), (a, 0), (a, d), (c, d), (c, b), (0, b)]
    elif kind == "T":
        w = a * rng.uniform(0.2, 0.5)
        d = b * rng.uniform(0.3, 0.7)
        x0 = (a - w) / 2
        pts = [(x0, 0), (x0 + w, 0), (x0 + w, d), (a, d), (a, b), (0, b), (0, d), (x0, d)]
    elif kind == "U":
        w = a * rng.uniform(0.2, 0.6)
        d = b * rng.uniform(0.3, 0.8)
        x0 = (a - w) / 2
        pts = [(0, 0), (a, 0), (a, b), (x0 + w, b), (x0 + w, b - d), (x0, b - d), (x0, b), (0, b)]
    elif kind == "C":
        t = min(a, b) * rng.uniform(0.15, 0.35)
        pts = [(0, 0), (a, 0), (a, t), (t, t), (t, b - t), (a, b - t), (a, b), (0, b)]
    elif kind == "notch":
        pts = [(0, 0)]
        steps = rng.randint(2, 6)
        for i in range(steps):
            x0 = a * (i + 0.3) / steps
            x1 = a * (i + 0.7) / steps
            depth = b * rng.uniform(0.05, 0.2)
            pts += [(x0, 0), (x0, depth), (x1, depth), (x1, 0)]
        pts += [(a, 0), (a, b), (0, b)]
    elif kind == "polygon":
        n = rng.choice([5, 6, 8, 12, 24, 36, 72, 120, 199, 200])
        r = rng.uniform(2, 20)
        pts = [(r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    elif kind == "star":
        n = rng.randint(4, 12)
        r1, r2 = rng.uniform(5, 15), rng.uniform(1, 5)
        pts = []
        for i in range(2 * n):
            r = r1 if i % 2 == 0 else r2
            ang = math.pi * i / n
            pts.append((r * math.cos(ang), r * math.sin(ang)))
    elif kind == "triangle":
        pts = [(0, 0), (a, 0), (rng.uniform(-5, a + 5), b)]
    elif kind == "trapezium":
        c = rng.uniform(0, a / 3)
        pts = [(0, 0), (a, 0), (a - c, b), (c, b)]
    else:
        n = rng.randint(3, 16)
        angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
        pts = [(rng.uniform(3, 15) * math.cos(t), rng.uniform(3, 15) * math.sin(t)) for t in angles]
    return kind, pts


def _area(pts):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1])) / 2


def _place(rng, pts):
    """Scale, turn, move and round a plan; sometimes give it clockwise."""
    r = rng.random()
    scale = (rng.uniform(0.05, 0.5) if r < 0.07 else rng.uniform(3, 12) if r < 0.15 else
             rng.uniform(20, 60) if r < 0.19 else 1.0)
    r = rng.random()
    # Far from the origin the second moments lose their digits in single precision
    # (a plan thousands of metres out may even stop on the root of a negative).
    off = ((0, 0) if r < 0.5 else (rng.uniform(-50, 50), rng.uniform(-50, 50)) if r < 0.91 else
           (rng.uniform(100, 600), rng.uniform(-600, 600)) if r < 0.97 else
           (rng.uniform(1000, 3000), rng.uniform(-3000, 3000)))
    turn = rng.choice([0, 0, 0, math.pi / 2, rng.uniform(0, 2 * math.pi)])
    c, s = math.cos(turn), math.sin(turn)
    decimals = rng.choice([0, 1, 2, 2, 2, 3]) if scale >= 1 else 3
    for decimals in (decimals, 3):
        out = []
        for x, y in pts:
            x, y = x * scale, y * scale
            x, y = x * c - y * s + off[0], x * s + y * c + off[1]
            out.append((round(x, decimals), round(y, decimals)))
        if abs(_area(out)) > 0.01:
            break
    if rng.random() < 0.4:
        out.reverse()                                  # clockwise: negative area
    k = rng.randrange(len(out))
    return out[k:] + out[:k], decimals


def _plan_records(rng, pts, decimals, count=None):
    if count is None:
        count = len(pts)
    records = [[count if isinstance(count, Num) else integer(count)]]
    for x, y in pts:
        records.append([num(rng, x, decimals), num(rng, y, decimals)])
    return records


def generate(rng, flags, invalid):
    records, kinds = [], []
    for _ in range(rng.choice([1, 1, 1, 2, 2, 3, 4])):
        kind, pts = _shape(rng)
        pts, decimals = _place(rng, pts)
        kinds.append(kind)
        records += _plan_records(rng, pts, decimals)
    note = "%d plans (%s)" % (len(kinds), ", ".join(kinds))
    if invalid:
        what = rng.choice(["too_many", "no_area", "two_vertices", "short", "huge_count",
                           "negative_count", "fraction_count", "one_point"])
        if what == "too_many":
            n = rng.randint(201, 260)
            pts = [(10 * math.cos(2 * math.pi * i / n), 10 * math.sin(2 * math.pi * i / n)) for i in range(n)]
            bad = _plan_records(rng, [(round(x, 2), round(y, 2)) for x, y in pts], 2)
        elif what == "no_area":
            n = rng.randint(3, 6)
            bad = _plan_records(rng, [(i * 2.0, i * 1.5) for i in range(n)], 1)
        elif what == "two_vertices":
            bad = _plan_records(rng, [(0, 0), (5, 3)], 0)
        elif what == "one_point":
            bad = _plan_records(rng, [(4, 4)] * rng.randint(1, 4), 0)
        elif what == "short":
            kind, pts = _shape(rng)
            bad = _plan_records(rng, pts[:-1], 2, count=len(pts))
        elif what == "huge_count":
            bad = _plan_records(rng, [(0, 0), (4, 0), (4, 3), (0, 3)], 0, count=Num("1E30"))
        elif what == "negative_count":
            bad = _plan_records(rng, [(0, 0), (4, 0), (4, 3)], 0, count=Num("-3"))
        else:
            bad = _plan_records(rng, [(0, 0), (4, 0), (4, 3), (0, 3), (0, 1)], 0, count=Num("4.5"))
        at = rng.choice([0, len(records)])
        records = records[:at] + bad + records[at:] if at == 0 else records + bad
        note += "; invalid: " + what.replace("_", " ")
    ending = rng.random()
    if ending < 0.35:
        records.append([integer(0)])
    elif ending < 0.42:
        records.append([integer(0)])
        records.append([Num("3"), Num("1"), Num("2")])   # after the 0 nothing is read
    return DataSet(records, not invalid, note)
