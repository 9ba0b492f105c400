"""The runs of a comparison: which data file, switches, answers, settings and
outputs each run gets. Everything here is decided by a seeded random generator, so
that the same seed gives the same runs on both builds and on every later comparison."""

import itertools
import os
import random
import re

import datafile
import gen_combinations
import gen_dulik
import gen_duraz
import gen_korvel
import gen_mistro
import gen_quarne
import gen_telai
import gen_zento

PROGRAMS = ["zento", "duraz", "mistro", "korvel", "quarne", "dulik"]
CHAIN = "telai"
GENERATORS = {"zento": gen_zento, "duraz": gen_duraz, "mistro": gen_mistro,
              "korvel": gen_korvel, "quarne": gen_quarne, "dulik": gen_dulik}
DRAWING_PROGRAMS = ("zento", "korvel")              # --png
COMBINING_PROGRAMS = ("mistro", "korvel", "dulik")  # --combinations
PRINTER_FILE = "stampante.prn"
PNG_NAME = "disegno.png"
REPORT_NAMES = ["risult.txt", "relazione.txt", "rel", "out/tabulato.lst", "Risultati.Txt"]
# The date a PDF report prints in its header, fixed so that both builds print the same.
SOURCE_DATE_EPOCH = "1735689600"

# The outputs asked for by a long option, and how often a run of the spread asks
# for each: every option on hundreds of runs of the default count, few runs with
# all of them, so that the runs stay about as quick as the report alone.
EXPORTS = ["json", "csv", "csv-it", "trace", "plot", "pdf", "combinations"]
SPREAD = {"json": 0.30, "csv": 0.18, "csv-it": 0.12, "trace": 0.25, "plot": 0.22, "pdf": 0.18,
          "combinations": 0.45}
PLOT_FORMATS = [("svg", 0.40), ("pdf", 0.35), ("png", 0.25)]
# The runs every example gets besides its switch mixes: one per option (each
# format of --plot apart) and one with all of them.
EXAMPLE_EXPORTS = ["json", "csv", "csv-it", "trace", "plot:svg", "plot:png", "plot:pdf", "pdf",
                   "combinations", "all"]


class Run:
    """One run, made the same way on both builds."""

    def __init__(self, program, ident, origin, data, data_name):
        self.program = program
        self.ident = ident            # "korvel-g0123", "mistro-x-portale-3"
        self.origin = origin          # "generated (seed 1, no. 123)" or the example's path
        self.data = data              # the data file's bytes (the building file for the chain)
        self.data_name = data_name    # its path inside the run folder
        self.inputs = {}              # further files of the run folder: path -> bytes
        self.args = []                # after the program name
        self.stdin = None             # bytes for a pipe, or None for /dev/null
        self.env = {}                 # settings beyond LC_ALL and PATH
        self.folders = []             # folders made in the run folder before the run
        self.outputs = []             # (kind, pattern of the paths it writes), first match wins
        self.exports = []             # the output options asked for, for the summary
        self.switches = ""            # the switch mix, for the summary
        self.unit = ""                # the output-unit answer as given
        self.answers = ""             # how the two questions were answered
        self.generated = False
        self.intent = "valid"         # valid, invalid or harsh (generated data only)
        self.meant_to_fail = False    # an output option or a command line meant to fail
        self.note = ""

    def kind_of(self, path):
        """The kind of difference a file of the run folder counts under."""
        for kind, pattern in self.outputs:
            if re.fullmatch(pattern, path):
                return kind
        if path == self.data_name or path in self.inputs:
            return "data file"                        # an input the run was not to change
        return "chain file" if self.program == CHAIN else "report"

    def describe(self):
        if self.program == CHAIN:
            parts = [self.answers]
        else:
            parts = ["switches %s" % (self.switches or "none"), "unit %r" % self.unit, self.answers]
        if self.exports:
            parts.append("outputs: " + ", ".join(self.exports))
        for name in ("TELAI_SCREEN_MODES", "TELAI_REPORT", "TELAI_CONSOLE"):
            if name in self.env:
                parts.append("%s=%r" % (name, self.env[name]))
        return ", ".join(parts)


def _exact(path):
    return re.escape(path)


def _series(path):
    """A file name and the numbered names a program writes for several pages
    (tavole.svg: tavole.svg, tavole-1.svg, tavole-2.svg, ...)."""
    stem, ext = os.path.splitext(path)
    return re.escape(stem) + r"(-[0-9]+)?" + re.escape(ext)


def _inside(folder):
    return re.escape(folder) + "/.*"


