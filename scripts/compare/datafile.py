"""Writing a data set as the bytes of a data file.

A generator describes a data set as records (lists of values); this module turns
them into the text a user could have typed: values separated by blanks, commas or
line ends in any of the mixes the data reader accepts, lines ended by CR LF or by
LF alone, with or without the final line end. It also holds the harsh changes made
to a share of the data sets (truncated files, tabs, byte 26, text where a number
is expected, huge numbers, ...), which only a whole-byte comparison of two builds
can judge: they exercise the reader and the stops, not the engineering.
"""

import random


class Num:
    """A number value, already written as its text ("3.5", ".30", "2.1E6")."""

    __slots__ = ("text",)

    def __init__(self, text):
        self.text = text


class Text:
    """A text value (title, constraint code). A quoted text may hold commas."""

    __slots__ = ("text", "quoted")

    def __init__(self, text, quoted=False):
        self.text = text
        self.quoted = quoted


class DataSet:
    """What a generator returns: the records, whether the data are meant to be
    correct, a short description for the report and, for the programs that
    combine load cases, how many the data hold (for the combinations file)."""

    def __init__(self, records, valid=True, note="", load_cases=None):
        self.records = records
        self.valid = valid
        self.note = note
        self.load_cases = load_cases


def fmt(value, decimals=3):
    """Plain decimal text of a value, trailing zeros dropped ("3.5", "12", "-0.25")."""
    text = "%.*f" % (decimals, value)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text


def num(rng, value, decimals=3):
    """A number value written in one of the forms a user types: mostly plain,
    sometimes without the zero before the point, with trailing zeros, a plus
    sign or an exponent."""
    text = fmt(value, decimals)
    r = rng.random()
    if r < 0.08 and text.startswith("0.") and len(text) > 2:
        text = text[1:]                                   # .30
    elif r < 0.11 and text.startswith("-0.") and len(text) > 3:
        text = "-" + text[2:]                             # -.5
    elif r < 0.15 and "." in text and len(text) < 10:
        text = text + "0"                                 # 3.50
    elif r < 0.17 and "." not in text and "E" not in text:
        text = text + "."                                 # 5.
    elif r < 0.19 and not text.startswith("-"):
        text = "+" + text
    elif r < 0.22 and value != 0 and abs(value) >= 1e-3:
        mantissa, exponent = ("%.6E" % value).split("E")
        mantissa = mantissa.rstrip("0").rstrip(".")
        letter = rng.choice(["E", "e", "D"])
        text = "%s%s%d" % (mantissa, letter, int(exponent))   # 2.5E3, 2.5e3, 2.5D3
    return Num(text)


def integer(value):
    return Num("%d" % value)


# ---------------------------------------------------------------------------
# Rendering


class Style:
    """How one file is laid out; chosen once per file."""

    def __init__(self, rng):
        r = rng.random()
        self.eol = b"\r\n" if r < 0.55 else b"\n"
        self.mixed_eol = rng.random() < 0.03
        self.separator = rng.choice(["blank", "blank", "comma_blank", "comma_blank", "comma",
                                     "wide", "mixed"])
        r = rng.random()
        self.layout = ("records" if r < 0.65 else "split" if r < 0.80 else
                       "flow" if r < 0.90 else "single")
        self.indent = rng.random() < 0.15
        self.trailing_blanks = rng.random() < 0.10
        r = rng.random()
        self.ending = ("eol" if r < 0.85 else "none" if r < 0.93 else
                       "eof_mark" if r < 0.97 else "eof_mark_junk")


def _separator(rng, style, after_text):
    """The bytes between two values on one line. After an unquoted text only a
    comma ends the value (a blank belongs to the text)."""
    kind = style.separator
    if kind == "mixed":
        kind = rng.choice(["blank", "comma_blank", "comma", "wide", "blank_comma"])
    if after_text and kind in ("blank", "wide"):
        kind = "comma_blank"
    return {"blank": b" ", "comma_blank": b", ", "comma": b",",
            "wide": b" " * rng.randint(2, 6), "blank_comma": b" , "}[kind]


def _token_bytes(token):
    if isinstance(token, Text):
        body = token.text.encode("latin-1")
        return b'"' + body + b'"' if token.quoted else body
    return token.text.encode("latin-1")


def _lines(rng, records, style):
    """Group the values into lines as the layout says."""
    if style.layout == "records":
        return [list(r) for r in records if r]
    tokens = [t for r in records for t in r]
    if style.layout == "single":
        return [[t] for t in tokens]
    if style.layout == "flow":
        lines, i = [], 0
        while i < len(tokens):
            n = rng.randint(1, 12)
            lines.append(tokens[i:i + n])
            i += n
        return lines
    lines = []                                       # split: long records broken
    for r in records:
        r = list(r)
        while len(r) > 3 and rng.random() < 0.3:
            cut = rng.randint(1, len(r) - 1)
            lines.append(r[:cut])
            r = r[cut:]
        if r:
            lines.append(r)
    return lines


def render(rng, records, style=None):
    """The bytes of a data file holding the records."""
    style = style or Style(rng)
    out = bytearray()
    lines = _lines(rng, records, style)
    for n, line in enumerate(lines):
        if style.indent and rng.random() < 0.5:
            out += b" " * rng.randint(1, 4)
        for i, token in enumerate(line):
            out += _token_bytes(token)
            if i + 1 < len(line):
                unquoted_text = isinstance(token, Text) and not token.quoted
                out += _separator(rng, style, unquoted_text)
        if style.trailing_blanks and rng.random() < 0.4:
            out += b" " * rng.randint(1, 3)
        last = n + 1 == len(lines)
        eol = style.eol
        if style.mixed_eol and rng.random() < 0.5:
            eol = b"\n" if eol == b"\r\n" else b"\r\n"
        if not last or style.ending != "none":
            out += eol
    if style.ending == "eof_mark":
        out += b"\x1a"
    elif style.ending == "eof_mark_junk":
        out += b"\x1a" + b"dopo il segno di fine file 1 2 3" + style.eol
    return bytes(out), style


