"""DULIK data sets: a building of plane frames parallel to x and y tied by rigid
floors, and its load cases.

Valid buildings stand on a grid of column lines: two to four frames in one
direction and one to five in the other (sometimes all frames in one direction),
frames running the whole plan or only part of it, now and then a frame of a single
column, one to five storeys (rarely six or seven), usual reinforced-concrete
sections, and one to three load cases of beam loads, node moments and floor forces
near the centre with some eccentricity and now and then a floor moment. Values are
in technical or SI units to match the switch. Invalid buildings exceed a limit,
have a negative count of frames, name section types that do not exist, have a
zero storey height or span, or a force that no frame can carry.
"""

from datafile import DataSet, Text, integer, num

SWITCHES = ["/I", "/C"]
DATA_NAMES = ["edificio.dat", "EDIFICIO.DAT", "dulik.txt", "dati/edificio.dat", "casa a schiera.dat"]
TITLES = ["EDIFICIO DI %d PIANI", "EDIFICIO PER CIVILE ABITAZIONE", "SCUOLA MEDIA, CORPO A",
          "Edificio di prova", "EDIFICIO ECCENTRICO", "PALAZZINA IN LINEA, SCALA B",
          "CASA \x85 SCHIERA", "EDIFICIO SIMMETRICO"]


