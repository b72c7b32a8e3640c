#!/usr/bin/env python3
"""The order rules of check_layers.py on small made-up projects: a target
graph, each target's folder and sources, and the includes they reach."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

ROOT = os.path.abspath(os.sep + "progetto")
LAYERS = {"platform": 1, "common": 2, "app": 3}
OUTSIDE = {"tools", "data", "tests", "bench"}
# name: (folder, sources)
TARGETS = {
    "vesk_db": ("platform/db", ["platform/db/database.cpp"]),
    "vesk_common": ("common", ["common/kit.cpp"]),
    "vesk": ("app", ["app/main.cpp"]),
    "vesk_testsupport": ("tests/support", ["tests/support/testsupport.cpp"]),
    "tst_kit": ("tests/common", ["tests/common/tst_kit.cpp"]),
    "vesk_benchsupport": ("bench", ["bench/benchsupport.cpp"]),
    "vesk_csv": ("tools/mkdb", ["tools/mkdb/csv.cpp"]),
}
# The program as it should be: each layer on the one below, the tests and
# benchmarks on all of them.
LINKS = {
    "vesk_common": {"vesk_db", "Qt6::Core"},
    "vesk": {"vesk_common"},
    "vesk_testsupport": {"vesk_common"},
    "tst_kit": {"vesk_testsupport", "vesk", "vesk_csv"},
    "vesk_benchsupport": {"vesk", "vesk_testsupport"},
}
INCLUDES = {
    "vesk_common": [("common/kit.cpp", "platform/db/database.h")],
    "tst_kit": [("tests/common/tst_kit.cpp", "app/frmmenu.h"),
                ("tests/common/tst_kit.cpp", "tests/support/testsupport.h")],
}


def faults(links=None, includes=None, sources=None):
    """check_layers' order faults of the program with some links, includes
    and sources added."""
    graph = {n: set(t) for n, t in LINKS.items()}
    for name, more in (links or {}).items():
        graph.setdefault(name, set()).update(more)
    built = {n: ("STATIC_LIBRARY", folder, list(src) + (sources or {}).get(n, []))
             for n, (folder, src) in TARGETS.items()}
    included = {n: [] for n in built}
    for name, pairs in list(INCLUDES.items()) + list((includes or {}).items()):
        for path, header in pairs:
            included[name].append((os.path.join(ROOT, path), header, os.path.join(ROOT, header)))
    return check_layers.order_faults(ROOT, graph, built, included, LAYERS, OUTSIDE)


class OrderRules(unittest.TestCase):
    def test_the_program_in_order(self):
        self.assertEqual(faults(), [])

    def test_out_of_order(self):
        # (what is added, a piece of the one fault it must give)
        cases = {
            "a lower layer links a higher one":
                ({"links": {"vesk_db": {"vesk_common"}}}, "vesk_db (layer 1) links vesk_common (layer 2)"),
            "a lower layer includes a higher one's header":
                ({"includes": {"vesk_db": [("platform/db/database.cpp", "app/frmmenu.h")]}},
                 'includes "app/frmmenu.h" (layer 3)'),
            "the program links the tests' support":
                ({"links": {"vesk": {"vesk_testsupport"}}}, "vesk (layer 3) links vesk_testsupport (outside"),
            "a layer links a benchmark target":
                ({"links": {"vesk_db": {"vesk_benchsupport"}}}, "vesk_db (layer 1) links vesk_benchsupport (outside"),
            "a layer links a generator's library":
                ({"links": {"vesk_common": {"vesk_csv"}}}, "vesk_common (layer 2) links vesk_csv (outside"),
            "a layer includes a test header":
                ({"includes": {"vesk_common": [("common/kit.cpp", "tests/support/testsupport.h")]}},
                 'common/kit.cpp includes "tests/support/testsupport.h" (outside the layers)'),
            "a layer includes a benchmark header":
                ({"includes": {"vesk": [("app/main.cpp", "bench/floor.h")]}},
                 'app/main.cpp includes "bench/floor.h" (outside the layers)'),
            "a layer lists a test's source":
                ({"sources": {"vesk_common": ["tests/support/modali.cpp"]}},
                 "vesk_common (layer 2) lists tests/support/modali.cpp (outside the layers)"),
        }
        for case, (added, expected) in cases.items():
            with self.subTest(case):
                found = faults(**added)
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])


if __name__ == "__main__":
    unittest.main()
