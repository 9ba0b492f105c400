"""KORVEL data sets: a plane frame of any layout and its load conditions.

Valid frames are multi-storey grid frames (fixed, pinned or spring-held bases,
inextensible beams on some or all floors, bracing diagonals, nodes numbered by
floors, by column lines or at random), gable frames with inclined rafters, arches,
continuous beams on roller supports and cantilever towers, with one to four load
conditions of storey forces (one per floor, from the bottom, as the storey
stiffness wants), beam loads, wind on the columns, loose nodal loads or nothing.
Some frames are very soft or very heavily loaded, so that results outgrow their
fields. Invalid frames exceed a limit, have a bad constraint code, a node or
section number out of range, a member of zero length, a load on a node or member
that does not exist, too many unknowns, or no supports.
"""

import math

from datafile import DataSet, Num, Text, integer, num

SWITCHES = ["/SI", "/C", "/D", "/R"]
DATA_NAMES = ["telaio.dat", "TELAIO.DAT", "korvel.txt", "dati/telaio.dat", "capannone.frm"]
TITLES = ["TELAIO PIANO DI PROVA", "PORTALE", "TELAIO A %d PIANI", "CAPANNONE A DUE FALDE",
          "TELAIO CON CONTROVENTI", "TRAVE CONTINUA SU APPOGGI", "TORRE A SBALZO",
          "ARCO A SPEZZATA", "TELAIO, FILA A", "Telaio con traversi inestensibili",
          "TELAIO \x82 VINCOLI ELASTICI"]


class Frame:
    def __init__(self):
        self.nodes = []        # [x, y, code, springs]
        self.members = []      # [start, end, section]
        self.beams = []        # lists of node numbers
        self.sections = []     # (b, h)
        self.rows = []         # node numbers of each floor from the bottom, for storey forces
        self.beam_members = [] # horizontal members, for beam loads
        self.column_members = []

    def node(self, x, y, code="000", springs=()):
        self.nodes.append([x, y, code, list(springs)])
        return len(self.nodes)


def _base_code(rng, si):
    r = rng.random()
    k = 10 if si else 1
    if r < 0.7:
        return "111", []
    if r < 0.8:
        return "110", []
    if r < 0.87:
        return rng.choice(["11C", "11c"]), [round(rng.uniform(5000, 60000) * k)]
    if r < 0.93:
        return "1C1", [round(rng.uniform(8000, 80000) * k)]
    return "CCC", [round(rng.uniform(20000, 90000) * k), round(rng.uniform(20000, 90000) * k),
                   round(rng.uniform(5000, 50000) * k)]


def _grid(rng, si, big=False):
    f = Frame()
    bays = rng.randint(1, 5) if not big else rng.randint(6, 9)
    storeys = rng.randint(1, 5) if not big else rng.randint(6, 10)
    xs = [0.0]
    for _ in range(bays):
        xs.append(round(xs[-1] + rng.choice([4, 4.5, 5, 5, 6, 3.5, 7.2]), 2))
    ys = [0.0]
    for r in range(storeys):
        ys.append(round(ys[-1] + (rng.choice([3.5, 4, 4.5]) if r == 0 else rng.choice([3, 3, 3.2, 3.5])), 2))
    hill = rng.random() < 0.1
    order = rng.random()
    positions = [(r, c) for r in range(storeys + 1) for c in range(bays + 1)]
    if order < 0.2:
        positions = [(r, c) for c in range(bays + 1) for r in range(storeys + 1)]
    elif order < 0.28:
        rng.shuffle(positions)
    number = {}
    same_base = rng.random() < 0.7
    base = _base_code(rng, si)
    for r, c in positions:
        y = ys[r] - (c * 0.5 if hill and r == 0 else 0)
        if r == 0:
            code, springs = base if same_base else _base_code(rng, si)
        else:
            code, springs = rng.choice(["000"] * 12 + ["000 "]), []
        number[(r, c)] = f.node(xs[c], y, code, springs)
    f.rows = [[number[(r, c)] for c in range(bays + 1)] for r in range(1, storeys + 1)]
    col_types = [(rng.choice([0.3, 0.4, 0.5]), rng.choice([0.3, 0.4, 0.5, 0.6])) for _ in range(rng.randint(1, 2))]
    beam_types = [(rng.choice([0.3, 0.3, 0.4]), rng.choice([0.5, 0.6, 0.7])) for _ in range(rng.randint(1, 2))]
    f.sections = col_types + beam_types
    brace = rng.random() < 0.15
    if brace:
        f.sections.append((0.2, 0.2))
    members = []
    for r in range(1, storeys + 1):
        for c in range(bays + 1):
            members.append(("col", number[(r - 1, c)], number[(r, c)], rng.randint(1, len(col_types))))
        for c in range(bays):
            a, b = number[(r, c)], number[(r, c + 1)]
            if rng.random() < 0.1:
                a, b = b, a                                # drawn from right to left
            members.append(("beam", a, b, len(col_types) + rng.randint(1, len(beam_types))))
        if brace and rng.random() < 0.5:
            c = rng.randrange(bays)
            members.append(("brace", number[(r - 1, c)], number[(r, c + 1)], len(f.sections)))
    if rng.random() < 0.5:
        members.sort(key=lambda m: {"col": 0, "beam": 1, "brace": 2}[m[0]])
    elif rng.random() < 0.2:
        rng.shuffle(members)
    for kind, a, b, s in members:
        f.members.append([a, b, s])
        if kind == "beam":
            f.beam_members.append(len(f.members))
        elif kind == "col":
            f.column_members.append(len(f.members))
    if rng.random() < 0.4:
        floors = [r for r in range(storeys) if rng.random() < 0.8][:12]
        for r in floors:
            row = list(f.rows[r])
            if rng.random() < 0.3:
                rng.shuffle(row)
            f.beams.append(row)
    return f, "grid frame %d bays %d storeys%s%s" % (bays, storeys, ", braced" if brace else "",
                                                      ", %d inextensible beams" % len(f.beams) if f.beams else "")