def generate(rng, flags, invalid):
    si = "/I" in flags
    k = 10.0 if si else 1.0
    r = rng.random()
    storeys = rng.randint(1, 3) if r < 0.55 else rng.randint(4, 5) if r < 0.95 else rng.randint(6, 7)
    # Column lines of the plan.
    x_lines = [0.0]
    for _ in range(rng.randint(1, 4)):
        x_lines.append(round(x_lines[-1] + rng.choice([4, 4.5, 5, 5.5, 6]), 2))
    y_lines = [0.0]
    for _ in range(rng.randint(1, 3)):
        y_lines.append(round(y_lines[-1] + rng.choice([4, 5, 6]), 2))
    nx, ny = len(y_lines), len(x_lines)                  # an x frame on each y line
    r = rng.random()
    if r < 0.08:
        ny = 0
    elif r < 0.12:
        nx = 0
        ny = max(2, ny)
    if nx and rng.random() < 0.3:
        nx = rng.randint(1, nx)
    if ny and rng.random() < 0.3:
        ny = rng.randint(1, ny)
    if nx + ny < 2 or (nx < 2 and ny < 2):
        nx = max(nx, 2) if nx else 0
        if nx == 0:
            ny = max(ny, 2)
    frames = []                                          # (direction, distance, positions along)
    number = lambda i, j: i * len(x_lines) + j + 1       # column number on the grid
    for i in range(nx):
        cols = list(range(len(x_lines)))
        if rng.random() < 0.25 and len(cols) > 2:
            cols = cols[: rng.randint(2, len(cols))]     # a shorter frame
        if rng.random() < 0.04:
            cols = cols[:1]                              # a frame of one column
        frames.append(("x", y_lines[i % len(y_lines)], [x_lines[j] for j in cols], [number(i, j) for j in cols]))
    for j in range(ny):
        rows = list(range(len(y_lines)))
        if rng.random() < 0.2 and len(rows) > 2:
            rows = rows[1:]
        frames.append(("y", x_lines[j % len(x_lines)], [y_lines[i] for i in rows], [number(i, j) for i in rows]))
    if rng.random() < 0.02:
        frames.append(("y", x_lines[-1] + 3, [], []))    # a frame without columns
        ny += 1
    beam_types = [(rng.choice([0.3, 0.3, 0.4]), rng.choice([0.5, 0.6, 0.7])) for _ in range(rng.randint(1, 2))]
    column_types = [(rng.choice([0.3, 0.4, 0.5]), rng.choice([0.3, 0.4, 0.5])) for _ in range(rng.randint(1, 3))]
    types = beam_types + column_types
    heights = [round(rng.uniform(2.9, 3.4), 2) for _ in range(storeys - 1)] + [round(rng.uniform(3.2, 4.5), 2)]
    r = rng.random()
    e_read = ((rng.choice([25000, 30000]) if si else rng.choice([285000, 300000])) if r < 0.92 else
              (rng.choice([0.3, 3, 300, 3000]) if si else rng.choice([3, 30, 3000, 30000])))
    beam_sec = [[[rng.randint(1, len(beam_types)) for _ in range(max(0, len(f[2]) - 1))] for f in frames]
                for _ in range(storeys)]
    col_sec = [[[len(beam_types) + rng.randint(1, len(column_types)) for _ in f[2]] for f in frames]
               for _ in range(storeys)]
    spans = [[round(b - a, 2) for a, b in zip(f[2], f[2][1:])] for f in frames]
    cx = (min(x_lines) + max(x_lines)) / 2
    cy = (min(y_lines) + max(y_lines)) / 2
    cases = []
    for _ in range(rng.choice([1, 1, 2, 2, 3])):
        kind = rng.choice(["vertical", "x", "y", "both", "moments", "all", "none"])
        beam = kind in ("vertical", "both", "all")
        moments = kind in ("moments", "all")
        forces = kind in ("x", "y", "both", "all", "moments")
        case = {"flags": [beam, moments, forces], "beam": [], "moments": [], "forces": []}
        if beam:
            q = rng.uniform(1.5, 5) * k
            case["beam"] = [[[round(q * rng.uniform(0.7, 1.2), 2) for _ in row] for row in floor] for floor in beam_sec]
        if moments:
            case["moments"] = [[[round(rng.uniform(-2, 2) * k, 2) if rng.random() < 0.3 else 0 for _ in f[2]]
                                for f in frames] for _ in range(storeys)]
        if forces:
            along = rng.choice(["x", "y", "xy"]) if kind in ("both", "all", "moments") else kind
            if nx == 0:
                along = "y"
            if ny == 0:
                along = "x"
            for j in range(storeys):
                f = rng.uniform(3, 15) * k * (storeys - j) / storeys + 0.5
                ex = (max(x_lines) - min(x_lines)) * rng.choice([0, 0.05, -0.05, 0.1])
                ey = (max(y_lines) - min(y_lines)) * rng.choice([0, 0.05, -0.05, 0.1])
                if nx == 0 or ny == 0:
                    ex = ey = 0                          # a building of one direction bears no torque
                moment = round(rng.uniform(-5, 5) * k, 2) if rng.random() < 0.1 and nx and ny else 0
                case["forces"].append([round(cx + ex, 2), round(cy + ey, 2),
                                       round(f, 2) if "x" in along else 0,
                                       round(f, 2) if "y" in along else 0, moment])
        cases.append(case)
    t = rng.choice(TITLES)
    if "%d" in t:
        t = t % storeys
    title = Text(t, "," in t or rng.random() < 0.7)
    counts = [nx, ny, storeys, len(types)]
    note = "%d x frames, %d y frames, %d storeys, %d columns, %d load cases" % (
        nx, ny, storeys, sum(len(f[2]) for f in frames), len(cases))
    extra_columns = None
    if invalid:
        what = rng.choice(["frames", "storeys", "types", "negative", "columns", "beam_section",
                           "column_section", "zero_height", "zero_span", "no_stiffness", "short_load"])
        note += "; invalid: " + what.replace("_", " ")
        if what == "frames":
            counts[0] = 41 - ny + rng.randint(0, 5)
        elif what == "storeys":
            counts[2] = rng.choice([8, 10])
        elif what == "types":
            counts[3] = rng.choice([51, 80])
        elif what == "negative":
            counts[rng.randint(0, 1)] = -rng.randint(1, 3)
        elif what == "columns":
            extra_columns = 161
        elif what == "beam_section":
            rows = [(i, f) for i in range(storeys) for f in range(len(frames)) if beam_sec[i][f]]
            if rows:
                i, f = rng.choice(rows)
                beam_sec[i][f][0] = rng.choice([0, len(types) + 1, -1])
            else:
                col_sec[0][0][0] = 0
        elif what == "column_section":
            rows = [(i, f) for i in range(storeys) for f in range(len(frames)) if col_sec[i][f]]
            i, f = rng.choice(rows)
            col_sec[i][f][-1] = rng.choice([0, len(types) + 1])
        elif what == "zero_height":
            heights[rng.randrange(storeys)] = 0
        elif what == "zero_span":
            rows = [f for f in range(len(frames)) if spans[f]]
            if rows:
                spans[rng.choice(rows)][0] = 0
            else:
                heights[0] = 0
        elif what == "no_stiffness":
            cases.append({"flags": [False, False, True], "beam": [], "moments": [],
                          "forces": [[cx + 3, cy + 2, 5 * k, 5 * k, 0] for _ in range(storeys)]})
            if nx and ny:
                # one frame per direction: no torsional stiffness for the eccentric force
                frames = [frames[0], frames[nx]]
                counts[0], counts[1] = 1, 1
                beam_sec = [[floor[0], floor[nx]] for floor in beam_sec]
                col_sec = [[floor[0], floor[nx]] for floor in col_sec]
                spans = [spans[0], spans[nx]]
                for case in cases:
                    case["beam"] = [[floor[0], floor[nx]] for floor in case["beam"]]
                    case["moments"] = [[floor[0], floor[nx]] for floor in case["moments"]]
        elif what == "short_load":
            cases.append({"flags": [True, False, True], "beam": [], "moments": [], "forces": []})

    records = [[title] + [integer(v) for v in counts] if rng.random() < 0.4 else [title]]
    if len(records[0]) == 1:
        records.append([integer(v) for v in counts])
    if extra_columns:
        records.append([integer(v) for v in range(1, extra_columns + 1)] + [integer(0)])
    for f in frames:
        records.append([integer(c) for c in f[3]] + [integer(0)])
    records.append([num(rng, h, 2) for h in heights])
    records.append([num(rng, f[1], 2) for f in frames])
    for row in spans:
        if row:
            records.append([num(rng, s, 2) for s in row])
    records.append([num(rng, e_read, 3)])
    records.append([num(rng, v, 2) for t_ in types for v in t_])
    for floor in beam_sec:
        records.append([integer(s) for row in floor for s in row])
    for floor in col_sec:
        records.append([integer(s) for row in floor for s in row])
    for case in cases:
        records.append([integer(1 if v else 0) for v in case["flags"]])
        for floor in case["beam"]:
            records.append([num(rng, v, 2) for row in floor for v in row])
        for floor in case["moments"]:
            records.append([num(rng, v, 2) for row in floor for v in row])
        for row in case["forces"]:
            records.append([num(rng, v, 2) for v in row])
    return DataSet([r for r in records if r], not invalid, note, load_cases=len(cases))
