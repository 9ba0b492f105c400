"""The runs of a comparison: which data file, switches, answers and settings each
run gets. Everything here is decided by a seeded random generator, so that the same
seed gives the same runs on both builds and on every later comparison."""

import itertools
import random

import datafile
import gen_dulik
import gen_duraz
import gen_korvel
import gen_mistro
import gen_quarne
import gen_zento

PROGRAMS = ["zento", "duraz", "mistro", "korvel", "quarne", "dulik"]
GENERATORS = {"zento": gen_zento, "duraz": gen_duraz, "mistro": gen_mistro,
              "korvel": gen_korvel, "quarne": gen_quarne, "dulik": gen_dulik}
PRINTER_FILE = "stampante.prn"
PNG_NAME = "disegno.png"
REPORT_NAMES = ["risult.txt", "relazione.txt", "rel", "out/tabulato.lst", "Risultati.Txt"]


class Run:
    """One run, made the same way on both builds."""

    def __init__(self, program, ident, origin, data, data_name):
        self.program = program
        self.ident = ident            # "korvel-g0123", "mistro-x-portale-3"
        self.origin = origin          # "generated (seed 1, no. 123)" or the example's path
        self.data = data              # the data file's bytes
        self.data_name = data_name    # its path inside the run folder
        self.args = []                # after the program name
        self.stdin = None             # bytes for a pipe, or None for /dev/null
        self.env = {}                 # settings beyond LC_ALL and PATH
        self.folders = []             # folders made in the run folder before the run
        self.switches = ""            # the switch mix, for the summary
        self.unit = ""                # the output-unit answer as given
        self.answers = ""             # how the two questions were answered
        self.generated = False
        self.intent = "valid"         # valid, invalid or harsh (generated data only)
        self.note = ""

    def describe(self):
        parts = ["switches %s" % (self.switches or "none"), "unit %r" % self.unit, self.answers]
        if "TELAI_SCREEN_MODES" in self.env:
            parts.append("TELAI_SCREEN_MODES=%r" % self.env["TELAI_SCREEN_MODES"])
        return ", ".join(parts)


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


def dress(rng, run, mix, switch_words=None):
    """Switches, answers and settings for a run; switch_words, when given, are the
    switches exactly as written beside an example."""
    program = run.program
    if switch_words is None:
        run.switches = "".join(sorted(mix))
        run.args = _switch_args(rng, program, mix)
    else:
        run.switches = " ".join(switch_words)
        run.args = list(switch_words)
    unit = _unit_answer(rng, run)
    run.unit = unit
    name = run.data_name if rng.random() >= 0.01 else "manca.dat"      # File not found
    r = rng.random()
    where = "stdin" if r < 0.45 else "options" if r < 0.8 else "data_option" if r < 0.9 else "output_option"
    _answer(rng, run, name, unit, where)
    run.env = {"TELAI_PRINTER": PRINTER_FILE}
    if program == "korvel":
        r = rng.random()
        modes = (None if r < 0.4 else "12" if r < 0.55 else "2" if r < 0.75 else "8" if r < 0.85 else
                 "" if r < 0.95 else rng.choice(["11", "3", "12,2", "2,8", "8,3"]))
        if modes is not None:
            run.env["TELAI_SCREEN_MODES"] = modes
    elif program == "zento" and rng.random() < 0.08:
        run.env["TELAI_SCREEN_MODES"] = rng.choice(["2", "12", "", "12,11"])
    if program in ("zento", "korvel") and rng.random() < 0.3:
        run.args += ["--png", PNG_NAME]
    if rng.random() < 0.04:
        run.args.append("--utf8")


def generated_runs(seed, count):
    """count generated runs split over the six programs."""
    runs = []
    for p_index, program in enumerate(PROGRAMS):
        share = count // len(PROGRAMS) + (1 if p_index < count % len(PROGRAMS) else 0)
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
            runs.append(run)
    return runs


def example_runs(examples_dir, seed):
    """Every example, with the switches kept beside it and with every switch mix."""
    import os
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
                runs.append(run)
    return runs