def switch_mixes(program):
    """Every subset of the program's switches, the empty one first."""
    names = GENERATORS[program].SWITCHES
    return [set(c) for n in range(len(names) + 1) for c in itertools.combinations(names, n)]


def _switch_args(rng, program, mix):
    """The switches as typed: any letter case, any order, apart or run together,
    sometimes with a switch the program does not know."""
    words = [w if rng.random() < 0.7 else w.lower() if rng.random() < 0.7 else w[0] + w[1:].swapcase()
             for w in sorted(mix)]
    rng.shuffle(words)
    if rng.random() < 0.1 or (program == "zento" and rng.random() < 0.3):
        words.insert(rng.randint(0, len(words)), rng.choice(["/X", "/Q", "/SI" if program == "zento" else "/Z"]))
    if program == "mistro" and rng.random() < 0.15:
        words.append("/I")                                   # advertised, but selects nothing
    if len(words) > 1 and rng.random() < 0.35:
        return ["".join(words)]
    return words


def _unit_answer(rng, run):
    r = rng.random()
    if r < 0.33:
        name = rng.choice(REPORT_NAMES)
        if "/" in name:
            run.folders.append(name.rsplit("/", 1)[0])
        return name
    if r < 0.45:
        return "CON"
    if r < 0.53:
        return "con"
    if r < 0.68:
        return "PRN"
    if r < 0.73:
        return "prn"
    if r < 0.90:
        return ""
    return rng.choice(["  risult.txt  ", '"rel,1.txt"', "manca/risult.txt", ".", run.data_name,
                       run.data_name.upper(), "Con", " PRN"])


def _answer(rng, run, name, unit, where):
    """Fill in how the two questions are answered: name is the data file as given."""
    typed = name
    if "," in typed or rng.random() < 0.05:
        typed = '"%s"' % typed
    elif rng.random() < 0.05:
        typed = "  " + typed
    eol = b"\r\n" if rng.random() < 0.15 else b"\n"
    lines = []
    if where != "options" and rng.random() < 0.05:
        lines.append(rng.choice([b"dati,txt", b"a, b", b'"x" y']))       # Redo from start
    if where in ("stdin", "output_option"):
        lines.append(typed.encode("latin-1"))
    if where in ("stdin", "data_option"):
        lines.append(unit.encode("latin-1"))
    text = b"".join(line + eol for line in lines)
    r = rng.random()
    if r < 0.4:
        pass                                                 # key waits meet the end of input
    elif r < 0.8:
        text += eol * rng.randint(1, 8)
    else:
        text += b"xq" * rng.randint(1, 4)
    if where == "options":
        run.stdin = None if rng.random() < 0.7 else text
        run.answers = "--data/--output, standard input %s" % ("/dev/null" if run.stdin is None else "a pipe")
    else:
        run.stdin = text
        run.answers = {"stdin": "both answers on standard input",
                       "data_option": "--data, unit on standard input",
                       "output_option": "--output, data file on standard input"}[where]
    if where in ("options", "data_option"):
        run.args += ["--data=" + name] if rng.random() < 0.2 else ["--data", name]
    if where in ("options", "output_option"):
        run.args += ["--output", unit]


def dress(rng, run, mix, switch_words=None, plain=False):
    """Switches, answers and settings for a run; switch_words, when given, are the
    switches exactly as written beside an example; plain: the data file is always
    found (the runs that must reach the outputs they ask for)."""
    program = run.program
    if switch_words is None:
        run.switches = "".join(sorted(mix))
        run.args = _switch_args(rng, program, mix)
    else:
        run.switches = " ".join(switch_words)
        run.args = list(switch_words)
    unit = _unit_answer(rng, run)
    run.unit = unit
    name = run.data_name if rng.random() >= 0.01 or plain else "manca.dat"      # File not found
    r = rng.random()
    where = "stdin" if r < 0.45 else "options" if r < 0.8 else "data_option" if r < 0.9 else "output_option"
    _answer(rng, run, name, unit, where)
    run.env = {"TELAI_PRINTER": PRINTER_FILE}
    run.outputs.append(("printer", _exact(PRINTER_FILE)))
    if program == "korvel":
        r = rng.random()
        modes = (None if r < 0.4 else "12" if r < 0.55 else "2" if r < 0.75 else "8" if r < 0.85 else
                 "" if r < 0.95 else rng.choice(["11", "3", "12,2", "2,8", "8,3"]))
        if modes is not None:
            run.env["TELAI_SCREEN_MODES"] = modes
    elif program == "zento" and rng.random() < 0.08:
        run.env["TELAI_SCREEN_MODES"] = rng.choice(["2", "12", "", "12,11"])
    if program in DRAWING_PROGRAMS and rng.random() < 0.3:
        run.args += ["--png", PNG_NAME]
        run.outputs.append(("png", _series(PNG_NAME)))
    if rng.random() < 0.04:
        run.args.append("--utf8")