# ---------------------------------------------------------------------------
# Harsh changes


JUNK_NUMBERS = ["abc", "12abc", "1.2.3", "x1", "--3", "1e", ".", "3,5", "uno", "&H10", "5%",
                "1E+", "+-2", "0x1F", "\"7"]
HUGE_NUMBERS = ["1E30", "-1E30", "1E39", "-1E39", "3.4E38", "3.5E38", "1E-45", "1D40", "1E300",
                "99999999999"]


def _numbers(records):
    return [(r, i) for r, rec in enumerate(records) for i, t in enumerate(rec) if isinstance(t, Num)]


def harsh_tokens(rng, records):
    """A change of one value or of the end of the data; returns (records, note)."""
    records = [list(r) for r in records]
    places = _numbers(records)
    kind = rng.choice(["truncate", "truncate", "junk", "junk", "huge", "huge", "negative",
                       "fraction", "fraction", "empty_value", "unquote", "drop_value",
                       "extra_value"])
    if kind in ("junk", "huge", "negative", "fraction", "drop_value", "extra_value") and not places:
        kind = "truncate"
    if kind == "truncate":
        total = sum(len(r) for r in records)
        keep = rng.randint(1, max(1, total - 1))
        out, seen = [], 0
        for r in records:
            if seen + len(r) <= keep:
                out.append(r)
                seen += len(r)
            else:
                out.append(r[:keep - seen])
                break
        return [r for r in out if r], "data cut after %d values" % keep
    r, i = rng.choice(places)
    old = records[r][i].text
    if kind == "junk":
        records[r][i] = Num(rng.choice(JUNK_NUMBERS))
    elif kind == "huge":
        records[r][i] = Num(rng.choice(HUGE_NUMBERS))
    elif kind == "negative":
        records[r][i] = Num(old[1:] if old.startswith("-") else "-" + old.lstrip("+"))
    elif kind == "fraction":
        records[r][i] = Num(rng.choice([old + ".5", old + ".4", old + ".6", "2.5", "0.5", "-0.5",
                                        "1.5"]) if "." not in old else "2.5")
    elif kind == "empty_value":
        records[r][i] = Num("")
    elif kind == "drop_value":
        del records[r][i]
    elif kind == "extra_value":
        records[r].insert(i, Num(rng.choice(["0", "1", "7", "-1"])))
    elif kind == "unquote":
        texts = [(a, b) for a, rec in enumerate(records) for b, t in enumerate(rec)
                 if isinstance(t, Text)]
        if texts:
            a, b = rng.choice(texts)
            t = records[a][b]
            text = t.text if "," in t.text else t.text + ", seconda parte"
            records[a][b] = Text(text, False)
            return records, "text without quotes, holding a comma"
        records[r][i] = Num("")
        kind = "empty_value"
    return [x for x in records if x], "%s value (was %s)" % (kind.replace("_", " "), old)


def harsh_bytes(rng, data):
    """A change of the bytes themselves; returns (bytes, note)."""
    kind = rng.choice(["cut", "tabs", "tab_inside", "eof_mark", "blank_lines", "nul", "no_eol",
                       "empty_line", "cp437", "comma_end", "lone_cr"])
    b = bytearray(data)
    if not b:
        return data, "empty file"
    pos = rng.randrange(len(b))
    if kind == "cut":
        return bytes(b[:pos]), "file cut at byte %d" % pos
    if kind == "tabs":
        blanks = [i for i, c in enumerate(b) if c == 32]
        for i in rng.sample(blanks, min(len(blanks), rng.randint(1, 6))):
            b[i] = 9
        return bytes(b), "tabs in place of blanks"
    if kind == "tab_inside":
        digits = [i for i, c in enumerate(b) if 48 <= c <= 57]
        if digits:
            pos = rng.choice(digits)
        b[pos:pos] = b"\t"
        return bytes(b), "tab inside a value at byte %d" % pos
    if kind == "eof_mark":
        b[pos:pos] = b"\x1a"
        return bytes(b), "byte 26 at byte %d" % pos
    if kind == "blank_lines":
        eol = b"\r\n" if b"\r\n" in b else b"\n"
        return bytes(b) + eol * rng.randint(1, 3), "trailing blank lines"
    if kind == "nul":
        b[pos:pos] = b"\x00"
        return bytes(b), "byte 0 at byte %d" % pos
    if kind == "no_eol":
        return bytes(b).rstrip(b"\r\n"), "no final line end"
    if kind == "empty_line":
        eol = b"\r\n" if b"\r\n" in b else b"\n"
        ends = [i for i in range(len(b)) if b[i:i + len(eol)] == eol]
        if ends:
            at = rng.choice(ends)
            b[at:at] = eol
        return bytes(b), "empty line inside the data"
    if kind == "cp437":
        b[pos:pos] = bytes([rng.choice([0x85, 0x8A, 0x82, 0x97, 0xFD, 0xB0, 0xFF])])
        return bytes(b), "code page 437 byte at byte %d" % pos
    if kind == "comma_end":
        eol = b"\r\n" if b"\r\n" in b else b"\n"
        ends = [i for i in range(len(b)) if b[i:i + len(eol)] == eol]
        if ends:
            at = rng.choice(ends)
            b[at:at] = b","
        return bytes(b), "comma at a line end"
    if kind == "lone_cr":
        b[pos:pos] = b"\r"
        return bytes(b), "carriage return alone at byte %d" % pos
    return data, "unchanged"
