#!/usr/bin/env python3
"""Checks that the library files are what the generator writes.

Runs build_library.py on a copy of this folder and compares contaminanti.csv,
provenance.csv and README.md with the committed ones byte for byte, so that a
hand edit, or a generator change whose output was not committed, is caught.

Usage: check_generated.py [SOURCE_DIR]
SOURCE_DIR holds the reference tables (build_library.py's default otherwise:
../shared/data/library from the repository's root). Exit status 0 when all
three match, 1 otherwise, 77 (skipped) when the reference tables are not
there; the output names the folder looked in.
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
OUTPUTS = ("contaminanti.csv", "provenance.csv", "README.md")

sys.dont_write_bytecode = True   # no cache files in the source tree
sys.path.insert(0, str(HERE))
from build_library import DEFAULT_SOURCE, TOXF  # noqa: E402


def main(argv):
    source = Path(argv[1]).resolve() if len(argv) > 1 and argv[1] else DEFAULT_SOURCE
    if not (source / TOXF).is_file():
        print(f"skipped: the reference tables ({TOXF} and the others) are not in {source}; "
              f"name their folder as the argument (ctest: configure with -DVESK_LIBRARY_REFERENCE=FOLDER)")
        return 77
    with tempfile.TemporaryDirectory(prefix="vesk_library_") as work:
        copy = Path(work) / "library"
        shutil.copytree(HERE, copy, ignore=shutil.ignore_patterns("__pycache__"))
        for name in OUTPUTS:
            (copy / name).unlink()
        run = subprocess.run([sys.executable, str(copy / "build_library.py"), str(source)],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            print("build_library.py failed:\n" + run.stdout)
            return 1
        differ = [n for n in OUTPUTS if (copy / n).read_bytes() != (HERE / n).read_bytes()]
    for name in differ:
        print(f"{name}: differs from what build_library.py writes")
    print("library files " + ("as generated" if not differ else "not as generated"))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
