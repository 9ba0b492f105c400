"""Building files for the design chain `telai`, with the frame and plan files they name.

Valid buildings have one to seven storeys (now and then eight or nine, beyond
DULIK), a taller ground storey, rectangular or L-shaped plans given as vertex
lists or as ZENTO files of one to three plans (a smaller top floor picked by
`pianta_numero`), a load per square metre or the storey weight, technical or SI
units, with or without the accidental eccentricity, two to five frames in each
direction (rarely up to twelve), frames that share one data file, MISTRO frames
with one to four bays (sometimes with the closing zero flags, a storey of columns
of different heights or another modulus, which keep DULIK out) and KORVEL grid
frames, braced or with inextensible beams, whose floor nodes are found by the
chain or listed in `nodi_di_piano` (needed when a gable puts a node between the
floors). The TOML is written as a user would: comments, integers where a float
would do, exponents, underscores, inline or spread arrays, CR LF line ends now and
then. The data files are written as datafile.render writes any data set.

Invalid buildings have one fault each: TOML that does not parse, a key missing,
unknown, of the wrong type or out of its range, a file named that does not exist,
a frame with another number of storeys, load cases left in a frame file, a frame
file cut short or with a fault its program finds (the chain stops at that step),
one frame alone in a direction, two frames of one name, too many frames,
`nodi_di_piano` on a MISTRO frame or with a node that does not exist, a KORVEL
frame whose floors stand at other heights.
"""

import gen_korvel
import gen_zento
from datafile import Text, harsh_bytes, integer, num, render

BUILDING_NAMES = ["edificio.toml", "Edificio.toml", "casa a schiera.toml", "progetto/edificio.toml",
                  "scuola.toml", "palazzina_b.toml", "edificio.TOML"]
TITLES = ["EDIFICIO DI %d PIANI", "PALAZZINA IN VIA ROMA", "SCUOLA MEDIA, CORPO B", "Edificio di prova",
          "CASA A SCHIERA \u00e8 D'ANGOLO", "EDIFICIO A PIANTA A L", "CAPANNONE CON UFFICI", "\"Villa\" Rosa"]


def _f(value, decimals=2):
    text = "%.*f" % (decimals, value)
    text = text.rstrip("0").rstrip(".") if "." in text else text
    return "0" if text in ("-0", "") else text


def _toml_number(rng, value, decimals=2):
    """A number as TOML takes it, in one of the forms a user writes."""
    text = _f(value, decimals)
    r = rng.random()
    if r < 0.15 and "." not in text:
        return text + ".0"
    if r < 0.2 and "." in text and len(text) < 8:
        return text + "0"
    if r < 0.23 and value >= 1000 and "." not in text:
        return "{:_}".format(int(text))                  # 285_000
    if r < 0.26 and value != 0:
        mantissa, exponent = ("%.4e" % value).split("e")
        return "%se%d" % (mantissa.rstrip("0").rstrip("."), int(exponent))
    if r < 0.28 and value > 0:
        return "+" + text
    return text


def _quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


# ---------------------------------------------------------------------------
# Frames


def _mistro_frame(rng, title, spans, heights, si, modulus, variable=None, closing=False, extra_case=False):
    """MISTRO data of a frame without load cases; heights from the ground up."""
    storeys = len(heights)
    columns = len(spans) + 1
    types = [(0.3, rng.choice([0.5, 0.6, 0.7])), (0.4, 0.4), (0.35, 0.35)]
    if rng.random() < 0.3:
        types.append((0.3, 0.3))
    top_down = list(reversed(heights))
    records = [[Text(title, True), integer(storeys), integer(len(types))]]
    records.append([integer(i + 1) for i in range(columns)] + [integer(0)])
    written = [0 if variable is not None and j == variable else h for j, h in enumerate(top_down)]
    records.append([num(rng, h, 2) for h in written])
    if variable is not None:
        base = top_down[variable]
        records.append([num(rng, round(base + (0.5 if i == 0 else 0), 2), 2) for i in range(columns)])
    records.append([num(rng, s, 2) for s in spans])
    records.append([num(rng, modulus, 0)])
    records += [[num(rng, b, 2), num(rng, h, 2)] for b, h in types]
    records += [[integer(1)] * len(spans) for _ in range(storeys)]
    for j in range(storeys):
        kind = 2 if j >= storeys // 2 else 3
        records.append([integer(kind if rng.random() < 0.9 else len(types)) for _ in range(columns)])
    if extra_case:
        records.append([integer(0), integer(0), integer(1)])
        records.append([num(rng, 5 * (storeys - j), 1) for j in range(storeys)])
    elif closing:
        records.append([integer(0), integer(0), integer(0)])
    return records


