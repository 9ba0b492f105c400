"""Comparison of two builds of the six programs and of the design chain.

Both builds run every example and the generated data sets in identical fresh
folders, with the same data file, switches, answers, settings and output options;
for each run the console text (standard output and standard error apart), the exit
status and every file the run leaves in its folder are compared: reports, printer
streams, JSON documents, CSV tables, traces and SVG drawings byte for byte, PNG
images by their pixels, PDF files by their pages and text (outputs.py); for the
chain, every file of its results folder the same way. Called by
scripts/compare.sh, which builds the two revisions first.
"""

import argparse
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True                    # no __pycache__ in the work tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import outputs  # noqa: E402
import runs as runs_module  # noqa: E402

KINDS = ["report", "console stdout", "console stderr", "exit status", "printer", "png", "json", "csv",
         "trace", "plot", "pdf", "data file", "chain file", "timeout"]


class Outcome:
    """What one build did on one run."""

    def __init__(self):
        self.status = None        # exit status; negative: killed by that signal
        self.timed_out = False
        self.stdout = b""
        self.stderr = b""
        self.files = {}           # path in the run folder -> bytes
        self.folder = None
        self.pdf_others = 0       # PDF files of the same text and pages, other bytes


def run_once(bin_dir, run, folder, timeout):
    os.makedirs(folder)
    write_inputs(run, folder)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C"}
    env.update(run.env)
    out = Outcome()
    out.folder = folder
    cmd = [os.path.join(bin_dir, run.program)] + run.args
    # Its own process group, so that a run that times out is ended with anything
    # it started (a printer command, say).
    p = subprocess.Popen(cmd, cwd=folder, env=env, start_new_session=True,
                         stdin=subprocess.DEVNULL if run.stdin is None else subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        out.stdout, out.stderr = p.communicate(run.stdin, timeout=timeout)
        out.status = p.returncode
    except subprocess.TimeoutExpired:
        out.timed_out = True
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        out.stdout, out.stderr = p.communicate()
    for root, dirs, files in os.walk(folder):
        if not dirs and not files and root != folder:
            out.files[os.path.relpath(root, folder) + "/"] = b""     # an empty folder (CSV, results)
        for name in files:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, folder)
            with open(path, "rb") as f:
                out.files[rel] = f.read()
    return out


def write_inputs(run, folder):
    """The run folder before the run: its folders, the data file and the other inputs."""
    for sub in run.folders:
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    for name, content in [(run.data_name, run.data)] + sorted(run.inputs.items()):
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)


show_bytes = outputs.show_bytes
first_difference = outputs.first_difference


def compare_outcomes(run, base, work):
    """The differences between two outcomes: a list of (kind, detail), and the
    number of PDF files whose text and pages agree while other bytes differ."""
    diffs = []
    pdf_others = 0
    if base.timed_out != work.timed_out:
        side = "base" if base.timed_out else "work"
        return [("timeout", "only the %s build timed out" % side)], 0
    if base.timed_out and work.timed_out:
        return [], 0
    if base.stdout != work.stdout:
        diffs.append(("console stdout", first_difference(base.stdout, work.stdout)))
    if base.stderr != work.stderr:
        diffs.append(("console stderr", first_difference(base.stderr, work.stderr)))
    if base.status != work.status:
        diffs.append(("exit status", "base %s, work %s" % (status_text(base.status), status_text(work.status))))
    for name in sorted(set(base.files) | set(work.files)):
        kind = run.kind_of(name)
        if name not in work.files:
            diffs.append((kind, "%s: written by the base build only" % name))
        elif name not in base.files:
            diffs.append((kind, "%s: written by the work build only" % name))
        else:
            detail, other_bytes = outputs.file_difference(name, base.files[name], work.files[name],
                                                          base.folder, work.folder)
            pdf_others += other_bytes
            if detail:
                diffs.append((kind, "%s: %s" % (name, detail)))
    return diffs, pdf_others


def status_text(status):
    if status is None:
        return "timeout"
    return "signal %d" % -status if status < 0 else str(status)


