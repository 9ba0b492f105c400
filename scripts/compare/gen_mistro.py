"""MISTRO data sets: a regular plane frame and its load cases.

Valid frames have one to six bays and one to seven storeys (now and then up to
ten), reinforced-concrete sections of the usual sizes, a taller ground storey,
sometimes a storey of columns of different heights (sloping ground), sometimes two
or three frames side by side separated by a span without beams (for the storey
stiffness of each frame), and one to three load cases of beam loads, node moments
and floor forces, ending at the end of the file or at three zero flags. Values are
in technical or SI units to match the switch. Invalid frames exceed the limits,
name section types that do not exist, have a zero span or column height, or a
storey without lateral stiffness that must carry a shear.
"""

from datafile import DataSet, Num, Text, integer, num

SWITCHES = ["/SI", "/C", "/R"]
DATA_NAMES = ["telaio.dat", "TELAIO.DAT", "mistro.txt", "dati/telaio.dat", "telaio 3 campate.dat"]
TITLES = ["TELAIO DI FACCIATA", "TELAIO INTERNO FILA B", "TELAIO A %d CAMPATE E %d PIANI",
          "Telaio di prova", "TELAIO, FILA 2", "EDIFICIO IN VIA ROMA - TELAIO 3",
          "TELAIO CON PILASTRI DI ALTEZZA DIVERSA", "TELAI AFFIANCATI", "PIANO TERRA + %d PIANI",
          "CAPANNONE \x85 UNA CAMPATA"]


def _title(rng, bays, storeys):
    t = rng.choice(TITLES)
    if "%d" in t:
        t = t % ((bays, storeys) if t.count("%d") == 2 else (storeys,))
    quoted = "," in t or rng.random() < 0.7
    return Text(t, quoted)