def _option(rng, run, name, value):
    return [name + "=" + value] if rng.random() < 0.2 else [name, value]


def _folder_of(run, path):
    if "/" in path and not path.startswith("manca/"):
        run.folders.append(path.rsplit("/", 1)[0])


def _combinations_file(rng, run, cases, example_file=None, plain=False):
    """The --combinations value, with its file among the run's inputs: the
    example's own file beside its data, or one generated for `cases` load cases;
    then a note and whether the file is meant to be refused."""
    if example_file is not None:
        name, content = example_file
        note = "the example's combinations"
    else:
        beside = os.path.splitext(run.data_name)[0] + ".combinations"
        name = rng.choice([beside, beside, "combinazioni.txt", "dati/COMB.TXT"])
        invalid = not plain and rng.random() < 0.12
        records, note = gen_combinations.generate(rng, cases, invalid)
        content = datafile.render(rng, records)[0] if records else rng.choice([b"", b"\r\n", b"  \n\n"])
    if not plain and rng.random() < 0.04:
        return "manca.combinations", "combinations file missing", True
    _folder_of(run, name)
    run.inputs[name] = content
    return name, note, "invalid" in note


def add_exports(rng, run, asked=None, cases=None, example_combinations=None):
    """The output options of a run. asked: the options to give ("json", "plot:png",
    ... or "all"), each on its usual path; None: a random spread, with now and then
    a path that cannot be written, a format refused or two options that clash
    (run.meant_to_fail tells those runs apart)."""
    plain = asked is not None
    if asked is None:
        asked = {e for e in EXPORTS if rng.random() < SPREAD[e]}
    elif "all" in asked:
        asked = {"json", "csv", "csv-it", "trace", "plot:" + rng.choice(["svg", "pdf", "png"]), "pdf",
                 "combinations"}
    words = []
    notes = []
    faults = []
    for option in sorted(asked):
        kind, _, fmt = option.partition(":")
        r = 1.0 if plain else rng.random()
        if kind == "json":
            path = ("-" if r < 0.04 else "manca/risultati.json" if r < 0.07 else run.data_name if r < 0.09 else
                    "out/risultati.json" if r < 0.15 else "risultati.json")
            if path != "-":
                _folder_of(run, path)
                run.outputs.append(("json", _exact(path)))
            if 0.04 <= r < 0.09:
                faults.append("json")
            words += _option(rng, run, "--json", path)
            notes.append("json" if path == "risultati.json" else "json %s" % path)
        elif kind in ("csv", "csv-it"):
            base = "tabelle" if kind == "csv" else "tabelle_it"
            path = ("out/" + base if r < 0.05 else "manca/sub/" + base if r < 0.08 else base)
            if 0.05 <= r < 0.08:
                faults.append(kind)
            if kind == "csv-it" and "csv" in asked and not plain and r > 0.97:
                path = "tabelle"                          # both in one folder: a usage error
                faults.append(kind)
            _folder_of(run, path)
            if 0.08 <= r < 0.13:                          # a folder of an earlier run
                run.inputs[path + "/nodi.csv"] = b"vecchia tabella\r\n"
            run.outputs.append(("csv", _inside(path)))
            words += _option(rng, run, "--" + kind, path)
            notes.append("%s %s" % (kind, path))
        elif kind == "trace":
            path = "manca/traccia.txt" if r < 0.03 else "traccia.txt"
            if r < 0.03:
                faults.append(kind)
            run.outputs.append(("trace", _exact(path)))
            words += _option(rng, run, "--trace", path)
            notes.append("trace")
        elif kind == "plot":
            if not fmt:
                pick, fmt = rng.random(), PLOT_FORMATS[-1][0]
                for name, share in PLOT_FORMATS:
                    if pick < share:
                        fmt = name
                        break
                    pick -= share
            ext = "." + (fmt.upper() if not plain and rng.random() < 0.1 else fmt)
            stem = "tavole" if plain else rng.choice(["tavole", "tavole", "Disegni", "out/tavole"])
            if r < 0.03:
                ext = rng.choice([".jpg", ".eps", ""])    # refused before any question
            elif r < 0.05:
                stem = "manca/tavole"
            if r < 0.05:
                faults.append(kind)
            path = stem + ext
            _folder_of(run, path)
            run.outputs.append(("plot", _series(path)))
            words += _option(rng, run, "--plot", path)
            notes.append("plot " + path)
            if ext.lower() == ".pdf":
                run.env["SOURCE_DATE_EPOCH"] = SOURCE_DATE_EPOCH
        elif kind == "pdf":
            path = ("manca/relazione.pdf" if r < 0.03 else "Calcolo.PDF" if r < 0.15 else
                    "out/relazione.pdf" if r < 0.25 else "relazione.pdf")
            if r < 0.03:
                faults.append(kind)
            _folder_of(run, path)
            run.outputs.append(("pdf", _exact(path)))
            words += _option(rng, run, "--pdf", path)
            notes.append("pdf " + path)
            run.env["SOURCE_DATE_EPOCH"] = SOURCE_DATE_EPOCH
        elif kind == "combinations" and run.program in COMBINING_PROGRAMS:
            path, note, fault = _combinations_file(rng, run, cases, example_combinations, plain)
            if fault:
                faults.append(kind)
            words += _option(rng, run, "--combinations", path)
            notes.append("combinations %s (%s)" % (path, note))
    if not words:
        return
    pieces = []                                            # an option and its value stay together
    i = 0
    while i < len(words):
        if "=" in words[i] or i + 1 == len(words):
            pieces.append(words[i:i + 1])
            i += 1
        else:
            pieces.append(words[i:i + 2])
            i += 2
    rng.shuffle(pieces)
    words = [w for piece in pieces for w in piece]
    run.args = words + run.args if rng.random() < 0.3 else run.args + words
    run.exports = notes
    if faults:
        run.meant_to_fail = True
        run.note += "; meant to fail: " + ", ".join(faults)


