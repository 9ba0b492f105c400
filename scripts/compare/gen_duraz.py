"""DURAZ data sets: storey count, the five factors, storey heights and weights.

Valid buildings have one to a few dozen storeys, a taller ground storey, floor
weights falling towards the roof and seismic factors of the usual sizes; some are
very heavy or very light (so that the weights and forces outgrow their fields).
Invalid ones have no storeys, weights or heights that are all zero, a weight-height
sum of zero, counts that are fractions or huge, or fewer values than the count.
"""

from datafile import DataSet, Num, integer, num

SWITCHES = ["/SI"]
DATA_NAMES = ["forze.dat", "EDIFICIO.DAT", "piani.txt", "dati/forze.dat", "duraz dati.dat"]


def generate(rng, flags, invalid):
    si = "/SI" in flags
    r = rng.random()
    n = rng.randint(1, 5) if r < 0.4 else rng.randint(6, 15) if r < 0.8 else rng.randint(16, 40)
    factors = [rng.choice([0.07, 0.1, 0.05, 0.04, 0.085, 1]), rng.choice([1, 1, 1.2, 1.3]),
               rng.choice([1, 1, 1.4, 0.8]), rng.choice([1.2, 1, 1.5, 2]), rng.choice([1, 1, 1.2])]
    ground = round(rng.uniform(3.2, 5.5), 2)
    upper = round(rng.uniform(2.8, 3.6), 2)
    heights = [ground] + [upper if rng.random() < 0.8 else round(rng.uniform(2.7, 4.5), 2)
                          for _ in range(n - 1)]
    r = rng.random()
    scale = (rng.uniform(20, 60) if r < 0.08 else rng.uniform(0.001, 0.1) if r < 0.13 else 1.0)
    base = rng.uniform(150, 900) * scale * (9.81 if si else 1)
    weights = [base * rng.uniform(0.95, 1.15)]
    for i in range(1, n):
        weights.append(weights[-1] * rng.uniform(0.85, 1.02))
    weights[-1] *= rng.uniform(0.6, 0.9)                  # the roof is lighter
    decimals = 1 if base > 100 else 3
    heights_t = [num(rng, h, 2) for h in heights]
    weights_t = [num(rng, w, decimals) for w in weights]
    note = "%d storeys, floor weights about %s" % (n, "%.4g" % base)
    count = integer(n)
    if invalid:
        what = rng.choice(["zero_count", "negative_count", "zero_weights", "zero_levels",
                           "zero_level_sum", "fraction_count", "huge_count", "short"])
        note += "; invalid: " + what.replace("_", " ")
        if what == "zero_count":
            count = integer(0)
        elif what == "negative_count":
            count = integer(-rng.randint(1, 3))
        elif what == "zero_weights":
            weights_t = [Num("0")] * n
        elif what == "zero_levels":
            heights_t = [Num("0")] * n
        elif what == "zero_level_sum":
            h = num(rng, heights[0], 2)
            heights_t = [h, Num("-" + h.text.lstrip("+"))]
            weights_t = [Num("0"), num(rng, weights[0], 1)]
            count = integer(2)
        elif what == "fraction_count":
            count = Num(rng.choice(["2.5", "3.5", "2.4", "0.4", "1.6"]))
        elif what == "huge_count":
            count = Num(rng.choice(["1E30", "1E9", "-1E30"]))
        else:
            weights_t = weights_t[:-1]
    records = [[count], [num(rng, f, 3) for f in factors]]
    per_line = rng.choice([1, 4, 5, 8, 100])
    for values in (heights_t, weights_t):
        for i in range(0, len(values), per_line):
            records.append(values[i:i + per_line])
    return DataSet(records, not invalid, note)