def generate(rng, flags, invalid):
    si = "/SI" in flags
    force = 10.0 if si else 1.0                         # kN for t
    r = rng.random()
    storeys = rng.randint(1, 4) if r < 0.6 else rng.randint(5, 7) if r < 0.97 else rng.randint(8, 10)
    # Frames side by side, each 1 to 4 bays; between two frames a span without beams.
    frames = [rng.randint(1, 4)]
    if rng.random() < (0.45 if "/R" in flags else 0.15):
        frames.append(rng.randint(1, 3))
        if rng.random() < 0.2:
            frames.append(rng.choice([0, 1, 2]))       # 0: a lone column between two gaps
    if rng.random() < 0.03 and storeys <= 2:
        frames = [0]                                     # one column line, no beams (a taller
                                                         # one converges too slowly to be worth it)
    if sum(frames) > 6:
        frames = frames[:1]
    columns = sum(f + 1 for f in frames)
    separating = set()
    k = 0
    for f in frames[:-1]:
        k += f + 1
        separating.add(k)                                # span k joins two frames
    spans = columns - 1

    style = rng.random()
    if style < 0.5:
        labels = list(range(1, columns + 1))
    elif style < 0.8:
        labels = []
        for n, f in enumerate(frames):
            labels += [10 * (n + 1) + i + 1 for i in range(f + 1)]
    else:
        labels, v = [], 0
        for _ in range(columns):
            v += rng.choice([1, 2, 5])
            labels.append(v)

    # Section types: beams, columns, and the empty type of a span without beams.
    beam_types = [(rng.choice([0.25, 0.3, 0.3, 0.4]), rng.choice([0.4, 0.5, 0.5, 0.6, 0.7]))
                  for _ in range(rng.randint(1, 3))]
    column_types = [(b, b if rng.random() < 0.6 else rng.choice([0.4, 0.5, 0.6]))
                    for b in (rng.choice([0.3, 0.3, 0.4, 0.5, 0.6]) for _ in range(rng.randint(1, 3)))]
    types = beam_types + column_types
    empty_type = None
    if separating or rng.random() < 0.1:
        types.append(rng.choice([(0, 0.5), (0.3, 0), (0, 0)]))
        empty_type = len(types)
    beam_ids = list(range(1, len(beam_types) + 1))
    column_ids = list(range(len(beam_types) + 1, len(beam_types) + len(column_types) + 1))

    heights = [round(rng.uniform(2.8, 3.5), 2) for _ in range(storeys - 1)]
    heights.append(round(rng.uniform(3.2, 5.0), 2))     # top to bottom: the ground storey last
    variable = []
    if rng.random() < 0.15 and columns > 1:
        j = rng.randrange(storeys)
        heights[j] = rng.choice([0, 0, -1])
        variable.append(j)
    span_lengths = [round(rng.uniform(3.0, 7.0), 2) for _ in range(spans)]

    r = rng.random()
    e_read = ((rng.choice([25000, 30000, 31000, 33000]) if si else rng.choice([250000, 285000, 300000]))
              if r < 0.9 else (rng.choice([3000, 300, 30, 0.3]) if si else rng.choice([30000, 3000, 300, 3])))

    beam_sections = [[empty_type if i + 1 in separating else rng.choice(beam_ids) for i in range(spans)]
                     for _ in range(storeys)]
    if empty_type and not separating and spans and rng.random() < 0.5:
        beam_sections[rng.randrange(storeys)][rng.randrange(spans)] = empty_type
    column_sections = []
    for j in range(storeys):
        choice = column_ids[min(len(column_ids) - 1, j * len(column_ids) // storeys)]
        column_sections.append([choice if rng.random() < 0.85 else rng.choice(column_ids)
                                for _ in range(columns)])

    cases = []
    for _ in range(rng.choice([1, 1, 2, 2, 3])):
        kind = rng.choice(["vertical", "horizontal", "both", "moments", "all", "zero"]
                          if rng.random() < 0.97 else ["empty"])
        beam = kind in ("vertical", "both", "all") and spans > 0
        moments = kind in ("moments", "all")
        forces = kind in ("horizontal", "both", "all", "moments")
        if kind == "zero":
            beam, forces = spans > 0, True
        if kind == "empty" or not (beam or moments or forces):
            forces = True
        q_scale = rng.choice([1, 1, 1, 1, 0.1, 3])
        case = {"flags": [beam, moments, forces], "beam": [], "moments": [], "forces": []}
        if beam:
            for _ in range(storeys):
                q = round(rng.uniform(1.5, 6.0) * force * q_scale, 2)
                case["beam"].append([0 if i + 1 in separating or kind == "zero" else
                                     q if rng.random() < 0.8 else round(q * rng.uniform(0.3, 1.5), 2)
                                     for i in range(spans)])
        if moments:
            for _ in range(storeys):
                case["moments"].append([round(rng.uniform(-3, 3) * force, 2) if rng.random() < 0.4 else 0
                                        for _ in range(columns)])
        if forces:
            top = rng.uniform(5, 30) * force * q_scale
            case["forces"] = [0 if kind == "zero" else round(top * (storeys - j) / storeys, 2)
                              for j in range(storeys)]
        cases.append(case)

    note = "%d storeys, %d columns (%s), %d load cases" % (
        storeys, columns, "+".join(str(f) for f in frames) + " bays", len(cases))
    title = _title(rng, spans, storeys)
    n_types = len(types)
    bad_labels = None
    what = None
    if invalid:
        what = rng.choice(["storeys", "types", "columns", "beam_section", "column_section",
                           "zero_span", "zero_column", "no_lateral", "short_load"])
        note += "; invalid: " + what.replace("_", " ")
        if what == "storeys":
            storeys_text = integer(rng.choice([11, 12, 20]))
        if what == "types":
            n_types = rng.choice([51, 60])
        if what == "columns":
            bad_labels = list(range(1, 122 + rng.randint(0, 3)))
        if what == "beam_section" and spans:
            beam_sections[rng.randrange(storeys)][rng.randrange(spans)] = rng.choice([0, n_types + 1, -1, 99])
        if what == "column_section" or (what == "beam_section" and not spans):
            column_sections[rng.randrange(storeys)][rng.randrange(columns)] = rng.choice([0, n_types + 1, 2.6e1])
        if what == "zero_span" and spans:
            span_lengths[rng.randrange(spans)] = 0
        if what == "zero_column" or (what == "zero_span" and not spans):
            j = rng.randrange(storeys)
            heights[j] = 0
            variable = [j]
        if what == "no_lateral":
            empty = (0, 0.5)
            types.append(empty)
            n_types = len(types)
            j = rng.randrange(storeys)
            column_sections[j] = [n_types] * columns
            cases.append({"flags": [False, False, True], "beam": [], "moments": [],
                          "forces": [round(rng.uniform(5, 20), 2)] * storeys})

    column_heights = {}
    for j in variable:
        column_heights[j] = [0 if what == "zero_column" and i == 0 else round(rng.uniform(2.5, 5.0), 2)
                             for i in range(columns)]

    records = [[title, storeys_text if what == "storeys" else integer(storeys), integer(n_types)]]
    records.append([integer(v) for v in (bad_labels or labels)] + [integer(0)])
    records.append([num(rng, h, 2) for h in heights])
    for j in sorted(column_heights):
        records.append([num(rng, h, 2) for h in column_heights[j]])
    if spans:
        records.append([num(rng, s, 2) for s in span_lengths])
    records.append([num(rng, e_read, 3)])
    if rng.random() < 0.5:
        records.append([num(rng, v, 2) for t in types for v in t])
    else:
        records += [[num(rng, b, 2), num(rng, h, 2)] for b, h in types]
    if spans:
        records += [[integer(k) if isinstance(k, int) else Num("%g" % k) for k in row] for row in beam_sections]
    records += [[integer(k) if isinstance(k, int) else Num("%g" % k) for k in row] for row in column_sections]
    for case in cases:
        records.append([Num(rng.choice(["1", "1", "1", "2", "-1"])) if f else integer(0)
                        for f in case["flags"]])
        records += [[num(rng, v, 2) for v in row] for row in case["beam"]]
        records += [[num(rng, v, 2) for v in row] for row in case["moments"]]
        if case["forces"]:
            records.append([num(rng, v, 2) for v in case["forces"]])
    if what == "short_load":
        records.append([integer(1), integer(0), integer(1)])
        records.append([num(rng, 2.5, 2)] * max(1, spans - 1))
    ending = rng.random()
    if ending < 0.3:
        records.append([integer(0), integer(0), integer(0)])
    elif ending < 0.35:
        records.append([integer(0), integer(0), integer(0)])
        records.append([Num("1"), Num("0"), Num("0"), Num("9")])    # not read after the zero flags
    return DataSet(records, not invalid, note, load_cases=len(cases))