def _gable(rng, si):
    f = Frame()
    bays = rng.randint(1, 3)
    span = rng.choice([8, 10, 12, 15, 20])
    h = rng.choice([4, 5, 6, 7])
    rise = round(span * rng.uniform(0.08, 0.25), 2)
    code, springs = _base_code(rng, si)
    bases = [f.node(i * span, 0, code, springs) for i in range(bays + 1)]
    eaves = [f.node(i * span, h) for i in range(bays + 1)]
    ridges = [f.node(i * span + span / 2, round(h + rise, 2)) for i in range(bays)]
    f.sections = [(0.3, 0.5), (0.3, rng.choice([0.6, 0.7, 0.8]))]
    for a, b in zip(bases, eaves):
        f.members.append([a, b, 1])
        f.column_members.append(len(f.members))
    for i in range(bays):
        f.members.append([eaves[i], ridges[i], 2])
        f.beam_members.append(len(f.members))
        f.members.append([ridges[i], eaves[i + 1], 2])
        f.beam_members.append(len(f.members))
    f.rows = [[eaves[0]]]
    if rng.random() < 0.3:
        f.beams.append(list(eaves))
    return f, "gable frame of %d bays, span %g" % (bays, span)


def _continuous_beam(rng, si):
    f = Frame()
    spans = rng.randint(1, 6)
    x = 0.0
    nodes = [f.node(0, 0, rng.choice(["110", "111", "11C"]), [])]
    if f.nodes[0][2] == "11C":
        f.nodes[0][3] = [round(rng.uniform(2000, 20000) * (10 if si else 1))]
    for i in range(spans):
        x = round(x + rng.choice([4, 5, 6, 7.5]), 2)
        code = rng.choice(["010", "010", "010", "011", "0C0"]) if i + 1 < spans else rng.choice(["010", "011"])
        springs = [round(rng.uniform(5000, 50000) * (10 if si else 1))] if "C" in code else []
        nodes.append(f.node(x, 0, code, springs))
    f.sections = [(0.3, rng.choice([0.5, 0.6])), (0.4, 0.8)]
    for a, b in zip(nodes, nodes[1:]):
        f.members.append([a, b, rng.randint(1, 2)])
        f.beam_members.append(len(f.members))
    f.rows = [[nodes[-1]]]
    return f, "continuous beam of %d spans" % spans


def _tower(rng, si):
    f = Frame()
    n = rng.randint(1, 6)
    nodes = [f.node(0, 0, "111")]
    for i in range(n):
        nodes.append(f.node(0, round(3.2 * (i + 1), 2)))
    f.sections = [(0.5, 0.5)]
    for a, b in zip(nodes, nodes[1:]):
        f.members.append([a, b, 1])
        f.column_members.append(len(f.members))
    f.rows = [[k] for k in nodes[1:]]
    return f, "cantilever tower of %d storeys" % n


