"""QUARNE data sets: frames parallel to x and to y, their positions, and storey by
storey from the top their stiffnesses and the storey force with its point.

Valid buildings have two to six frames per direction (now and then up to twenty),
one to a dozen storeys, stiffnesses in t/mm or in t/m (only their ratios count),
forces growing towards the roof applied near the centre of the plan with an
accidental eccentricity; some are very large or very small. Invalid ones have no
force at the top, a direction with no stiffness, a single frame or frames all at
one place in a direction, more than twenty frames, or too few values.
"""

from datafile import DataSet, integer, num

SWITCHES = ["/SI"]
DATA_NAMES = ["ripartizione.dat", "QUARNE.DAT", "telai.txt", "dati/edificio.dat", "forze piani.dat"]


def _positions(rng, n):
    step = rng.choice([4, 5, 5, 6, 7.5])
    pos = [0.0]
    for _ in range(n - 1):
        pos.append(round(pos[-1] + step * rng.uniform(0.7, 1.3), 2))
    if rng.random() < 0.1:
        rng.shuffle(pos)
    if rng.random() < 0.1:
        off = rng.uniform(-30, 30)
        pos = [round(p + off, 2) for p in pos]
    return pos


def generate(rng, flags, invalid):
    si = "/SI" in flags
    r = rng.random()
    nx = rng.randint(2, 6) if r < 0.9 else rng.randint(7, 20)
    ny = rng.randint(2, 6) if rng.random() < 0.9 else rng.randint(7, 20)
    storeys = rng.randint(1, 5) if rng.random() < 0.7 else rng.randint(6, 12)
    ys, xs = _positions(rng, nx), _positions(rng, ny)
    unit = rng.choice([1, 1, 1, 1000, 0.01])              # t/mm, t/m, ...
    r = rng.random()
    fscale = (10 if si else 1) * (rng.uniform(50, 500) if r < 0.07 else rng.uniform(0.001, 0.05) if r < 0.12 else 1)
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    kx0 = [rng.uniform(0.8, 4) * unit for _ in range(nx)]
    ky0 = [rng.uniform(0.8, 4) * unit for _ in range(ny)]
    storey_rows = []
    for j in range(storeys):                              # from the top
        growth = 1 + j * rng.uniform(0, 0.4)
        kx = [round(k * growth * rng.uniform(0.9, 1.1), 3) for k in kx0]
        ky = [round(k * growth * rng.uniform(0.9, 1.1), 3) for k in ky0]
        force = round(rng.uniform(5, 45) * fscale * (storeys - j) / storeys + 0.5, 2)
        ex = (max(xs) - min(xs)) * rng.choice([0, 0.05, -0.05, rng.uniform(-0.2, 0.2)])
        ey = (max(ys) - min(ys)) * rng.choice([0, 0.05, -0.05, rng.uniform(-0.2, 0.2)])
        storey_rows.append([kx, ky, [force, round(cx + ex, 2), round(cy + ey, 2)]])
    note = "%d x %d frames, %d storeys" % (nx, ny, storeys)
    counts = [nx, ny, storeys]
    if invalid:
        what = rng.choice(["top_force", "no_stiffness", "one_frame", "same_place", "too_many", "short",
                           "no_frames"])
        note += "; invalid: " + what.replace("_", " ")
        if what == "top_force":
            storey_rows[0][2][0] = 0
        elif what == "no_stiffness":
            j, d = rng.randrange(storeys), rng.randint(0, 1)
            storey_rows[j][d] = [0] * len(storey_rows[j][d])
        elif what == "one_frame":
            if rng.random() < 0.5:
                counts[0], ys = 1, ys[:1]
                for row in storey_rows:
                    row[0] = row[0][:1]
            else:
                counts[1], xs = 1, xs[:1]
                for row in storey_rows:
                    row[1] = row[1][:1]
        elif what == "same_place":
            ys = [ys[0]] * nx
            if rng.random() < 0.5:
                for row in storey_rows:
                    row[2][2] = ys[0]                     # no eccentricity either
        elif what == "too_many":
            counts[0] = 21 + rng.randint(0, 3)
            ys = _positions(rng, counts[0])
            for row in storey_rows:
                row[0] = [round(rng.uniform(1, 3), 3) for _ in range(counts[0])]
        elif what == "no_frames":
            d = rng.randint(0, 1)
            counts[d] = 0
            if d == 0:
                ys = []
            else:
                xs = []
            for row in storey_rows:
                row[d] = []
        else:
            storey_rows[-1][2] = storey_rows[-1][2][:2]
    records = [[integer(v) for v in counts], [num(rng, v, 2) for v in ys], [num(rng, v, 2) for v in xs]]
    for kx, ky, load in storey_rows:
        records.append([num(rng, v, 3) for v in kx])
        records.append([num(rng, v, 3) for v in ky])
        records.append([num(rng, v, 2) for v in load])
    return DataSet(records, not invalid, note)
