#!/usr/bin/env python3
"""Checks the message catalogue messages.tsv.

The program looks up exactly the ids below; a missing id shows as an empty
caption or message, an unknown one is dead weight. Each line must be
id<TAB>Italiano<TAB>Inglese, ids ascending, both texts non-empty, and the only
escapes inside a text are \\n, \\t and \\\\.

Usage: check_catalogue.py [path/to/messages.tsv]
Exit status 0 when the file is sound, 1 otherwise (every fault is listed).
"""
import os
import sys

# The ids the program looks up, as ranges.
ID_RANGES = """
100, 102-139, 140-168, 170-175, 176-182, 200-203, 300-340, 342-358, 360, 365-367, 380-382, 400-404,
501-515, 517-525, 526, 530-540, 550-556, 560-562, 565, 569-581, 591-593,
600-619, 621-633, 640-653, 670, 680, 690, 700, 701-710, 712-719, 720,
722-745, 750-758, 760-768, 770, 774-789, 791-803, 821, 830, 831, 834-836,
840, 842-846, 850, 853-855, 857-860, 862-867, 872, 879, 880, 890, 891,
900-904, 905, 906, 910-921, 923-925, 930, 931, 934, 936-940, 1000-1014,
1020-1027, 1030-1038, 1040-1043, 1046-1048, 1050, 1060-1076, 1080-1089,
1090-1100, 2000, 2001, 2010-2017, 2019-2037, 2040-2060, 3000-3005, 3010-3012,
3100, 3101, 3110, 3111, 3120, 3200-3203, 3300-3303, 3400-3406, 3450-3453
"""
EXPECTED_COUNT = 582
HEADER = "id\tItaliano\tInglese"
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}


def expected_ids():
    ids = []
    for part in ID_RANGES.replace("\n", " ").split(","):
        part = part.strip()
        if "-" in part:
            lo, hi = (int(x) for x in part.split("-"))
            ids.extend(range(lo, hi + 1))
        else:
            ids.append(int(part))
    return ids


def unescape(text):
    """Returns (text, error); error names the first bad escape."""
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            if i + 1 >= len(text):
                return None, "text ends with a lone backslash"
            e = text[i + 1]
            if e not in ESCAPES:
                return None, "unknown escape \\" + e
            out.append(ESCAPES[e])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out), None


def check(path):
    faults = []
    try:
        raw = open(path, "rb").read()
    except OSError as e:
        return [str(e)], 0
    try:
        content = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["not UTF-8: %s" % e], 0
    if content.startswith("\ufeff"):
        faults.append("starts with a byte-order mark")
        content = content[1:]
    if "\r" in content:
        faults.append("contains carriage returns (lines must end with LF only)")
    if not content.endswith("\n"):
        faults.append("last line has no line break")
    lines = content.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != HEADER:
        faults.append("first line must be the header %r" % HEADER)

    expected = expected_ids()
    assert len(expected) == EXPECTED_COUNT == len(set(expected))
    seen = []
    for n, line in enumerate(lines[1:], start=2):
        fields = line.split("\t")
        if len(fields) != 3:
            faults.append("line %d: %d fields, not 3" % (n, len(fields)))
            continue
        key, it, en = fields
        if not key.isdigit():
            faults.append("line %d: id %r is not a number" % (n, key))
            continue
        ident = int(key)
        if seen and ident <= seen[-1]:
            faults.append("line %d: id %d is not above the previous id %d" % (n, ident, seen[-1]))
        seen.append(ident)
        for column, text in (("Italiano", it), ("Inglese", en)):
            value, error = unescape(text)
            if error:
                faults.append("line %d, id %d, %s: %s" % (n, ident, column, error))
            elif value == "":
                faults.append("line %d, id %d: %s is empty" % (n, ident, column))

    have = set(seen)
    dupes = sorted({i for i in seen if seen.count(i) > 1})
    missing = sorted(set(expected) - have)
    extra = sorted(have - set(expected))
    if dupes:
        faults.append("ids more than once: %s" % dupes)
    if missing:
        faults.append("ids missing: %s" % missing)
    if extra:
        faults.append("ids the program never looks up: %s" % extra)
    return faults, len(seen)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "messages.tsv")
    faults, rows = check(path)
    for f in faults:
        print("%s: %s" % (path, f))
    if faults:
        print("%d fault(s)" % len(faults))
        return 1
    print("%s: %d ids, all present, both languages filled" % (path, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