def generated_runs(seed, count, chain=True):
    """count generated runs split over the six programs and, with chain, the design chain."""
    runs = []
    programs = PROGRAMS + ([CHAIN] if chain else [])
    for p_index, program in enumerate(programs):
        share = count // len(programs) + (1 if p_index < count % len(programs) else 0)
        if program == CHAIN:
            runs += [chain_generated_run(seed, n) for n in range(share)]
            continue
        mixes = switch_mixes(program)
        gen = GENERATORS[program]
        for n in range(share):
            rng = random.Random("%s/%s/%d" % (seed, program, n))
            mix = mixes[n % len(mixes)]
            r = rng.random()
            intent = "valid" if r < 0.75 else "invalid" if r < 0.88 else "harsh"
            dataset = gen.generate(rng, mix, intent == "invalid")
            records, note = dataset.records, dataset.note
            if intent == "harsh" and rng.random() < 0.5:
                records, change = datafile.harsh_tokens(rng, records)
                note += "; harsh: " + change
                intent_bytes = False
            else:
                intent_bytes = intent == "harsh"
            data, style = datafile.render(rng, records)
            if intent_bytes:
                data, change = datafile.harsh_bytes(rng, data)
                note += "; harsh: " + change
            note += "; %s line ends, %s layout" % ("CR LF" if style.eol == b"\r\n" else "LF", style.layout)
            name = rng.choice(gen.DATA_NAMES)
            run = Run(program, "%s-g%04d" % (program, n), "generated (seed %s, %s no. %d)" % (seed, program, n),
                      data, name)
            if "/" in name:
                run.folders.append(name.rsplit("/", 1)[0])
            run.generated = True
            run.intent = intent
            run.note = note
            dress(rng, run, mix)
            # The outputs from a generator of their own, so that the runs above stay
            # those of the same seed without them.
            add_exports(random.Random("%s/%s/%d/exports" % (seed, program, n)), run, cases=dataset.load_cases)
            runs.append(run)
    return runs


def _example_combinations(path):
    beside = path[:-4] + ".combinations"
    if not os.path.exists(beside):
        return None
    with open(beside, "rb") as f:
        return os.path.basename(beside), f.read()