def _korvel_frame(rng, title, spans, heights, si, modulus, gable=False, off_level=False):
    """KORVEL data of a grid frame without load conditions; heights from the ground up.
    Returns the records and the node numbers of each floor from the bottom."""
    f = gen_korvel.Frame()
    xs = [0.0]
    for s in spans:
        xs.append(round(xs[-1] + s, 2))
    ys = [0.0]
    for h in heights:
        ys.append(round(ys[-1] + h, 2))
    if off_level:
        ys[-1] = round(ys[-1] + 0.25, 2)                  # the roof at another height than the storey's
    base = rng.choice(["111"] * 6 + ["110", "11C"])
    springs = [round(rng.uniform(20000, 60000) * (10 if si else 1))] if base == "11C" else []
    number = {}
    for r in range(len(ys)):
        for c in range(len(xs)):
            number[(r, c)] = f.node(xs[c], ys[r], base if r == 0 else "000", springs if r == 0 else ())
    floors = [[number[(r, c)] for c in range(len(xs))] for r in range(1, len(ys))]
    f.sections = [(0.4, 0.4), (0.3, rng.choice([0.5, 0.6])), (0.2, 0.2)]
    for r in range(1, len(ys)):
        for c in range(len(xs)):
            f.members.append([number[(r - 1, c)], number[(r, c)], 1])
        for c in range(len(spans)):
            f.members.append([number[(r, c)], number[(r, c + 1)], 2])
    if rng.random() < 0.4:
        for r in range(1, len(ys)):
            f.members.append([number[(r - 1, 0)], number[(r, 1)], 3])   # a diagonal per storey
    if rng.random() < 0.4:
        f.beams = [list(row) for row in floors]
    if gable:
        top = floors[-1]
        ridge = f.node(round((xs[0] + xs[-1]) / 2 + 0.01, 2), round(ys[-1] + 1.5, 2))
        f.members.append([top[0], ridge, 2])
        f.members.append([ridge, top[-1], 2])
    return gen_korvel._records(rng, f, Text(title, True), [], e_read=modulus), floors


def _seismic_action(rng, code):
    """The lines of a [sisma] table that names `code`, with plausible site values."""
    lines = ["[sisma]", "norma = %s" % _quote(code), "suolo = %s" % _quote(rng.choice("ABCDE"))]
    if code == "NTC2018":
        lines.append("topografia = %s" % (_quote(rng.choice(["T1", "T1", "T2", "T3", "T4"])) if rng.random() < 0.9
                                          else _f(rng.choice([1.0, 1.1, 1.25]), 2)))
    else:
        lines.append("tipo_spettro = %d" % rng.choice([1, 1, 2]))
    if rng.random() < 0.3:
        lines.append("smorzamento = %s" % _f(rng.choice([2, 5, 7, 10]), 0))
    lines.append("regolare_in_altezza = %s" % rng.choice(["true", "true", "false"]))
    if rng.random() < 0.7:
        lines.append("q0 = %s" % _f(rng.choice([3.0, 3.6, 3.9, 4.5]), 1))
    else:
        lines.append("q = %s" % _f(rng.choice([1.5, 2.4, 3.12]), 2))
    if rng.random() < 0.2:
        lines.append("periodo = %s" % _f(rng.uniform(0.2, 1.6), 2))
    if rng.random() < 0.3:
        lines.append("analisi = %s" % _quote(rng.choice(["modale", "statica"])))
    states = ["SLV"] if code == "EC8" else ["SLV"] + (["SLD"] if rng.random() < 0.6 else [])
    for state in states:
        lines += ["", "[sisma.%s]" % state, "ag = %s" % _f(rng.uniform(0.05, 0.35) / (2.5 if state == "SLD" else 1), 3)]
        if code == "NTC2018":
            lines += ["F0 = %s" % _f(rng.uniform(2.3, 2.7), 2), "Tc_star = %s" % _f(rng.uniform(0.25, 0.45), 2)]
    return lines


