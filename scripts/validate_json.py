#!/usr/bin/env python3
"""Checks the JSON documents of the six programs against their schemas (schema/).

    validate_json.py DOC.json ...          check these documents
    validate_json.py --common DOC.json ... against the common top level alone
    validate_json.py --bin DIR [--generated N] [--seed S]
                                           run every example of every program that has
                                           a schema (with every switch mix) and N data
                                           sets generated as for scripts/compare.sh,
                                           each with --json, and check every document

A document is checked against schema/<program>.json, which takes in the common top
level schema/telai-1.json. A program without its schema file has no exporter of
its own yet: its documents are checked against the common top level alone (the
summary names it). Exit status 0 when every document is valid, 1 otherwise.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCHEMAS = os.path.join(ROOT, "schema")
COMMON = "telai-1.json"

import jsonschema  # noqa: E402


PROGRAMS = ("zento", "duraz", "mistro", "korvel", "quarne", "dulik")


def load_schemas():
    store = {}
    for name in sorted(os.listdir(SCHEMAS)):
        if name.endswith(".json"):
            with open(os.path.join(SCHEMAS, name)) as f:
                store[name] = json.load(f)
    return store


def make_validator(schema, store):
    """A validator that finds the other schemas by their "$id" (both the older
    resolver and the newer registry of the jsonschema library)."""
    cls = jsonschema.validators.validator_for(schema)
    cls.check_schema(schema)
    by_id = {s["$id"]: s for s in store.values() if "$id" in s}
    try:
        import referencing
        registry = referencing.Registry().with_resources(
            [(i, referencing.Resource.from_contents(s)) for i, s in by_id.items()])
        return cls(schema, registry=registry)
    except ImportError:
        return cls(schema, resolver=jsonschema.RefResolver.from_schema(schema, store=by_id))


def schema_name(program):
    return program.lower() + ".json"


def check_document(path, store, validators, common_only=False):
    """The list of faults of one document (empty when valid)."""
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        return ["%s: non si legge come JSON: %s" % (path, e)]
    program = doc.get("program", "") if isinstance(doc, dict) else ""
    name = schema_name(program) if schema_name(program) in store and not common_only else COMMON
    if name not in validators:
        validators[name] = make_validator(store[name], store)
    faults = []
    for error in sorted(validators[name].iter_errors(doc), key=lambda e: list(e.absolute_path)):
        where = "/".join(str(p) for p in error.absolute_path) or "(radice)"
        faults.append("%s [%s] %s: %s" % (path, name, where, error.message))
    return faults


def example_runs(bin_dir, seed):
    """Every example of every program, with every switch mix."""
    sys.path.insert(0, os.path.join(ROOT, "scripts", "compare"))
    import runs
    for run in runs.example_runs(os.path.join(ROOT, "examples"), seed):
        yield run


def generated_runs(count, seed):
    sys.path.insert(0, os.path.join(ROOT, "scripts", "compare"))
    import runs
    return runs.generated_runs(seed, count)


def run_with_json(bin_dir, run, folder):
    """One run of the comparison's kind in `folder`, asked for its document."""
    os.makedirs(folder, exist_ok=True)
    for sub in run.folders:
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    data_path = os.path.join(folder, run.data_name)
    os.makedirs(os.path.dirname(data_path), exist_ok=True)
    with open(data_path, "wb") as f:
        f.write(run.data)
    for name, data in run.inputs.items():          # a combinations file, an earlier run's files
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    env = {"LC_ALL": "C", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    env.update(run.env)
    doc = os.path.join(folder, "documento.json")
    try:
        subprocess.run([os.path.join(os.path.abspath(bin_dir), run.program)] + run.args + ["--json", doc],
                       input=run.stdin, stdin=None if run.stdin is not None else subprocess.DEVNULL,
                       cwd=folder, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    except subprocess.TimeoutExpired:
        return None, "%s: oltre 60 s" % run.ident
    return doc, None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("documents", nargs="*")
    ap.add_argument("--bin", help="the folder of the built programs (build/bin)")
    ap.add_argument("--generated", type=int, default=0)
    ap.add_argument("--seed", default="1")
    ap.add_argument("--common", action="store_true", help="the common top level alone")
    a = ap.parse_args()
    store = load_schemas()
    validators = {}
    faults = []
    checked = 0
    for path in a.documents:
        faults += check_document(path, store, validators, a.common)
        checked += 1
    if a.bin:
        with tempfile.TemporaryDirectory(prefix="telai-json-") as tmp:
            runs = list(example_runs(a.bin, a.seed))
            if a.generated:
                runs += list(generated_runs(a.generated, a.seed))
            common_only = set()
            # The programs' documents: the chain's runs, and the runs whose output
            # options are meant to fail, write none of them.
            runs = [run for run in runs if run.program in PROGRAMS and not run.meant_to_fail]
            for number, run in enumerate(runs):
                if schema_name(run.program.upper()) not in store:
                    common_only.add(run.program)
                doc, fault = run_with_json(a.bin, run, os.path.join(tmp, "%05d" % number))
                if fault:
                    faults.append(fault)
                    continue
                if not os.path.exists(doc):
                    faults.append("%s: nessun documento (%s)" % (run.ident, run.describe()))
                    continue
                found = check_document(doc, store, validators)
                faults += ["%s (%s, %s)" % (f, run.ident, run.describe()) for f in found]
                checked += 1
            for program in sorted(common_only):
                print("%s: solo la parte comune (manca schema/%s)" % (program, schema_name(program)))
    for fault in faults:
        print(fault)
    print("%d documenti controllati, %d errori" % (checked, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