def example_runs(examples_dir, seed):
    """Every example, with the switches kept beside it and with every switch mix,
    the outputs spread over them; then one run per output option and one with all."""
    runs = []
    for program in PROGRAMS:
        folder = os.path.join(examples_dir, program)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".dat"):
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            combinations = _example_combinations(path)
            mixes = [(m, None) for m in switch_mixes(program)]
            switches_file = path[:-4] + ".switches"
            if os.path.exists(switches_file):
                with open(switches_file) as f:
                    words = f.read().split()
                mixes.insert(0, (None, words))
            for k, (mix, words) in enumerate(mixes):
                rng = random.Random("%s/example/%s/%s/%d" % (seed, program, name, k))
                run = Run(program, "%s-x-%s-%d" % (program, name[:-4], k), path, data, name)
                run.note = "example %s" % name
                dress(rng, run, mix, words)
                add_exports(random.Random("%s/example/%s/%s/%d/exports" % (seed, program, name, k)), run,
                            example_combinations=combinations)
                runs.append(run)
            for option in EXAMPLE_EXPORTS:
                if option == "combinations" and program not in COMBINING_PROGRAMS:
                    continue
                rng = random.Random("%s/example/%s/%s/%s" % (seed, program, name, option))
                mix, words = mixes[0]
                run = Run(program, "%s-x-%s-%s" % (program, name[:-4], option.replace(":", "-")), path, data, name)
                run.note = "example %s, %s" % (name, "every output option" if option == "all" else option)
                dress(rng, run, mix, words, plain=True)
                add_exports(rng, run, {option}, example_combinations=combinations)
                runs.append(run)
    return runs + chain_example_runs(examples_dir, seed)


# ---------------------------------------------------------------------------
# The design chain: a building file and the files it names, the results in a folder.


def _chain_command(rng, run, building, plain=False):
    """The command line of a chain run, and the folder of its results."""
    stem = building[:-5] if building.endswith(".toml") else building + "_risultati"
    r = 1.0 if plain else rng.random()
    if r < 0.01:
        run.args, what = [], "no building file"
    elif r < 0.02:
        run.args, what = [building, "--png", "edificio.png"], "an unknown option"
    elif r < 0.03:
        run.args, what = [building, building], "two building files"
    elif r < 0.04:
        run.args, what = ["manca.toml"], "a building file that does not exist"
    elif r < 0.05:
        run.args, what = [building, "--output"], "--output without its folder"
    elif r < 0.55 or plain:
        run.args, what = [building], "results in %s" % stem
    elif r < 0.8:
        run.args, what = [building, "--output", "calcolo"], "--output calcolo"
    elif r < 0.9:
        run.folders.append("out")
        run.args, what = ["--output=out/risultati", building], "--output=out/risultati"
    else:
        run.inputs["calcolo/3_mistro_vecchio.dat"] = b"un telaio tolto dall'edificio\r\n"
        run.args, what = [building, "--output", "calcolo"], "--output calcolo, a folder of an earlier run"
    run.answers = "telai " + what
    run.meant_to_fail = r < 0.05
    r = 1.0 if plain else rng.random()
    if r < 0.05:
        run.env["TELAI_REPORT"] = "utf8"
    elif r < 0.1:
        run.env["TELAI_CONSOLE"] = "cp437"
    if not plain and rng.random() < 0.1:
        run.stdin = b"\n\n"                                  # the chain reads no answers


def chain_generated_run(seed, n):
    rng = random.Random("%s/%s/%d" % (seed, CHAIN, n))
    r = rng.random()
    intent = "valid" if r < 0.75 else "invalid" if r < 0.9 else "harsh"
    cs = gen_telai.generate(rng, intent)
    run = Run(CHAIN, "%s-g%04d" % (CHAIN, n), "generated (seed %s, %s no. %d)" % (seed, CHAIN, n),
              cs.files[cs.building], cs.building)
    run.inputs = {path: data for path, data in cs.files.items() if path != cs.building}
    run.generated = True
    run.intent = intent
    run.note = cs.note
    _chain_command(rng, run, cs.building)
    return run


def chain_example_runs(examples_dir, seed):
    """Every building of examples/edificio, with the files of that folder, on the
    chain's command lines."""
    folder = os.path.join(examples_dir, "edificio")
    if not os.path.isdir(folder):
        return []
    files = {}
    for root, _dirs, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    runs = []
    for building in sorted(p for p in files if p.endswith(".toml") and "/" not in p):
        for k in range(5):
            rng = random.Random("%s/example/%s/%s/%d" % (seed, CHAIN, building, k))
            run = Run(CHAIN, "%s-x-%s-%d" % (CHAIN, building[:-5], k), os.path.join(folder, building),
                      files[building], building)
            run.inputs = {p: d for p, d in files.items() if p != building}
            run.note = "example %s" % building
            _chain_command(rng, run, building, plain=k == 0)
            runs.append(run)
    return runs
