"""How one file left by a run is compared between the two builds.

Text (reports, printer streams, JSON, CSV, traces, SVG drawings, the files of
the chain) is compared byte for byte and told by its first differing line. A PNG
image is compared by its pixels (png.py), whatever filters and compression wrote
it. A PDF is compared by what a reader gets from it: its number of pages
(pdfinfo) and its text laid out as on the page (pdftotext -layout). Its drawings
are not compared; a PDF whose text and pages agree but whose other bytes differ
is counted apart, so that such a change is seen without being called a
difference.

Normalised, and only this: the creation and modification dates that cairo writes
into every PDF's information dictionary, the time of the run (the page headers'
date is fixed by SOURCE_DATE_EPOCH, set on every run that asks for a PDF). No
other output of the programs embeds a time or a path outside the run folder:
both builds run in run folders of the same layout, given relative names.
"""

import os
import re
import shutil
import subprocess

import png

PDF_DATES = re.compile(rb"/(CreationDate|ModDate) \(D:[^)]*\)")
POPPLER = shutil.which("pdftotext") is not None and shutil.which("pdfinfo") is not None


def show_bytes(b, limit=100):
    text = b.decode("latin-1")
    text = "".join(c if 32 <= ord(c) < 127 else "\\x%02x" % ord(c) if c not in "\r\n" else
                   {"\r": "\\r", "\n": "\\n"}[c] for c in text)
    return text if len(text) <= limit else text[:limit] + "..."


def first_difference(a, b, text=True):
    """Where two byte strings part, told as a line (text) or a byte offset. Of a
    long line the part from a little before the first differing column is shown."""
    if text:
        la, lb = a.split(b"\n"), b.split(b"\n")
        offset = 0
        for i in range(max(len(la), len(lb))):
            x = la[i] if i < len(la) else None
            y = lb[i] if i < len(lb) else None
            if x != y:
                column = 0
                if x is not None and y is not None:
                    column = next((k for k in range(min(len(x), len(y))) if x[k] != y[k]), min(len(x), len(y)))
                start = column - 30 if column > 60 else 0
                show = lambda line: ("(no line)" if line is None else     # noqa: E731
                                     ("..." if start else "") + show_bytes(line[start:]))
                return ("line %d, column %d (byte %d; sizes %d and %d):\n      base: %s\n      work: %s" %
                        (i + 1, column + 1, offset + column, len(a), len(b), show(x), show(y)))
            offset += len(x) + 1
        return "same lines"
    n = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
    return "byte %d (sizes %d and %d)" % (n, len(a), len(b))


def _poppler(tool, path):
    """What a poppler tool makes of a file: its output, or its complaint."""
    p = subprocess.run([tool] + (["-layout", path, "-"] if tool == "pdftotext" else [path]),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if p.returncode != 0:
        return b"(%s: exit status %d: %s)" % (tool.encode(), p.returncode, p.stderr.strip())
    return p.stdout


def _pages(info):
    m = re.search(rb"^Pages:\s*(\d+)", info, re.M)
    return m.group(1).decode() if m else "unknown (%s)" % show_bytes(info, 60)


def pdf_difference(a, b, path_a, path_b):
    """(difference or None, True when only bytes outside the text and pages differ)."""
    if PDF_DATES.sub(b"", a) == PDF_DATES.sub(b"", b):
        return None, False
    if not POPPLER:                                     # scripts/setup.sh installs poppler-utils
        return "the bytes differ (beyond the dates; no pdftotext here to compare the text)", False
    pages_a, pages_b = _pages(_poppler("pdfinfo", path_a)), _pages(_poppler("pdfinfo", path_b))
    text_a, text_b = _poppler("pdftotext", path_a), _poppler("pdftotext", path_b)
    if pages_a != pages_b:
        return "%s pages in the base, %s in the work build" % (pages_a, pages_b), False
    if text_a != text_b:
        # pdftotext ends each page with a form feed.
        pages_a, pages_b = text_a.split(b"\f"), text_b.split(b"\f")
        n = next((k for k, (x, y) in enumerate(zip(pages_a, pages_b)) if x != y), None)
        if n is None:
            return "the text ends after %d pages in the base, %d in the work build" % (
                len(pages_a), len(pages_b)), False
        return "text of page %d, %s" % (n + 1, first_difference(pages_a[n], pages_b[n])), False
    return None, True


def file_difference(name, a, b, folder_a, folder_b):
    """(difference or None, a PDF with the same text and pages but other bytes)."""
    if a == b:
        return None, False
    ext = os.path.splitext(name)[1].lower()
    if ext == ".png":
        return png.difference(a, b), False
    if ext == ".pdf":
        return pdf_difference(a, b, os.path.join(folder_a, name), os.path.join(folder_b, name))
    return "first difference at " + first_difference(a, b), False