def _arch(rng, si):
    f = Frame()
    n = rng.randint(3, 10)
    span = rng.choice([10, 15, 20, 30])
    rise = span * rng.uniform(0.15, 0.5)
    code = rng.choice(["111", "110"])
    nodes = []
    for i in range(n + 1):
        t = i / n
        y = round(4 * rise * t * (1 - t), 3)
        nodes.append(f.node(round(span * t, 3), y, code if i in (0, n) else "000"))
    f.sections = [(0.4, 0.8)]
    for a, b in zip(nodes, nodes[1:]):
        f.members.append([a, b, 1])
        f.beam_members.append(len(f.members))
    f.rows = [[nodes[n // 2]]]
    return f, "arch of %d segments" % n


def _conditions(rng, f, si, flags):
    k = 10 if si else 1
    scale = rng.choice([1] * 12 + [1000, 0.001])
    out = []
    for _ in range(rng.choice([1, 1, 2, 2, 3, 4])):
        choices = ["storey", "storey", "gravity", "gravity", "wind", "mixed", "nodal", "empty"]
        if "/R" in flags:
            choices = ["storey", "storey", "gravity", "mixed", "wind"] + (["nodal"] if rng.random() < 0.1 else [])
        kind = rng.choice(choices)
        nodal, member = [], []
        if kind in ("storey", "mixed"):
            for r, row in enumerate(f.rows):
                node = row[0] if rng.random() < 0.7 else rng.choice(row)
                nodal.append([node, round((r + 1) * rng.uniform(4, 12) * k * scale, 2), 0, 0])
        if kind in ("gravity", "mixed"):
            for m in f.beam_members:
                if rng.random() < 0.9:
                    member.append([m, 0, -round(rng.uniform(1, 6) * k * scale, 2)])
        if kind == "wind":
            for m in f.column_members[: max(1, len(f.column_members) // 2)]:
                member.append([m, round(rng.uniform(0.2, 1.5) * k * scale, 2), 0])
            if not member and f.beam_members:
                member.append([f.beam_members[0], 0, -1 * k])
        if kind == "nodal":
            free = [i + 1 for i, n in enumerate(f.nodes) if n[2] != "111"] or [1]
            for _ in range(rng.randint(1, 5)):
                nodal.append([rng.choice(free), round(rng.uniform(-10, 10) * k * scale, 2),
                              round(rng.uniform(-20, 5) * k * scale, 2), round(rng.uniform(-5, 5) * k * scale, 2)])
        if kind == "empty" and rng.random() < 0.5:
            pass
        out.append((nodal, member))
    return out, scale


def _records(rng, f, title, conditions, n_types=None, counts=None, e_read=300000, codes=None):
    records = []
    nn, na, nt = len(f.nodes), len(f.members), len(f.beams)
    ns = len(f.sections) if n_types is None else n_types
    head = [Num(str(v)) if isinstance(v, str) else integer(v) for v in (counts or (nn, na, nt, ns))]
    if rng.random() < 0.6:
        records.append([title])
        records.append(head)
    else:
        records.append([title] + head)
    for i, (x, y, code, springs) in enumerate(f.nodes):
        if codes and i + 1 in codes:
            code = codes[i + 1]
        rec = [num(rng, x, 3), num(rng, y, 3), Text(code)]
        spring_tokens = [num(rng, s, 0) for s in springs]
        if spring_tokens and rng.random() < 0.3:
            records.append(rec)
            records.append(spring_tokens)
        else:
            records.append(rec + spring_tokens)
    for beam in f.beams:
        records.append([integer(n) if isinstance(n, int) else Num(str(n)) for n in beam] + [integer(0)])
    records.append([num(rng, e_read, 1)])
    if rng.random() < 0.5:
        records.append([num(rng, v, 2) for s in f.sections for v in s])
    else:
        records += [[num(rng, b, 2), num(rng, h, 2)] for b, h in f.sections]
    for a, b, s in f.members:
        records.append([Num(str(a)), Num(str(b)), Num(str(s))])
    for nodal, member in conditions:
        records.append([integer(len(nodal)), integer(len(member))])
        for node, fx, fy, m in nodal:
            records.append([Num(str(node)), num(rng, fx, 2), num(rng, fy, 2), num(rng, m, 2)])
        for m, px, py in member:
            records.append([Num(str(m)), num(rng, px, 2), num(rng, py, 2)])
    return records


def generate(rng, flags, invalid):
    si = "/SI" in flags
    r = rng.random()
    if r < 0.55:
        f, note = _grid(rng, si)
    elif r < 0.62:
        f, note = _grid(rng, si, big=True)
    elif r < 0.75:
        f, note = _gable(rng, si)
    elif r < 0.86:
        f, note = _continuous_beam(rng, si)
    elif r < 0.93:
        f, note = _tower(rng, si)
    else:
        f, note = _arch(rng, si)
    t = rng.choice(TITLES)
    if "%d" in t:
        t = t % len(f.rows)
    title = Text(t, "," in t or rng.random() < 0.6)
    conditions, scale = _conditions(rng, f, si, flags)
    r = rng.random()
    e_read = ((30000 if si else 300000) if r < 0.9 else (rng.choice([3, 30, 300]) if r < 0.96 else
              rng.choice([2.1e6, 3e7])))
    note += ", %d load conditions" % len(conditions)
    if scale != 1:
        note += ", loads x%g" % scale
    kw = {}
    if invalid:
        what = rng.choice(["nodes", "members", "beams", "types", "code", "code", "beam_node",
                           "member_node", "zero_length", "section", "load_node", "load_member",
                           "labile", "zero_area", "unknowns", "beam_list", "huge_count"])
        note += "; invalid: " + what.replace("_", " ")
        nn, na, nt, ns = len(f.nodes), len(f.members), len(f.beams), len(f.sections)
        if what == "nodes":
            kw["counts"] = (rng.choice([301, 400]), na if rng.random() < 0.5 else 501, nt, ns)
        elif what == "members":
            kw["counts"] = (nn, rng.choice([501, 600]), nt, ns)
        elif what == "beams":
            kw["counts"] = (nn, na, rng.choice([13, 20]), ns)
        elif what == "types":
            kw["counts"] = (nn, na, nt, rng.choice([51, 99]))
        elif what == "code":
            kw["codes"] = {rng.randint(1, nn): rng.choice(["1X1", "01", "2", "11", "abc", "1 1", "-11"])}
        elif what == "beam_node":
            f.beams.append([1, nn + rng.randint(1, 5)] if rng.random() < 0.7 else [-1])
        elif what == "member_node":
            m = rng.randrange(na)
            f.members[m][rng.randint(0, 1)] = rng.choice([0, nn + 1, -2, "%d.6" % nn])
        elif what == "zero_length":
            x, y = f.nodes[-1][0], f.nodes[-1][1]
            twin = f.node(x, y)
            f.members.append([len(f.nodes) - 1, twin, 1])
        elif what == "section":
            f.members[rng.randrange(na)][2] = rng.choice([0, ns + 1, "0.4", "%d.6" % ns])
        elif what == "load_node":
            conditions[-1][0].append([nn + rng.randint(1, 9), 1, 0, 0])
        elif what == "load_member":
            conditions[-1][1].append([na + rng.randint(1, 9), 0, -1])
        elif what == "labile":
            for n in f.nodes:
                n[2], n[3] = ("000", []) if rng.random() < 0.8 else ("010", [])
        elif what == "zero_area":
            f.sections[0] = rng.choice([(0, 0.5), (0.3, 0)])
        elif what == "unknowns":
            f = Frame()
            rows, cols = rng.randint(16, 20), 13
            grid = {}
            for r_ in range(rows + 1):
                for c in range(cols):
                    grid[(r_, c)] = f.node(c * 4.0, r_ * 3.0, "111" if r_ == 0 else "000")
            f.sections = [(0.3, 0.5)]
            for r_ in range(1, rows + 1):
                for c in range(cols):
                    f.members.append([grid[(r_ - 1, c)], grid[(r_, c)], 1])
                for c in range(cols - 1):
                    f.members.append([grid[(r_, c)], grid[(r_, c + 1)], 1])
            conditions = [([[grid[(rows, 0)], 10, 0, 0]], [])]
        elif what == "beam_list":
            f.beams = [[rng.randint(1, nn) for _ in range(27)] for _ in range(12)]
        elif what == "huge_count":
            conditions = conditions[:1]
            records = _records(rng, f, title, conditions, e_read=e_read, **kw)
            records.append([Num(rng.choice(["1E30", "-1E30", "2.5", "1E9"])), integer(0)])
            records.append([integer(1), Num("5"), Num("0"), Num("0")])
            return DataSet(records, False, note, load_cases=len(conditions) + 1)
    records = _records(rng, f, title, conditions, e_read=e_read, **kw)
    return DataSet(records, not invalid, note, load_cases=len(conditions))
