"""Load-combination files for `--combinations` (KORVEL, MISTRO, DULIK).

Valid files hold one to eight combinations of the data set's load cases: the
ultimate-limit-state and seismic combinations an engineer writes ("SLU", "SLV
+X", ...), with the usual partial factors, cases in any order, a case now and
then named twice (its factors add up), negative and zero factors, one
combination per line or all run together. Invalid files have each of the
reader's faults: a name without quotes, empty, too long or given twice, a case
that is not a number or does not exist (also one past the last case of the data
file, found only after the load cases are solved), a factor that is not a
number, a missing factor or closing 0, an empty combination, an empty file, a
decimal comma.
"""

from datafile import Num, Text, integer, num

NAMES = ["SLU", "SLU 1", "SLU 2", "SLV +X", "SLV -X", "SLV +Y", "SLV -Y", "SLE rara", "SLE freq.",
         "SLE q.p.", "SISMA +X", "SISMA -X", "G+Q", "1.3G+1.5Q", "VENTO", "Comb. 7", "SLV +X+0.3Y",
         "SLV -X-0.3Y", "ECC", "A"]
FACTORS = [1, 1, 1.3, 1.5, 0.3, 0.5, 0.7, -1, -0.3, 1.35, 0.9, 0, 1.05, 0.75]


def _combination(rng, cases, name):
    used = rng.sample(range(1, cases + 1), rng.randint(1, cases)) if cases else [1]
    if rng.random() < 0.1:
        used.append(rng.choice(used))                  # named twice: the factors add up
    terms = []
    for case in used:
        terms += [integer(case), num(rng, rng.choice(FACTORS), 2)]
    return [Text(name, True)] + terms + [integer(0)]


def generate(rng, cases, invalid):
    """The records of a combinations file for a data set of `cases` load cases
    (None when the count is not known), and a note."""
    known = cases is not None
    cases = cases if known else rng.randint(1, 3)
    names = rng.sample(NAMES, rng.randint(1, min(8, len(NAMES))))
    records = [_combination(rng, max(1, cases), n) for n in names]
    note = "%d combinations of %s load cases" % (len(records), cases if known else "(about) %d" % cases)
    if not invalid:
        return records, note
    what = rng.choice(["unquoted", "empty_name", "long_name", "same_name", "case_text", "case_missing",
                       "case_past_last", "case_fraction", "factor_text", "no_factor", "no_zero_before",
                       "no_zero_end", "no_terms", "empty_file", "decimal_comma"])
    k = rng.randrange(len(records))
    rec = records[k]
    if what == "unquoted":
        rec[0] = Text(rec[0].text, False)
    elif what == "empty_name":
        rec[0] = Text(rng.choice(["", "   "]), True)
    elif what == "long_name":
        rec[0] = Text("COMBINAZIONE SISMICA", True)
    elif what == "same_name":
        records.append(_combination(rng, max(1, cases), rec[0].text))
    elif what == "case_text":
        rec[1] = Num(rng.choice(["uno", "G", "x1"]))
    elif what == "case_missing":
        rec[1] = Num(rng.choice(["-1", "-2", "1E10"]))
    elif what == "case_past_last":
        rec[1] = integer(cases + rng.randint(1, 3))
    elif what == "case_fraction":
        rec[1] = Num("1.5")
    elif what == "factor_text":
        rec[2] = Num(rng.choice(["1.5x", "1;5", "", "abc", "1.2.3"]))
    elif what == "no_factor":
        records = records[:k] + [rec[:2]]
    elif what == "no_zero_before":
        if k + 1 < len(records):
            rec.pop()
        else:
            records.append(_combination(rng, max(1, cases), "ULTIMA"))
            records[k].pop()
    elif what == "no_zero_end":
        records = records[:k + 1]
        records[k].pop()
    elif what == "no_terms":
        records[k] = [rec[0], integer(0)]
    elif what == "empty_file":
        records = []
    elif what == "decimal_comma":
        rec[2] = Num(rng.choice(["1,5", "1,3", "0,3"]))
    return records, note + "; invalid: " + what.replace("_", " ")