def keep_case(keep_dir, run, base, work, work_bin, base_bin):
    """A folder with the data file, the standard input, both outcomes and rerun.sh."""
    folder = os.path.join(keep_dir, run.ident)
    if os.path.exists(folder):
        shutil.rmtree(folder)
    data_dir = os.path.join(folder, "data")
    os.makedirs(data_dir)
    write_inputs(run, data_dir)
    if run.stdin is not None:
        with open(os.path.join(folder, "stdin"), "wb") as f:
            f.write(run.stdin)
    for side, out in (("base", base), ("work", work)):
        d = os.path.join(folder, side)
        shutil.copytree(out.folder, os.path.join(d, "files"))
        for name, content in (("stdout", out.stdout), ("stderr", out.stderr),
                              ("status", (status_text(out.status) + "\n").encode())):
            with open(os.path.join(d, name), "wb") as f:
                f.write(content)
    env = " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in sorted(run.env.items()))
    stdin = '< "$here/stdin"' if run.stdin is not None else "< /dev/null"
    script = """#!/usr/bin/env bash
# {ident}: {origin}
# {note}
# {describe}
# Reruns the case in a fresh folder with one build: rerun.sh [work|base|BIN_DIR]
# (work: {work_bin}; base: {base_bin}).
here=$(cd "$(dirname "$0")" && pwd)
case "${{1:-work}}" in
  work) bin={work_bin} ;;
  base) bin={base_bin} ;;
  *) bin=$(cd "$1" && pwd) || exit 2 ;;
esac
run=$(mktemp -d "${{TMPDIR:-/tmp}}/rerun-{ident}.XXXXXX")
cp -R "$here/data/." "$run/"
cd "$run" || exit 2
env -i PATH="$PATH" LC_ALL=C {env} "$bin/{program}" {args} {stdin}
status=$?
printf '\\n[exit status %s; the run folder is %s]\\n' "$status" "$run" >&2
exit $status
""".format(ident=run.ident, origin=run.origin, note=run.note.replace("\n", " "), describe=run.describe(),
           work_bin=shlex.quote(work_bin), base_bin=shlex.quote(base_bin), env=env, program=run.program,
           args=" ".join(shlex.quote(a) for a in run.args), stdin=stdin)
    path = os.path.join(folder, "rerun.sh")
    with open(path, "w") as f:
        f.write(script)
    os.chmod(path, 0o755)
    return folder


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--base-bin", required=True)
    ap.add_argument("--work-bin", required=True)
    ap.add_argument("--base-label", default="base")
    ap.add_argument("--examples", required=True)
    ap.add_argument("--count", type=int, default=2000)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--keep", required=True)
    ap.add_argument("--seed", default="1")
    ap.add_argument("--timeout", type=float, default=20.0)
    ap.add_argument("--scratch", required=True, help="folder for the run folders")
    ap.add_argument("--show", type=int, default=20, help="runs shown in full per kind of difference")
    ap.add_argument("--no-chain", action="store_true", help="leave out the runs of the design chain")
    a = ap.parse_args()

    started = time.time()
    programs = []
    everything = runs_module.PROGRAMS + ([] if a.no_chain else [runs_module.CHAIN])
    for program in everything:
        missing = [side for side, d in (("base", a.base_bin), ("work", a.work_bin))
                   if not os.access(os.path.join(d, program), os.X_OK)]
        if missing:
            print("note: %s is not built in the %s build; skipped" % (program, " and ".join(missing)))
        else:
            programs.append(program)

    if not outputs.POPPLER:
        print("note: no pdftotext or pdfinfo here (scripts/setup.sh installs poppler-utils): "
              "PDF files are compared by their bytes, dates aside")
    all_runs = (runs_module.example_runs(a.examples, a.seed) +
                runs_module.generated_runs(a.seed, a.count, chain=not a.no_chain))
    all_runs = [r for r in all_runs if r.program in programs]
    print("compare: %s against the work tree: %d runs (%d examples, %d generated, seed %s), %d jobs" % (
        a.base_label, len(all_runs), sum(1 for r in all_runs if not r.generated),
        sum(1 for r in all_runs if r.generated), a.seed, a.jobs), flush=True)

    os.makedirs(a.scratch, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="runs-", dir=a.scratch)
    os.makedirs(a.keep, exist_ok=True)
    for name in os.listdir(a.keep):                     # the cases kept by the last comparison
        if os.path.exists(os.path.join(a.keep, name, "rerun.sh")):
            shutil.rmtree(os.path.join(a.keep, name))

    def one(run):
        folder = os.path.join(scratch, run.ident)
        base = run_once(a.base_bin, run, os.path.join(folder, "base"), a.timeout)
        work = run_once(a.work_bin, run, os.path.join(folder, "work"), a.timeout)
        diffs, pdf_others = compare_outcomes(run, base, work)
        base.pdf_others = pdf_others
        kept = None
        if diffs:
            kept = keep_case(a.keep, run, base, work, os.path.abspath(a.work_bin), os.path.abspath(a.base_bin))
        shutil.rmtree(folder, ignore_errors=True)
        for out in (base, work):                        # only the statuses are needed from here on
            out.stdout = out.stderr = b""
            out.files = {}
        return run, base, work, diffs, kept

    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        results = list(pool.map(one, all_runs))
    shutil.rmtree(scratch, ignore_errors=True)

    counts = {}
    both_timed_out = [run for run, base, work, _d, _k in results if base.timed_out and work.timed_out]
    differing = [(run, diffs, kept) for run, _b, _w, diffs, kept in results if diffs]
    for run, diffs, _kept in differing:
        for kind in {k for k, _ in diffs}:
            counts[(run.program, kind)] = counts.get((run.program, kind), 0) + 1
    # Grouped by the first kind of difference of each run; past a.show runs of a
    # kind only one line per run (every case is kept with its data and rerun.sh).
    differing.sort(key=lambda d: (min(KINDS.index(k) for k, _ in d[1]), everything.index(d[0].program),
                                  d[0].ident))
    shown = {}
    for run, diffs, kept in differing:
        first = min((k for k, _ in diffs), key=KINDS.index)
        if first not in shown:
            n = sum(1 for _r, d, _k in differing if min((k for k, _ in d), key=KINDS.index) == first)
            print()
            print("=== %s: %d run%s" % (first, n, "s" if n > 1 else ""))
            shown[first] = 0
        shown[first] += 1
        kinds = sorted({k for k, _ in diffs}, key=KINDS.index)
        if shown[first] > a.show:
            print("  %s (%s): %s" % (run.ident, ", ".join(kinds), kept))
            continue
        print()
        print("DIFFERENCE %s in %s %s" % (", ".join(kinds), run.program, run.ident))
        print("  data set: %s (%s)" % (run.origin, run.note))
        print("  data file: %s%s" % (os.path.join(kept, "data", run.data_name),
                                     " (and %d more inputs beside it)" % len(run.inputs) if run.inputs else ""))
        print("  run: %s %s  [%s]" % (run.program, " ".join(shlex.quote(x) for x in run.args), run.describe()))
        print("  standard input: %s" % ("/dev/null" if run.stdin is None else '"%s"' % show_bytes(run.stdin)))
        print("  rerun: %s [work|base|BIN_DIR]" % os.path.join(kept, "rerun.sh"))
        for kind, detail in diffs:
            print("  %s: %s" % (kind, detail))

    if both_timed_out:
        print()
    for run in both_timed_out:
        print("both timed out: %s %s (%s); data set: %s" % (run.program, run.ident, run.describe(), run.origin))

    if counts:
        print()
        print("differences by program and kind:")
        kinds = [k for k in KINDS if any(counts.get((p, k)) for p in programs)]
        print("  %-8s %s" % ("", " ".join("%10s" % k.replace("console ", "") for k in kinds)))
        for program in programs:
            row = [counts.get((program, k), 0) for k in kinds]
            if any(row):
                print("  %-8s %s" % (program, " ".join("%10d" % v for v in row)))

    asked = {}
    for run, _b, _w, _d, _k in results:
        for option in run.exports:
            asked[option.split()[0]] = asked.get(option.split()[0], 0) + 1
    print()
    print("runs with each output option: %s; chain runs: %d" % (
        ", ".join("%s %d" % (o, asked.get(o, 0)) for o in runs_module.EXPORTS),
        sum(1 for r, _b, _w, _d, _k in results if r.program == runs_module.CHAIN)))
    pdf_others = sum(b.pdf_others for _r, b, _w, _d, _k in results)
    if pdf_others:
        print("%d PDF file%s with the same pages and text in both builds but other bytes "
              "(a drawing or a font changed; not counted as a difference)" % (pdf_others, "s" if pdf_others > 1 else ""))

    print()
    print("exit statuses of the generated data (work build):")
    print("  %-8s %5s  %-12s %6s %6s %6s %7s   valid data: exit 0 (none meant to fail by its options)" % (
        "", "runs", "exit 0", "1", "2", "other", "timeout"))
    for program in programs:
        mine = [(r, w) for r, _b, w, _d, _k in results if r.program == program and r.generated]
        if not mine:
            continue
        tally = {"0": 0, "1": 0, "2": 0, "other": 0, "timeout": 0}
        for _r, w in mine:
            key = "timeout" if w.timed_out else str(w.status) if w.status in (0, 1, 2) else "other"
            tally[key] += 1
        valid = [w for r, w in mine if r.intent == "valid" and not r.meant_to_fail]
        ok_valid = sum(1 for w in valid if w.status == 0)
        print("  %-8s %5d  %5d (%3d%%) %6d %6d %6d %7d   %d of %d" % (
            program, len(mine), tally["0"], 100 * tally["0"] // len(mine), tally["1"], tally["2"],
            tally["other"], tally["timeout"], ok_valid, len(valid)))

    elapsed = time.time() - started
    extra = ", %d both timed out" % len(both_timed_out) if both_timed_out else ""
    print()
    if differing:
        print("compare: %d of %d runs differ (%s against the work tree%s; kept in %s) in %.0f s" % (
            len(differing), len(results), a.base_label, extra, a.keep, elapsed))
        return 1
    print("compare: no difference in %d runs (%s against the work tree%s) in %.0f s" % (
        len(results), a.base_label, extra, elapsed))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(130)
    except Exception:
        # A fault of the comparison itself must not read as "the builds differ".
        import traceback
        traceback.print_exc()
        print("compare: the comparison itself failed", file=sys.stderr)
        sys.exit(3)
