"""Writes the generated runs of a comparison into a folder, to look at or to run by
hand: one folder per run with its data file and the other files it reads (the
combinations file; for the chain, the building file with its frames and plans), and
runs.txt with its switches, answers, output options and settings.

    python3 scripts/compare/generate.py DIR [--count N] [--seed S] [--program NAME] [--no-chain]

The runs are the same as those of scripts/compare.sh with the same count and seed.
"""

import argparse
import os
import shlex
import sys

sys.dont_write_bytecode = True                    # no __pycache__ in the work tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import runs  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("folder")
    ap.add_argument("--count", type=int, default=2000)
    ap.add_argument("--seed", default="1")
    ap.add_argument("--program", choices=runs.PROGRAMS + [runs.CHAIN])
    ap.add_argument("--no-chain", action="store_true", help="the split of scripts/compare.sh --no-chain")
    a = ap.parse_args()
    os.makedirs(a.folder, exist_ok=True)
    with open(os.path.join(a.folder, "runs.txt"), "w") as listing:
        for run in runs.generated_runs(a.seed, a.count, chain=not a.no_chain):
            if a.program and run.program != a.program:
                continue
            folder = os.path.join(a.folder, run.ident)
            for sub in run.folders:
                os.makedirs(os.path.join(folder, sub), exist_ok=True)
            for name, content in [(run.data_name, run.data)] + sorted(run.inputs.items()):
                os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(content)
            if run.stdin is not None:
                with open(os.path.join(folder, "stdin"), "wb") as f:
                    f.write(run.stdin)
            env = " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in sorted(run.env.items()))
            listing.write("%s  [%s, %s]\n    %s %s %s%s\n" % (
                run.ident, run.intent, run.note, env, run.program,
                " ".join(shlex.quote(x) for x in run.args),
                " < stdin" if run.stdin is not None else " < /dev/null"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