def _spans(rng, length):
    bays = rng.choice([1, 2, 2, 3, 3, 4])
    if rng.random() < 0.6:
        return [round(length / bays, 2)] * bays
    return [round(rng.uniform(3.0, 6.5), 2) for _ in range(bays)]


# ---------------------------------------------------------------------------
# Plans


def _outline(rng, a, b):
    if rng.random() < 0.7:
        return [(0, 0), (a, 0), (a, b), (0, b)]
    c, d = round(a * rng.uniform(0.4, 0.7), 1), round(b * rng.uniform(0.4, 0.7), 1)
    return [(0, 0), (a, 0), (a, d), (c, d), (c, b), (0, b)]


def _toml_outline(rng, pts):
    pairs = ["[%s, %s]" % (_toml_number(rng, x, 2), _toml_number(rng, y, 2)) for x, y in pts]
    if rng.random() < 0.2:
        return "[\n    " + ",\n    ".join(pairs) + ",\n]"
    return "[" + ", ".join(pairs) + "]"


# ---------------------------------------------------------------------------
# The building


class ChainSet:
    """A building file and the files it names, as the bytes of each."""

    def __init__(self):
        self.files = {}           # path in the run folder -> bytes
        self.building = None      # the building file's path
        self.valid = True
        self.note = ""


def generate(rng, intent):
    """A building: intent "valid", "invalid" (one fault) or "harsh" (the bytes of
    one of its files changed as datafile.harsh_bytes changes a data file)."""
    invalid = intent == "invalid"
    cs = ChainSet()
    si = rng.random() < 0.3
    k = 10 if si else 1
    r = rng.random()
    storeys = rng.randint(1, 5) if r < 0.85 else rng.randint(6, 7) if r < 0.95 else rng.randint(8, 9)
    heights = [round(rng.choice([3.5, 4.0, 4.2, 4.5]), 2)] + [
        round(rng.choice([3.0, 3.0, 3.2, 3.2, 3.3, 3.5]), 2) for _ in range(storeys - 1)]
    a = round(rng.uniform(10, 30), 1)
    b = round(rng.uniform(8, 18), 1)
    building = cs.building = rng.choice(BUILDING_NAMES)
    folder = building.rsplit("/", 1)[0] + "/" if "/" in building else ""
    faults = []
    what = None
    if invalid:
        what = rng.choice(["syntax", "syntax", "missing_key", "unknown_key", "wrong_type", "range",
                           "no_frame_file", "no_plan_file", "storey_count", "load_cases", "cut_frame",
                           "frame_fault", "one_frame", "same_name", "too_many", "floor_nodes_mistro",
                           "floor_nodes_missing", "off_level", "plan_number", "weight_and_load",
                           "bad_choice", "bad_plan"])
        faults.append(what.replace("_", " "))

    # The plans: inline vertex lists, or a ZENTO file of one to three plans.
    outline = _outline(rng, a, b)
    plan_file = None
    plan_count = 1
    if (rng.random() < 0.3 or what in ("no_plan_file", "plan_number")) and what != "bad_plan":
        plan_file = rng.choice(["piante/pianta.dat", "pianta.dat", "piante/PIANTE.DAT"])
        plans = [outline, [(1, 1), (a - 1, 1), (a - 1, b - 1), (1, b - 1)]]
        if rng.random() < 0.3:
            plans.append([(0, 0), (a, 0), (a / 2, b)])
        plan_count = len(plans)
        records = []
        for pts in plans:
            records += gen_zento._plan_records(rng, pts, 2)
        if rng.random() < 0.5:
            records.append([integer(0)])
        data, _style = render(rng, records)
        if what != "no_plan_file":
            cs.files[folder + plan_file] = data

    e_modulus = rng.choice([285000, 300000]) if not si else rng.choice([30000, 31000])
    frames = []                                   # dicts: name, direction, position, program, data, nodes
    frame_files = {}                              # name -> (records, floors or None)
    counts = {"x": rng.randint(2, 4), "y": rng.randint(2, 5)}
    if rng.random() < 0.05:
        counts[rng.choice("xy")] = rng.randint(6, 12)
    korvel_share = 0 if rng.random() < 0.6 else rng.choice([0.2, 0.5, 1.0])
    other_modulus = rng.random() < 0.05
    variable_frame = rng.random() < 0.05
    name_style = rng.random()
    for d in "xy":
        length, across = (a, b) if d == "x" else (b, a)
        n = counts[d]
        positions = sorted({round(across * i / (n - 1), 2) for i in range(n)})
        kinds = {}
        for i, pos in enumerate(positions):
            program = "korvel" if rng.random() < korvel_share else "mistro"
            key = (program, i in (0, len(positions) - 1))          # edge frames and inner frames
            if key not in kinds or rng.random() < 0.2:
                spans = _spans(rng, length)
                stem = "%s_%s%d" % ("k" if program == "korvel" else "m", d, len(frame_files) + 1)
                data = "telai/%s.dat" % stem if rng.random() < 0.8 else "%s.DAT" % stem.upper()
                title = "TELAIO %s, %d CAMPATE" % (d.upper(), len(spans))
                if program == "mistro":
                    modulus = e_modulus * (1.1 if other_modulus and not frame_files else 1)
                    variable = rng.randrange(storeys) if variable_frame and not frame_files else None
                    recs = _mistro_frame(rng, title, spans, heights, si, modulus, variable,
                                         closing=rng.random() < 0.2)
                    floors = None
                else:
                    gable = rng.random() < 0.15
                    recs, floors = _korvel_frame(rng, title, spans, heights, si, e_modulus, gable=gable)
                    floors = (floors, gable)
                frame_files[data] = (recs, floors, spans, program)
                kinds[key] = data
            data = kinds[key]
            name = ("%s%d" % (d.upper(), i + 1) if name_style < 0.7 else
                    "Fila %s%d" % (d, i + 1) if name_style < 0.9 else "Telaio %s-%d" % (d.upper(), i + 1))
            entry = {"name": name, "direction": d, "position": pos, "program": frame_files[data][3],
                     "data": data, "nodes": None}
            floors = frame_files[data][1]
            if floors and (floors[1] or rng.random() < 0.2):
                nodes_by_floor, _gable = floors
                entry["nodes"] = [row[len(row) // 2] for row in nodes_by_floor]
            frames.append(entry)
    if rng.random() < 0.2:
        rng.shuffle(frames)                       # x and y frames in any order in the file

    # The faults that change the files.
    if what == "storey_count":
        recs, floors, spans, program = frame_files[frames[0]["data"]]
        h = heights + [3.0] if rng.random() < 0.5 or storeys == 1 else heights[:-1]
        new = (_mistro_frame(rng, "TELAIO", spans, h, si, e_modulus) if program == "mistro" else
               _korvel_frame(rng, "TELAIO", spans, h, si, e_modulus)[0])
        frame_files[frames[0]["data"]] = (new, floors, spans, program)
    if what in ("load_cases", "cut_frame", "frame_fault", "off_level"):
        entry = rng.choice(frames)
        recs, floors, spans, program = frame_files[entry["data"]]
        if what == "load_cases":
            if program == "mistro":
                recs = _mistro_frame(rng, "TELAIO CON CARICHI", spans, heights, si, e_modulus, extra_case=True)
            else:
                recs = recs + [[integer(1), integer(0)], [integer(5), num(rng, 10, 1), integer(0), integer(0)]]
        elif what == "cut_frame":
            total = sum(len(x) for x in recs)
            keep, out = rng.randint(1, total - 1), []
            for rec in recs:
                out.append(rec[:max(0, keep)])
                keep -= len(rec)
            recs = [x for x in out if x]
        elif what == "frame_fault":
            if program == "mistro":
                recs = [list(x) for x in recs]
                recs[-1][0] = integer(rng.choice([9, 60]))       # a section type beyond the table
            else:
                recs = [list(x) for x in recs]
                recs[-1][2] = integer(rng.choice([0, 9]))
        elif what == "off_level":
            recs, floors = _korvel_frame(rng, "TELAIO", spans, heights, si, e_modulus, off_level=True)
            program = "korvel"
            for f in frames:
                if f["data"] == entry["data"]:
                    f["program"], f["nodes"] = "korvel", None
            floors = (floors, False)
        frame_files[entry["data"]] = (recs, floors, spans, program)
    if what == "one_frame":
        d = rng.choice("xy")
        keep = [f for f in frames if f["direction"] == d][:1]
        frames = [f for f in frames if f["direction"] != d] + (keep if rng.random() < 0.6 else [])
    if what == "same_name":
        if rng.random() < 0.5:
            frames[-1]["name"] = frames[0]["name"].swapcase()
        else:                                     # the same once written in a file name
            frames[0]["name"], frames[-1]["name"] = "Telaio A", "telaio.a"
    if what == "too_many":
        d = rng.choice("xy")
        model = next(f for f in frames if f["direction"] == d)
        for i in range(21):
            extra = dict(model)
            extra["name"] = "%s%d" % (d.upper(), 100 + i)
            extra["position"] = round(model["position"] + 0.5 * (i + 1), 2)
            frames.append(extra)
    if what == "floor_nodes_mistro":
        f = next((f for f in frames if f["program"] == "mistro"), frames[0])
        f["nodes"] = list(range(1, storeys + 1))
        f["program"] = "mistro"
    if what == "floor_nodes_missing":
        f = next((f for f in frames if f["program"] == "korvel"), None)
        if f is None:
            f = frames[0]
            recs, floors = _korvel_frame(rng, "TELAIO", _spans(rng, a), heights, si, e_modulus)
            f["program"], f["data"] = "korvel", "telai/kx.dat"
            frame_files[f["data"]] = (recs, (floors, False), [], "korvel")
        f["nodes"] = rng.choice([[999] * storeys, list(range(1, storeys)), [1] * storeys])

    for data, (recs, _floors, _spans_, _program) in frame_files.items():
        if what == "no_frame_file" and data == frames[-1]["data"]:
            continue
        content, _style = render(rng, recs)
        cs.files[folder + data] = content

    # The building file.
    lines = []
    eol = "\r\n" if rng.random() < 0.15 else "\n"
    if rng.random() < 0.5:
        lines.append("# Edificio generato: %d piani, %d telai" % (storeys, len(frames)))
    title = rng.choice(TITLES)
    if "%d" in title:
        title = title % storeys
    top = [("titolo", _quote(title)), ("unita", _quote("SI" if si else "tecniche"))]
    eccentricity = rng.choice([None, None, 0.05, 0.05, 0.05, 0.1, 0])
    # A valid building names a code now and then: the seismic action of NTC 2018 or
    # Eurocode 8 in place of DURAZ's coefficients (at least 5 % eccentricity then).
    code = rng.choice(["NTC2018", "EC8"]) if not invalid and rng.random() < 0.3 else None
    if code and eccentricity is not None and eccentricity < 0.05:
        eccentricity = 0.05
    if eccentricity is not None:
        top.append(("eccentricita_accidentale", _toml_number(rng, eccentricity, 3)))
    if rng.random() < 0.1:
        top.append(("dulik", rng.choice(["false", "true"])))
    factors = [rng.choice([0.04, 0.07, 0.07, 0.1]), 1, 1, rng.choice([1, 1.2]), rng.choice([1, 1, 1.2, 1.4])]
    sisma = "[" + ", ".join(_toml_number(rng, v, 2) for v in factors) + "]"
    if what == "missing_key":
        gone = rng.choice(["titolo", "unita", "sisma", "altezza", "pianta", "carico", "nome", "direzione",
                           "posizione", "programma", "dati"])
        faults[-1] = "missing key " + gone
    else:
        gone = None
    for key, value in top:
        if key != gone:
            lines.append("%s = %s" % (key, value))
    if what == "unknown_key":
        lines.append(rng.choice(["altezze = 3.0", "eccentricita = 0.05", "Titolo = \"X\"", "piani = 3"]))
    lines.append("")
    if gone != "sisma" and code:
        lines += _seismic_action(rng, code)
    elif gone != "sisma":
        lines.append("[sisma]")
        if what == "wrong_type" and rng.random() < 0.3:
            sisma = "[0.07, 1, 1, 1.2]"
        lines.append("coefficienti = %s" % sisma)
    weights = rng.random() < 0.2
    bad_storey = rng.randrange(storeys)
    for j, h in enumerate(heights):
        lines.append("")
        lines.append("[[piano]]")
        height = _toml_number(rng, h, 2)
        if what == "wrong_type" and j == bad_storey:
            height = rng.choice(['"%s"' % height, "[%s]" % height, "true"])
        if what == "range" and j == bad_storey:
            height = rng.choice(["0", "-3.2", "1e39"])
        if gone != "altezza" or j != bad_storey:
            lines.append("altezza = %s" % height)
        if gone != "pianta" or j != bad_storey:
            if plan_file:
                lines.append("pianta = %s" % _quote(plan_file))
                if j == storeys - 1 and plan_count > 1 and rng.random() < 0.7:
                    lines.append("pianta_numero = %d" % rng.randint(2, plan_count))
                if what == "plan_number" and j == bad_storey:
                    lines.append("pianta_numero = %s" % rng.choice(["9", "0", "1.5"]))
            elif what == "bad_plan" and j == bad_storey:
                lines.append("pianta = %s" % rng.choice(["[[0, 0], [5, 0]]", "[[0, 0, 1], [5, 0], [5, 5]]",
                                                         "\"manca.dat\"", "[0, 5, 5]"]))
            else:
                lines.append("pianta = %s" % _toml_outline(rng, outline))
                if what == "plan_number" and j == bad_storey:
                    lines.append("pianta_numero = 1")
        area = abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(outline, outline[1:] + outline[:1]))) / 2
        load = round(rng.uniform(0.6, 1.2) * k * (0.85 if j == storeys - 1 else 1), 2)
        if what == "range" and j == bad_storey and rng.random() < 0.5:
            load = -load
        if gone == "carico" and j == bad_storey:
            pass
        elif weights and j == storeys - 1:
            lines.append("peso = %s" % _toml_number(rng, round(load * area), 0))
        else:
            lines.append("carico = %s%s" % (_toml_number(rng, load, 2),
                                            "  # t/m2" if rng.random() < 0.2 and not si else ""))
        if what == "weight_and_load" and j == bad_storey:
            lines.append("peso = %s" % _toml_number(rng, round(load * area), 0))
    for i, f in enumerate(frames):
        lines.append("")
        lines.append("[[telaio]]")
        fields = [("nome", _quote(f["name"])), ("direzione", _quote(f["direction"])),
                  ("posizione", _toml_number(rng, f["position"], 2)), ("programma", _quote(f["program"])),
                  ("dati", _quote(f["data"]))]
        if f["nodes"]:
            fields.append(("nodi_di_piano", "[" + ", ".join(str(n) for n in f["nodes"]) + "]"))
        for key, value in fields:
            if what == "bad_choice" and i == 0 and key in ("direzione", "programma"):
                value = {"direzione": rng.choice(['"z"', '"X"']),
                         "programma": rng.choice(['"dulik"', '"MISTRO"'])}[key]
            if what == "wrong_type" and i == 0 and key == "posizione":
                value = rng.choice(['"0"', "[0]"])
            if key == gone and i == len(frames) - 1:
                continue
            lines.append("%s = %s" % (key, value))
    text = eol.join(lines) + eol
    if what == "syntax":
        breaks = [("= ", "= = "), ("]]", "]"), ('"', ""), ("[[piano]]", "[[piano]"), (" = ", " "),
                  ("3.", "3..")]
        old, new = rng.choice(breaks)
        at = text.find(old, rng.randrange(max(1, len(text) // 2)))
        if at < 0:
            at = text.find(old)
        if at >= 0:
            text = text[:at] + new + text[at + len(old):]
        else:
            text += "piano = [" + eol
    data = text.encode("utf-8")
    if rng.random() < 0.03:
        data = b"\xef\xbb\xbf" + data
    cs.files[building] = data
    if intent == "harsh":
        path = rng.choice(sorted(cs.files))
        cs.files[path], change = harsh_bytes(rng, cs.files[path])
        faults.append("harsh: %s in %s" % (change, path))
    cs.valid = intent == "valid"
    dulik = all(f["program"] == "mistro" for f in frames) and storeys <= 7 and not other_modulus \
        and not variable_frame
    cs.note = "%d storeys, %d x and %d y frames (%s), plans %s%s, %s units%s" % (
        storeys, sum(f["direction"] == "x" for f in frames), sum(f["direction"] == "y" for f in frames),
        "all MISTRO" if all(f["program"] == "mistro" for f in frames) else "some KORVEL",
        "from " + plan_file if plan_file else "inline", ", eccentricity %g" % eccentricity if eccentricity else "",
        "SI" if si else "technical", ", DULIK may run" if dulik else "")
    if faults:
        cs.note += "; " + ("invalid: " if invalid else "") + ", ".join(faults)
    return cs
