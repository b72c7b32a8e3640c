#!/usr/bin/env python3
"""Build the contaminant library from the gathered reference tables.

    python3 build_library.py [SOURCE_DIR]

SOURCE_DIR holds the reference CSVs (default: shared/data/library in the folder
that holds the repository, found from this script's place, not from the
working directory). Writes contaminanti.csv, provenance.csv and README.md next
to this script.
Python 3 standard library only. The committed CSVs are what the build reads;
this script exists so that a reviewer can regenerate and audit them.
"""

import csv
import re
import sys
from collections import OrderedDict
from decimal import Decimal
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent
# ../shared/data/library from the repository's root (HERE is data/library).
DEFAULT_SOURCE = HERE.parents[1].parent / "shared" / "data" / "library"
SRC = DEFAULT_SOURCE   # the command line may name another folder

COLUMNS = (
    "ID,Descrizione,Description,Cas,AbilLNAPL,DM471_Res,DM471_Ind,DM471_Falda,"
    "Lag_Res,Lag_Ind,Lag_Res_Falda,Lag_Ind_Falda,HW,Sol,H,KocKol,Dair,Dwat,"
    "TdiIng,SfIng,TdiInal,SfInal,Metalli,DABSI,Vapr,Acquesuperf,Cancerogeno,"
    "Cavita_Nasali,Cardiovascolare_Sistema,Fegato,Gastrointestinale_Apparato,"
    "Ghiandole_Surrenali,Immunologico_Sistema,Milza,Mortalita,Neurologico_Apparato,"
    "Pelle,Peso_Corporeo,Reni,Respiratorio_Apparato,Riproduzione,Sangue,Sviluppo"
).split(",")
ORGANS = COLUMNS[27:]
LIMITS = ["DM471_Res", "DM471_Ind", "DM471_Falda"]
LAG = ["Lag_Res", "Lag_Ind", "Lag_Res_Falda", "Lag_Ind_Falda"]
PROPS = ["HW", "Sol", "H", "KocKol", "Dair", "Dwat", "Vapr"]
TOX = ["TdiIng", "SfIng", "TdiInal", "SfInal", "DABSI"]
TEXT_FIELDS = ["Descrizione", "Description", "Cas"]
FLAG_VALUES = {"AbilLNAPL": "1", "Metalli": "x", "Cancerogeno": "1", **{o: "x" for o in ORGANS}}


def read_table(name):
    """Rows of a reference CSV; its leading '#' lines are the source notes."""
    with open(SRC / name, encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines))


NEWER_ACTION = r"(replace|fill)(?: ([0-9.e-]+))?(?: \(([^()]*)\))?"


def read_newer():
    """toxicity_epa_newer.csv: its rows, and the notes among them ('#' lines after the header),
    each joined into one text."""
    with open(SRC / NEWER, encoding="utf-8", newline="") as f:
        lines = list(f)
    start = next(i for i, line in enumerate(lines) if not line.startswith("#"))
    notes = []
    for i, line in enumerate(lines[start:]):
        if line.startswith("#"):
            text = line[1:].strip()
            if lines[start + i - 1].startswith("#") and notes:
                notes[-1] += " " + text
            else:
                notes.append(text)
    rows = list(csv.DictReader(line for line in lines[start:] if not line.startswith("#")))
    for r in rows:
        assert None not in r and None not in r.values(), r   # every row as long as the header
    return rows, notes


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


# --------------------------------------------------------------------------
# Source descriptions used in the provenance file

SOIL_FILE = "csc_dlgs152_soil.csv"
SOIL_REST = "csc_dlgs152_soil_rest.csv"
SOIL_62 = "csc_soil_rows62plus.csv"
GW_FILE = "csc_dlgs152_groundwater.csv"
GW_REST = "csc_dlgs152_groundwater_rest.csv"
RSL = "properties_epa_rsl_chemparams_2020.csv"
JEM = "properties_epa_jem_v6.csv"
TOXF = "toxicity.csv"
IRISF = "toxicity_iris.csv"
NEWER = "toxicity_epa_newer.csv"
SURFACE = "surface_water_targets.csv"

TAB1 = "D.Lgs. 152/2006 Parte IV Titolo V All. 5 Tab. 1"
TAB2 = "D.Lgs. 152/2006 Parte IV Titolo V All. 5 Tab. 2"
# Web copies of Tab. 1 and how far each one could be read (file header).
SOIL_PAGES = [("ecosurvey.it/tag/decreto-1522006", 61),
              ("laboratorio.lauricella-lam.it/category/normativa", 48),
              ("ecosurvey.it/?p=13906", 23)]
GW_SNPA = ("SNPA 'La falda di Massa Carrara da bonificare', archived at 123dok.org")
GW_ECO = "Ecosurvey 'Soglie di Contaminazione acque sotterranee', ecosurvey.it/tag/sito-contaminato/page/2"
RSL_DESC = "USEPA RSL chemical-specific parameters, May 2020 copy (gauss-ma/toxDB EPA/199955.xlsx)"
JEM_DESC = "USEPA J&E model v6 CHEM_DATA, May 2017 RSL (CDCgov/vapintr)"

# The last row of each table that the material read without a break: a
# substance of the same groups that is absent from those rows has no limit.
SOIL_READ_THROUGH = 61
GW_READ_THROUGH = 62


# --------------------------------------------------------------------------
# Decisions where the material leaves a choice (each one is in the README)

# Composite or descriptive names in names_cas.csv -> (Descrizione, Description)
NAME_OVERRIDES = {
    "Composti organostannici / Stagno": ("Stagno", "Tin"),
    "Indenopirene / Indeno(1,2,3-c,d)pirene": ("Indeno(1,2,3-c,d)pirene", "Indeno[1,2,3-cd]pyrene"),
    "Sommatoria policiclici aromatici (soil: da 25 a 34; groundwater: 31,32,33,36)": (
        "Sommatoria policiclici aromatici (suolo: righe da 25 a 34 della Tab. 1; falda: righe 31, 32, 33, 36 della Tab. 2)",
        "Sum of polycyclic aromatics (soil: rows 25 to 34 of Tab. 1; groundwater: rows 31, 32, 33, 36 of Tab. 2)"),
    "Sommatoria organici aromatici (da 20 a 23)": (
        "Sommatoria organici aromatici (da 20 a 23)", "Sum of aromatic organics (rows 20 to 23)"),
    "Sommatoria organoalogenati": ("Sommatoria organoalogenati", "Sum of organohalogens"),
    "Cloronitrobenzeni (ognuno) - orto": ("Cloronitrobenzeni (ognuno) - orto", "Chloronitrobenzene, o-"),
    "Cloronitrobenzeni (ognuno) - para": ("Cloronitrobenzeni (ognuno) - para", "Chloronitrobenzene, p-"),
    "Diossine e furani (sommatoria PCDD/PCDF, conversione T.E.) - reference congener 2,3,7,8-TCDD": (
        "Diossine e furani (sommatoria PCDD/PCDF, conversione T.E.)",
        "Dioxins and furans (PCDD/PCDF, TEQ as 2,3,7,8-TCDD)"),
    "Esteri dell'acido ftalico - e.g. Di-2-etilesilftalato": (
        "Di-2-etilesilftalato (esteri dell'acido ftalico)", "Bis(2-ethylhexyl)phthalate"),
    "Idrocarburi leggeri C<=12": ("Idrocarburi leggeri C<=12", "Light petroleum hydrocarbons C<=12"),
    "Idrocarburi pesanti C>12": ("Idrocarburi pesanti C>12", "Heavy petroleum hydrocarbons C>12"),
    "Idrocarburi totali": ("Idrocarburi totali", "Total petroleum hydrocarbons"),
    "Amianto": ("Amianto", "Asbestos"),
    "PCB": ("PCB", "Polychlorinated Biphenyls (PCBs)"),
}

# Table names that differ from names_cas.csv in more than punctuation.
TABLE_NAME_ALIASES = {"Sommatoria (31, 32, 33, 36)", "Sommatoria policiclici aromatici (da 25 a 34)"}

# Where the property table has several entries for one CAS number.
RSL_PICK = {"7440-43-9": "Cadmium (Diet)", "7439-96-5": "Manganese (Non-diet)",
            "1336-36-3": "~Polychlorinated Biphenyls (high risk)"}

# Source values that are not used, with the reason.
REJECTED = {
    ("1319-77-3", "HW"): "source value 324.42 is three times the isomers' 108.14 (sum, not a molecular weight)",
    ("1319-77-3", "Dair"): "computed in the source from the wrong molecular weight 324.42",
    ("1319-77-3", "Dwat"): "computed in the source from the wrong molecular weight 324.42",
    ("1332-21-4", "SfInal"): "GSI asbestos unit risk is per fibre concentration, not per µg/m³: no conversion",
}

# Groundwater limit 1,1,2-Tricloroetano: the SNPA copy (0.2 µg/l) is kept over
# Ecosurvey's 0,02 (see README).
GW_CONFLICTS = {
    51: "conflict: 0.2 µg/l in the SNPA copy (kept) vs 0,02 µg/l on both Ecosurvey pages",
}

# Free product: an organic liquid lighter than water and poorly soluble.
LNAPL_MAX_SOLUBILITY = 10000.0   # mg/l
ROOM_TEMPERATURE = 25.0          # °C: melting point below it -> liquid
ATMOSPHERE = 760.0               # mm Hg: vapour pressure above it -> gas
# Rows without properties that still stand for free product: the aromatics sum
# (all its members qualify) and the petroleum hydrocarbons (RSL surrogates).
LNAPL_GROUPS = {
    "Sommatoria organici aromatici (da 20 a 23)": ("members", [20, 21, 22, 23]),
    "Idrocarburi leggeri C<=12": ("surrogate", ["Total Petroleum Hydrocarbons (Aliphatic Low)"]),
    "Idrocarburi pesanti C>12": ("surrogate", ["Total Petroleum Hydrocarbons (Aliphatic High)"]),
    "Idrocarburi totali": ("surrogate", ["Total Petroleum Hydrocarbons (Aliphatic Low)",
                                         "Total Petroleum Hydrocarbons (Aliphatic High)"]),
}

# Substances outside both the inorganic groups and the organic liquids.
LNAPL_NOT_APPLICABLE = {"1332-21-4": "asbestos, a mineral fibre"}

# Critical-effect systems (IRIS) and endpoint codes (MPCA) -> organ fields.
IRIS_SYSTEMS = {
    "Immune": "Immunologico_Sistema", "Hepatic": "Fegato", "Developmental": "Sviluppo",
    "Cardiovascular": "Cardiovascolare_Sistema", "Gastrointestinal": "Gastrointestinale_Apparato",
    "Respiratory": "Respiratorio_Apparato", "Urinary": "Reni", "Nervous": "Neurologico_Apparato",
    "Endocrine": None, "Other": None,
}
EFFECT_WORDS = {"body weight": "Peso_Corporeo", "mortality": "Mortalita",
                "nasal": "Cavita_Nasali", "neurotox": "Neurologico_Apparato"}
MPCA_CODES = {
    "Blood": "Sangue", "Cardio": "Cardiovascolare_Sistema", "Digest": "Gastrointestinale_Apparato",
    "Immune": "Immunologico_Sistema", "Kidney": "Reni", "Liver": "Fegato",
    "Neuro": "Neurologico_Apparato", "Repro": "Riproduzione", "Resp": "Respiratorio_Apparato",
    "Skin": "Pelle", "Eyes": None, "Systemic": None,
}


# Toxicity sources by rank: a value replaces only one of a worse (higher)
# rank. IRIS first, then the other USEPA assessments (PPRTV; the May 2017 RSL
# compilation), then the older GSI database.
RANK = {"IRIS": 0, "USEPA": 1, "GSI": 2}
NEWER_SOURCES = {
    "IRIS": ("USEPA IRIS", "USEPA IRIS cancer values as scraped by USEPA on 2022-10-21 (GitHub "
             "USEPA/toxvaldbstage 'IRIS_cancer_clean 2022-10-21.xlsx', commit 3381dfd)"),
    "PPRTV": ("USEPA PPRTV", "USEPA PPRTV chemical list as scraped on 2023-01-23 (GitHub USEPA/toxvaldbstage "
              "Python/document_webscrape/pprtv_cphea/pprtv_cphea_chemicals_20230123.xlsx, commit b929c33)"),
}
# The two newer values from outside that ranking. Each fills a cell that is
# empty otherwise and would rate its pathway as harmless; the caveat goes
# into the provenance and the value counts as provisional.
OUTSIDE_RANKING = {
    ("5", "SfInal"): ("California OEHHA",
                      "California OEHHA unit risk of 2020 for cobalt metal and water-insoluble compounds: "
                      "a state agency, outside the library's USEPA ranking; no USEPA unit risk in the material"),
    ("105", "SfIng"): ("USEPA HEAST, under review",
                       "USEPA HEAST, under review: a table older than IRIS, outside the library's ranking and "
                       "marked by its own source 'Under review, number subject to change'; no IRIS or PPRTV oral slope "
                       "factor for 2,3,7,8-TCDD in the material"),
}
# Inhalation values kept at their source's upper tier: the library has one
# inhalation slope factor, which the program applies to vapour and to dust
# alike, so a tier that covers vapour only would understate the dust. CAS ->
# (the lower tier as an inhalation unit risk per µg/m³, the upper tier per
# mg/kg-day, the note of the newer file that says why it has no row).
UPPER_TIER = {
    "1336-36-3": ("1E-4", "2", "PCB inhalation:"),
}

# USEPA weights of evidence quoted with the newer values.
WOE_CARCINOGEN = ("Carcinogenic to humans", "Likely to be carcinogenic to humans")
WOE_OTHER = ("Suggestive evidence of carcinogenic potential",)

# Carcinogenic PAHs: slope factors of benzo(a)pyrene times the USEPA relative
# potency factors (listed in the README of the reference data).
BAP_CAS = "50-32-8"
PAH_RPF = OrderedDict([("56-55-3", "0.1"), ("205-99-2", "0.1"), ("207-08-9", "0.01"),
                       ("218-01-9", "0.001"), ("53-70-3", "1"), ("193-39-5", "0.1")])
RPF_DESC = ("USEPA relative potency factors, Provisional Guidance for Quantitative Risk Assessment of "
            "Polycyclic Aromatic Hydrocarbons, EPA/600/R-93/089, 1993, as the RSL tables apply them "
            "(README of the reference data)")

# Surface-water targets: the first list that has the substance.
SURFACE_LISTS = OrderedDict([
    ("a", "Italian environmental quality standard for inland surface waters, D.Lgs. 152/2006 "
          "Parte III All. 1 Tab. 1/B (SQA-MA), archived copy 123dok.org, rows 1-20"),
    ("b", "EU annual-average environmental quality standard for inland surface waters, Directive "
          "2008/105/EC Annex I Part A (AA-EQS), legislation.gov.uk, entries 1-15"),
    ("c", "US EPA National Recommended Water Quality Criteria, human health, water + organism, "
          "scraped 2023-02-28 (GitHub USEPA/toxvaldbstage source_epa_ow_nrwqc_hhc_20230228.xlsx, "
          "commit 5403fee)"),
])


# --------------------------------------------------------------------------
# The library rows

class Library:
    def __init__(self):
        self.rows = []          # OrderedDict per substance
        self.prov = []          # (ID, field, source)
        self.why = {}           # (ID, field) -> (kind, reason) for empty cells
        self.unmapped = []      # organ endpoints with no field
        self.meta = {}          # ID -> names_cas row and extra facts
        self.tox = {}           # (ID, field) -> origin of a toxicity value (rank, number read, tag)
        self.changes = []       # values a later source replaced or filled: (ID, field, old, new, source)
        self.kept = []          # newer values the source ranking did not let in: (ID, field, value, why)
        self.unchecked = []     # values a quoted source defers to IRIS for, not in the IRIS table read
        self.upper_tier = []    # inhalation slope factors kept at the upper tier: (row, value, lower, upper)

    def set(self, row, field, value, source):
        assert value != "" and source and row[field] == "", (row["ID"], field)
        row[field] = value
        self.prov.append((row["ID"], field, source))
        self.why.pop((row["ID"], field), None)   # a later pass may fill a cell found empty

    def replace(self, row, field, value, source):
        """A later pass overrules a value: the cell and its one source change together."""
        assert value != "" and source and row[field] != "", (row["ID"], field)
        (at,) = [i for i, p in enumerate(self.prov) if p[:2] == (row["ID"], field)]
        row[field] = value
        self.prov[at] = (row["ID"], field, source)

    def annotate(self, row, field, text):
        """A later pass adds a remark to the source of a value."""
        (at,) = [i for i, p in enumerate(self.prov) if p[:2] == (row["ID"], field)]
        self.prov[at] = (row["ID"], field, self.prov[at][2] + "; " + text)

    def empty(self, row, field, kind, reason):
        assert row[field] == ""
        self.why[(row["ID"], field)] = (kind, reason)


def ug_per_l_to_mg_per_l(text):
    """Exact decimal division by 1000, written in plain form."""
    value = Decimal(text) / Decimal(1000)
    return format(value.normalize(), "f")


def derived(text, factor):
    """Exact product of the decimal source value, rounded once to a double."""
    return repr(float(Fraction(text) * factor))


def soil_pages(n):
    return ", ".join(page for page, last in SOIL_PAGES if n <= last)


def main():
    names = read_table("names_cas.csv")
    soil = read_table(SOIL_FILE) + read_table(SOIL_REST)
    gw = read_table(GW_FILE) + read_table(GW_REST)
    soil62 = read_table(SOIL_62)
    rsl = read_table(RSL)
    jem = read_table(JEM)
    tox = read_table(TOXF)
    iris = read_table(IRISF)
    conflicts = read_table("toxicity_conflicts.csv")
    newer, newer_notes = read_newer()
    surface = read_table(SURFACE)

    soil_by_n = {int(r["n"]): r for r in soil if r["n"]}
    soil_by_name = {r["sostanza"]: r for r in soil if not r["n"]}
    gw_by_n = {int(r["n"]): r for r in gw if r["n"]}
    gw_by_name = {r["sostanza"]: r for r in gw if not r["n"]}
    rsl_by_cas = {}
    for r in rsl:
        if r["cas"]:
            rsl_by_cas.setdefault(r["cas"], []).append(r)
    rsl_by_analyte = {r["analyte"]: r for r in rsl}
    jem_by_cas = {r["cas"]: r for r in jem}
    iris_by_cas = {r["cas"]: r for r in iris}
    tox_by_key = {}
    for r in tox:
        tox_by_key[r["cas"] or r["substance"]] = r
    newer_cas = {n["ID"]: n for n in newer if n["field"] == "Cas"}
    surface_by_id = {}
    for r in surface:
        surface_by_id.setdefault(r["ID"], []).append(r)

    lib = Library()

    # Order: Tab. 1 rows, then rows only in Tab. 2, then the expected members
    # whose row was not read.
    def order(r):
        if r["n_soil"]:
            return (0, int(r["n_soil"]))
        if r["n_gw"]:
            return (1, int(r["n_gw"]))
        return (2, 0)
    ordered = sorted(names, key=order)   # stable: keeps the file order within a key

    for ident, nc in enumerate(ordered, start=1):
        row = OrderedDict((c, "") for c in COLUMNS)
        row["ID"] = str(ident)
        lib.rows.append(row)
        n_soil = int(nc["n_soil"]) if nc["n_soil"] else None
        n_gw = int(nc["n_gw"]) if nc["n_gw"] else None
        srow = soil_by_n.get(n_soil) if n_soil else soil_by_name.get(nc["italian"])
        grow = gw_by_n.get(n_gw) if n_gw else gw_by_name.get(nc["italian"])
        is_group = nc["cas_source"].startswith("no single CAS")
        tox_key = nc["cas"] or nc["english"]
        cas_src = f"names_cas.csv ({nc['cas_source']})"
        if row["ID"] in newer_cas:
            # A CAS found with a newer toxicity value: the properties follow it as for any substance.
            n = newer_cas.pop(row["ID"])
            assert not nc["cas"] and n["value"] in n["quote"], n
            same_substance(n, nc["italian"])
            nc = dict(nc, cas=n["value"])
            cas_src = f"{NEWER} Cas: {newer_source(n, 'PPRTV')}, quote \"{n['quote']}\""
        lib.meta[row["ID"]] = dict(nc=nc, n_soil=n_soil, n_gw=n_gw, group=is_group)

        # ---- names
        for table_row in (srow, grow):
            if table_row and table_row["sostanza"] not in TABLE_NAME_ALIASES:
                key = re.sub(r"[^a-z0-9]", "", table_row["sostanza"].lower())
                assert key in re.sub(r"[^a-z0-9]", "", nc["italian"].lower()), (table_row, nc)
        rows_read = ", ".join([f"{SOIL_FILE} row {n_soil}"] * bool(n_soil) + [f"{GW_FILE} row {n_gw}"] * bool(n_gw))
        ita = (srow or grow or {}).get("sostanza") or nc["italian"]
        ita_src = f"table wording, {rows_read}" if rows_read else "names_cas.csv (table row not read)"
        eng = re.sub(r' \((RSL entry|table row|original row).*$', "", nc["english"])
        eng_src = "names_cas.csv (USEPA RSL chemical name)"
        if nc["italian"] in NAME_OVERRIDES:
            new_ita, new_eng = NAME_OVERRIDES[nc["italian"]]
            if new_ita != ita:
                ita, ita_src = new_ita, f"{ita_src}, wording '{ita}' rewritten in build_library.py NAME_OVERRIDES"
            if new_eng != eng:
                eng, eng_src = new_eng, "translation of the Italian name (build_library.py NAME_OVERRIDES)"
        lib.set(row, "Descrizione", ita, ita_src)
        lib.set(row, "Description", eng, eng_src)
        if nc["cas"]:
            lib.set(row, "Cas", nc["cas"], cas_src)
        else:
            kind = "none" if is_group else "gap"
            lib.empty(row, "Cas", kind, "group or sum: no single CAS" if is_group else "no CAS in the sources read")

        # ---- limits
        fill_soil_limits(lib, row, n_soil, srow, grow, n_gw, soil62)
        fill_groundwater_limit(lib, row, n_gw, grow, n_soil, srow)
        fill_lag(lib, row)
        fill_surface_water(lib, row, surface_by_id.get(row["ID"], []))

        # ---- inorganic flag
        group = (srow or grow or {}).get("group", "")
        inorganic = group in ("Composti inorganici", "Metalli", "Inquinanti inorganici")
        if inorganic:
            lib.set(row, "Metalli", "x",
                    f"{SOIL_FILE if srow else GW_FILE} group '{group}' (inorganic substance)")
        lib.meta[row["ID"]]["inorganic"] = inorganic

        # ---- chemical-physical properties
        rsl_row = None
        if nc["cas"] and not is_group:
            candidates = rsl_by_cas.get(nc["cas"], [])
            if nc["cas"] in RSL_PICK:
                candidates = [c for c in candidates if c["analyte"] == RSL_PICK[nc["cas"]]]
            assert len(candidates) <= 1, nc
            rsl_row = candidates[0] if candidates else None
        lib.meta[row["ID"]]["rsl"] = rsl_row
        fill_properties(lib, row, rsl_row, jem_by_cas.get(nc["cas"]) if nc["cas"] else None,
                        inorganic, is_group)

        # ---- toxicity, organs
        trow = None if is_group else tox_by_key.get(tox_key)
        lib.meta[row["ID"]]["trow"] = trow
        fill_toxicity(lib, row, trow, iris_by_cas, jem_by_cas, is_group)
        fill_organs(lib, row, trow, is_group)
    assert not newer_cas, newer_cas

    # Newer values where their rank allows, then the PAHs from the final benzo(a)pyrene.
    apply_newer_toxicity(lib, newer)
    iris_deferrals(lib, newer)
    keep_upper_tier(lib, newer, newer_notes)
    derive_pah_slope_factors(lib)

    # Flags last: the carcinogen flag reads the final slope factors, the
    # free-product flag of the aromatics sum looks at its members.
    for row in lib.rows:
        fill_carcinogen(lib, row)
        fill_lnapl(lib, row, rsl_by_analyte)

    check(lib, rsl_by_cas, tox_by_key, iris_by_cas)
    write_outputs(lib, conflicts, rsl_by_cas, jem_by_cas)


def fill_soil_limits(lib, row, n_soil, srow, grow, n_gw, soil62):
    cols = (("DM471_Res", "col_A_mg_kg", "col. A (residential)"),
            ("DM471_Ind", "col_B_mg_kg", "col. B (industrial)"))
    for field, col, label in cols:
        value = srow[col] if srow else ""
        if value:
            if n_soil:
                src = (f"{SOIL_FILE} row {n_soil} ({TAB1} {label}, mg/kg s.s.; "
                       f"web copies: {soil_pages(n_soil)})")
                if srow["note"]:
                    src += f"; note: {srow['note']}"
            else:
                src = (f"{SOIL_REST} '{srow['sostanza']}' ({TAB1} {label}, mg/kg; single secondary "
                       f"source: GitHub JavaScript constant 'Modulo Ambiente - DDA'; unconfirmed, row number not read)")
                if field == "DM471_Res":
                    others = [r["source"].split(",")[0] for r in soil62
                              if r["sostanza"] == srow["sostanza"] and r["col_A"] == value
                              and "GitHub" not in r["source"]]
                    if others:
                        src += f"; same value in {SOIL_62}: " + "; ".join(others)
            lib.set(row, field, value, src)
        elif srow and n_soil:
            lib.empty(row, field, "gap", f"Tab. 1 row {n_soil}: value cut off in the archived copy")
        elif n_gw and n_gw <= SOIL_READ_THROUGH:
            lib.empty(row, field, "none", f"not in Tab. 1 (its groups, rows 1-{SOIL_READ_THROUGH}, were read in full)")
        elif lib.meta[row["ID"]]["group"] and grow:
            lib.empty(row, field, "gap", "groundwater parameter; no soil value in the material")
        elif n_gw:
            lib.empty(row, field, "gap", f"Tab. 1 rows after {SOIL_READ_THROUGH + 1} not read")
        else:
            lib.empty(row, field, "gap", "Tab. 1 row not read (membership not verified)")


def fill_groundwater_limit(lib, row, n_gw, grow, n_soil, srow):
    field = "DM471_Falda"
    value = grow["valore_limite"] if grow else ""
    if value:
        unit = grow["unit"]
        if unit == "ug/l":
            mg = ug_per_l_to_mg_per_l(value)
            how = f"{value} µg/l ÷ 1000"
        else:
            assert unit == "mg/l", grow
            mg, how = value, f"{value} mg/l as printed"
        if n_gw:
            copy = GW_SNPA if n_gw <= 62 else GW_ECO
            src = f"{GW_FILE if n_gw <= 62 else GW_REST} row {n_gw}: {how} ({TAB2}; {copy})"
            if n_gw in GW_CONFLICTS:
                src += "; " + GW_CONFLICTS[n_gw]
            if grow.get("note"):
                src += f"; note: {grow['note']}"
        else:
            src = (f"{GW_REST} '{grow['sostanza']}': {how} ({TAB2}; single secondary source: GitHub "
                   f"JavaScript constant 'Modulo Ambiente - DDA'; unconfirmed, row number not read)")
        lib.set(row, field, mg, src)
    elif grow and n_gw:
        lib.empty(row, field, "gap", f"Tab. 2 row {n_gw}: value cut off in the archived copy")
    elif n_soil and n_soil <= SOIL_READ_THROUGH:
        lib.empty(row, field, "none", f"not in Tab. 2 (rows 1-{GW_READ_THROUGH} were read in full)")
    elif lib.meta[row["ID"]]["group"] and srow:
        lib.empty(row, field, "gap", "soil parameter; no groundwater value in the material")
    elif n_soil:
        lib.empty(row, field, "gap", f"Tab. 2 rows after {GW_READ_THROUGH} not read")
    else:
        lib.empty(row, field, "gap", "Tab. 2 row not read (membership not verified)")


def fill_properties(lib, row, rsl_row, jem_row, inorganic, is_group):
    # field -> (RSL column, RSL reference column, J&E column)
    koc = ("Kd_L_kg", "Kd_ref", None) if inorganic else ("Koc_L_kg", "Koc_ref", "Koc_cm3_per_g")
    columns = {"HW": ("MW_g_mol", "MW_ref", "MW_g_per_mol"),
            "Sol": ("S_mg_L", "S_ref", "S_mg_per_L"),
            "H": ("H_dimensionless", "H_HLC_ref", "H25_dimensionless"),
            "KocKol": koc,
            "Dair": ("Dair_cm2_s", "D_ref", "Dair_cm2_per_s"),
            "Dwat": ("Dwater_cm2_s", "D_ref", "Dwat_cm2_per_s"),
            "Vapr": ("VP_mmHg", "VP_ref", "VP_mmHg")}
    cas = lib.meta[row["ID"]]["nc"]["cas"]
    for field, (col, ref, jcol) in columns.items():
        if is_group:
            lib.empty(row, field, "none", "group or sum: limits only, no properties")
            continue
        if (cas, field) in REJECTED:
            lib.empty(row, field, "gap", "source value rejected: " + REJECTED[(cas, field)])
            continue
        if rsl_row and rsl_row[col].strip():
            assert is_number(rsl_row[col]), (rsl_row["analyte"], col)
            lib.set(row, field, rsl_row[col],
                    f"{RSL} '{rsl_row['analyte']}' {col} (ref {rsl_row[ref] or 'not given'}; {RSL_DESC})")
        elif jem_row and jcol and is_number(jem_row[jcol].strip() or "x"):
            lib.set(row, field, jem_row[jcol].strip(), f"{JEM} '{jem_row['chemical']}' {jcol} ({JEM_DESC})")
        elif not rsl_row:
            lib.empty(row, field, "gap", "substance not in the property tables read")
        else:
            lib.empty(row, field, "gap", "the property tables give no value")


def tox_sources(trow):
    """toxicity.csv 'source' column -> {field key: source text}."""
    out = {}
    for part in trow["source"].split(" ; "):
        head, _, text = part.partition(": ")
        keys = head.split("/")
        if text and all(k in ("sfo", "rfd", "iur", "rfc", "absd") for k in keys):
            for k in keys:
                out[k] = text
    return out


def leading_number(text):
    m = re.match(r"\s*([0-9.]+(?:[eE][-+]?[0-9]+)?)", text or "")
    return float(m.group(1)) if m else None


def fill_toxicity(lib, row, trow, iris_by_cas, jem_by_cas, is_group):
    # library field, toxicity.csv column, source key, IRIS column, J&E column
    columns = [("SfIng", "sf_oral", "sfo", "sfo", None),
            ("TdiIng", "rfd_oral", "rfd", "rfd", None),
            ("SfInal", "iur", "iur", "iur", "IUR_as_in_sheet"),
            ("TdiInal", "rfc", "rfc", "rfc", "RfC_mg_m3"),
            ("DABSI", "abs_dermal", "absd", None, None)]
    if is_group:
        for field, *_ in columns:
            lib.empty(row, field, "none", "group or sum: limits only, no properties")
        return
    cas = trow["cas"] if trow else ""
    sources = tox_sources(trow) if trow else {}
    iris = iris_by_cas.get(cas) if cas else None
    jem = jem_by_cas.get(cas) if cas else None
    for field, col, key, icol, jcol in columns:
        value = trow[col] if trow else ""
        if not value:
            lib.empty(row, field, "gap", "no value in the toxicity sources read "
                                         "(IRIS, RSL 2017, GSI, newer IRIS and PPRTV values)")
            continue
        assert is_number(value), (trow["substance"], col)
        src = sources[key]
        # The file applied IRIS > RSL 2017 > GSI; prove it here.
        iris_value = leading_number(iris[icol]) if iris and icol else None
        jem_value = leading_number(jem[jcol]) if jem and jcol else None
        if src.startswith("USEPA IRIS"):
            assert iris_value == float(value), (trow["substance"], col)
            rank = RANK["IRIS"]
        elif src.startswith("USEPA J&E"):
            assert iris_value is None and jem_value == float(value), (trow["substance"], col)
            rank = RANK["USEPA"]
        else:
            assert src.startswith("GSI"), src
            assert iris_value is None and jem_value is None, (trow["substance"], col)
            rank = RANK["GSI"]
        if (cas, field) in REJECTED:
            lib.empty(row, field, "gap", "source value rejected: " + REJECTED[(cas, field)])
            continue
        origin = f"{TOXF} {col} = {value} ({src})"
        lib.tox[(row["ID"], field)] = dict(rank=rank, number=value, tag=None, origin=origin)
        if field == "SfInal":
            lib.set(row, field, derived(value, Fraction(1000 * 70, 20)),
                    f"derived: IUR × 1000 × 70 / 20 (20 m³/day, 70 kg) from {origin}")
        elif field == "TdiInal":
            lib.set(row, field, derived(value, Fraction(20, 70)),
                    f"derived: RfC × 20 / 70 (20 m³/day, 70 kg) from {origin}")
        else:
            lib.set(row, field, value, origin)


def carcinogen_bases(text):
    """The parts of a classification that call the substance a known or probable carcinogen."""
    bases = []
    for part in filter(None, text.split(" | ")):
        head, _, body = part.partition(": ")
        if head == "IRIS":
            # "inadequate for an assessment of human carcinogenic potential"
            # is no classification: whole words only, and no negative opening.
            if re.search(r"carcinogenic to humans|\bhuman carcinogen\b|^B[12]\b|^A\b", body, re.I) \
                    and not re.match(r"not |(data are )?inadequate", body, re.I):
                bases.append(part)
        elif head == "EPA WoE (GSI)":
            if body.split(";")[0].strip() in ("A", "B1", "B2"):
                bases.append(part.split(";")[0])
        elif head.startswith("IARC group"):
            if head.split()[2] in ("1", "2A"):
                bases.append(head)
        elif head == "NTP RoC15":
            if body in ("Known", "RAHC"):
                bases.append(part)
    return bases


def fill_carcinogen(lib, row):
    meta = lib.meta[row["ID"]]
    if meta["group"]:
        lib.empty(row, "Cancerogeno", "none", "group or sum: no classification of its own")
        return
    trow = meta["trow"]
    bases = carcinogen_bases(trow["carcinogen"]) if trow else []
    others = []   # bases from other files, each naming its source
    # Only the slope factors the library keeps (a rejected value is no basis).
    for field, label in (("SfIng", "oral slope factor"), ("SfInal", "inhalation unit risk")):
        if row[field]:
            t = lib.tox[(row["ID"], field)]
            if t["tag"]:
                others.append(f"{label} {t['number']} ({t['tag']})")
            else:
                bases.append(f"{label} {t['number']}")
    woe = meta.get("newer_woe")
    if woe and woe[0] in WOE_CARCINOGEN:
        others.append(f"{woe[1]}: {woe[0]} ({NEWER})")
    if bases or others:
        text = f"{TOXF} carcinogen/slope factors: " + "; ".join(bases) if bases else "carcinogen: "
        lib.set(row, "Cancerogeno", "1", text + ("; " if bases and others else "") + "; ".join(others))
        if not bases:
            lib.changes.append((row, "Cancerogeno", "", "1", others[0].split(":")[0]))
    elif woe:
        lib.empty(row, "Cancerogeno", "none", f"{woe[1]}: '{woe[0]}' ({NEWER}), not a known or probable carcinogen")
    elif not trow or not trow["carcinogen"]:
        lib.empty(row, "Cancerogeno", "gap", "no classification in the material")


def fill_organs(lib, row, trow, is_group):
    if is_group or not trow or not trow["target_organs"]:
        reason = "group or sum" if is_group else "no critical-effect data in the material"
        for organ in ORGANS:
            lib.empty(row, organ, "none" if is_group else "gap", reason)
        return
    found = OrderedDict()
    url_part = [p for p in trow["source"].split(" ; ") if "IRIS (" in p]
    iris_src = url_part[0].partition(": ")[2] if url_part else "USEPA IRIS"
    for part in trow["target_organs"].split(" | "):
        kind, _, body = part.partition(": ")
        if "MPCA" in kind:
            codes = re.sub(r"\[basis:.*?\]", "", body)
            basis = re.search(r"\[basis: (.*?)\]", body).group(1)
            for code in (c.strip() for c in codes.split(",")):
                organ = MPCA_CODES[code]
                where = f"{TOXF} target_organs: MPCA inhalation endpoint '{code}' (basis {basis}; " \
                        "MPCA-air/health-values Inhalation_Health_Benchmarks(IHBs).csv)"
                if organ:
                    found.setdefault(organ, []).append(where)
                else:
                    lib.unmapped.append((row["Descrizione"], f"MPCA '{code}'"))
        else:
            systems, _, effect = body.partition("; ")
            words = (systems + " " + effect).lower()
            for system in (s.strip() for s in systems.split(",")):
                if system in IRIS_SYSTEMS:
                    organ = IRIS_SYSTEMS[system]
                    if organ:
                        found.setdefault(organ, []).append(f"{TOXF} target_organs: {kind} system "
                                                           f"'{system}' ({iris_src})")
                    elif not any(w in words for w in EFFECT_WORDS):
                        lib.unmapped.append((row["Descrizione"], f"{kind} '{system}'"))
            for word, organ in EFFECT_WORDS.items():
                if word in words:
                    found.setdefault(organ, []).append(f"{TOXF} target_organs: {kind} effect "
                                                       f"'{word}' ({iris_src})")
    for organ, where in found.items():
        lib.set(row, organ, "x", " + ".join(where))


def fill_lnapl(lib, row, rsl_by_analyte):
    meta = lib.meta[row["ID"]]
    name = meta["nc"]["italian"]
    if name in LNAPL_GROUPS:
        how, refs = LNAPL_GROUPS[name]
        if how == "members":
            members = [r for r in lib.rows if lib.meta[r["ID"]]["n_soil"] in refs]
            assert len(members) == len(refs) and all(m["AbilLNAPL"] == "1" for m in members)
            lib.set(row, "AbilLNAPL", "1", "rule: every member of the sum (" +
                    ", ".join(m["Descrizione"] for m in members) + ") forms free product")
        else:
            dens = [rsl_by_analyte[a]["density_g_cm3"] for a in refs]
            assert all(float(d) < 1 for d in dens)
            lib.set(row, "AbilLNAPL", "1", "rule: petroleum hydrocarbons, lighter than water: density "
                    + ", ".join(f"{a} {d} g/cm³" for a, d in zip(refs, dens)) + f" ({RSL})")
        return
    if meta["group"] or meta["inorganic"]:
        return
    if meta["nc"]["cas"] in LNAPL_NOT_APPLICABLE:
        return
    r = meta["rsl"]
    if r is None:
        lib.empty(row, "AbilLNAPL", "gap", "no properties to judge free-product formation")
        return
    mp, vp, dens, sol = (r["MP_C"], r["VP_mmHg"], r["density_g_cm3"], r["S_mg_L"])
    if mp and float(mp) >= ROOM_TEMPERATURE:
        return   # a solid at room temperature
    if vp and float(vp) > ATMOSPHERE:
        return   # a gas at room temperature
    if dens and float(dens) >= 1:
        return   # sinks
    if not (mp and dens and sol):
        missing = [n for n, v in (("melting point", mp), ("density", dens), ("solubility", sol)) if not v]
        lib.empty(row, "AbilLNAPL", "gap", "property table gives no " + ", ".join(missing))
        return
    if float(sol) < LNAPL_MAX_SOLUBILITY:
        lib.set(row, "AbilLNAPL", "1",
                f"rule: organic liquid (MP {mp} °C, VP {vp} mm Hg), density {dens} g/cm³ < 1, "
                f"solubility {sol} mg/l < {LNAPL_MAX_SOLUBILITY:g} ({RSL} '{r['analyte']}')")


# --------------------------------------------------------------------------
# Later sources: newer toxicity values, PAH potencies, surface-water targets

def alnum(text):
    return re.sub(r"[^a-z0-9]", "", text.lower())


def same_substance(entry, descrizione):
    """The reference file names the library row its ID points at."""
    head = re.split(r" \(| - ", entry["substance"])[0]
    assert alnum(head) in alnum(descrizione), (entry["ID"], entry["substance"], descrizione)


def newer_source(entry, kind, detail=None):
    """The source of a toxicity_epa_newer.csv row in full; detail: the document it names."""
    return NEWER_SOURCES[kind][1] + (f"; {detail}" if detail else "")


def quoted_numbers(quote):
    """The numbers of a quote in exponent form: '6 x 10-6' -> '6e-6', '1.5E+5' -> '1.5e+5'."""
    out = [f"{m}e-{e}" for m, e in re.findall(r"(\d+(?:\.\d+)?)\s*[x×]\s*10-(\d+)", quote)]
    out += [f"{m}e{e}" for m, e in re.findall(r"(\d+(?:\.\d+)?)E([-+]\d+)", quote)]
    out += re.findall(r"\|\s*(\d+(?:\.\d+)?) per mg/kg-day", quote)
    return out


# Library field -> (factor from the quoted figure, what the figure is, its unit)
NEWER_UNITS = {
    "TdiIng": (Fraction(1), "RfD", "mg/kg-day"),
    "SfIng": (Fraction(1), "oral slope factor", "(mg/kg-day)⁻¹"),
    "TdiInal": (Fraction(20, 70), "RfC", "mg/m³"),
    "SfInal": (Fraction(1000 * 70, 20), "inhalation unit risk", "(µg/m³)⁻¹"),
}


def newer_rows(newer):
    """(row, kind, document) for each row of toxicity_epa_newer.csv: kind "IRIS", "PPRTV" or None
    (outside the ranking); a row whose source is "same row" shares the one before it."""
    kind = detail = None
    for n in newer:
        if n["source"] != "same row":
            m = re.search(r"\((?:PPRTV, )?(cfpub[^)]*)\)", n["source"])
            detail = m.group(1) if m else None
            if "pprtv" in n["source"].lower() or n["source"] == "PPRTV file":
                kind = "PPRTV"
            elif "IRIS" in n["source"]:
                kind = "IRIS"
            else:
                kind = None
        yield n, kind, detail


def apply_newer_toxicity(lib, newer):
    """toxicity_epa_newer.csv: each row replaces or fills one value, as the source ranking allows."""
    by_id = {r["ID"]: r for r in lib.rows}
    for n, kind, detail in newer_rows(newer):
        if n["field"] == "Cas":
            continue      # applied with the names
        row, field = by_id[n["ID"]], n["field"]
        same_substance(n, row["Descrizione"])
        m = re.fullmatch(NEWER_ACTION, n["action"])
        assert m, n["action"]
        action, old = m.group(1), m.group(2)
        assert (kind is None) == bool(re.search("outside|HEAST", n["action"])), n

        # The quoted figure in its own unit, converted as every library value.
        factor, what, unit = NEWER_UNITS[field]
        figures = [q for q in quoted_numbers(n["quote"]) if float(Fraction(q) * factor) == float(n["value"])]
        assert len(set(map(float, figures))) == 1, (n, quoted_numbers(n["quote"]))
        figure = figures[0]
        value = n["value"] if factor == 1 else derived(figure, factor)
        assert float(value) == float(n["value"]), n

        current = lib.tox.get((row["ID"], field))
        if action == "replace":
            assert current and abs(float(row[field]) / float(old) - 1) < 1e-3, (n, row[field])
        else:
            assert not current and row[field] == "", n
        if kind is None:
            tag, caveat = OUTSIDE_RANKING[(row["ID"], field)]
            assert action == "fill"
            source, rank = f"{caveat}; {n['source']}", len(RANK)
        else:
            tag = NEWER_SOURCES[kind][0]
            source = newer_source(n, kind, detail)
            rank = RANK["IRIS" if kind == "IRIS" else "USEPA"]
            if current and current["rank"] <= rank:
                lib.kept.append((row, field, n["value"], f"{tag}; the library's value ranks as high or higher"))
                continue
        if what in ("oral slope factor", "RfD"):
            how = f"{NEWER} {field}"
        else:
            how = f"derived: {what} {figure} {unit} × {factor_text(factor)} from {NEWER} {field}"
        text = f"{how}: {source}, quote \"{n['quote']}\""
        if current:
            text += f"; replaces {row[field]} from {current['origin']}"
            lib.changes.append((row, field, row[field], value, tag))
            lib.replace(row, field, value, text)
        else:
            lib.changes.append((row, field, "", value, tag))
            lib.set(row, field, value, text)
        lib.tox[(row["ID"], field)] = dict(rank=rank, number=figure, tag=tag, origin=text)
        if kind:
            quoted_woe(lib, n, tag)
    # The CAS-only row of a substance without toxicity values.
    for n in newer:
        if n["field"] == "Cas":
            quoted_woe(lib, n, NEWER_SOURCES["PPRTV"][0])


# The columns of a PPRTV list row as quoted: name | CAS | year | ... | RfC | RfD [| weight of evidence].
PPRTV_COLUMNS = {4: ("TdiInal", "RfC"), 5: ("TdiIng", "RfD")}


def iris_deferrals(lib, newer):
    """A PPRTV row that reads "See IRIS" for its RfC or RfD defers to IRIS for that value. toxicity.csv
    took IRIS first wherever the IRIS table read has the substance, so a value from elsewhere is the
    older one the IRIS value would replace: it stays, marked unchecked in the provenance and listed."""
    by_id = {r["ID"]: r for r in lib.rows}
    for n, kind, _ in newer_rows(newer):
        cells = [c.strip() for c in n["quote"].split("|")]
        if kind != "PPRTV" or len(cells) < 6:
            continue
        row = by_id[n["ID"]]
        for column, (field, what) in PPRTV_COLUMNS.items():
            if cells[column] != "See IRIS":
                continue
            quote = f"{NEWER} row {n['field']} of ID {n['ID']}, quote \"{n['quote']}\""
            origin = lib.tox.get((row["ID"], field))
            if origin and origin["rank"] == RANK["IRIS"]:
                lib.annotate(row, field, f"the PPRTV list defers to IRIS for the {what} ({quote}): this is the IRIS value")
                continue
            why = (f"unchecked: the PPRTV list defers to IRIS for the {what} ({quote}), and {IRISF} holds "
                   f"no IRIS {what} for this substance")
            if row[field]:
                lib.annotate(row, field, why)
                source = origin["tag"] or ("USEPA RSL 2017", "GSI")[origin["rank"] - 1]
                lib.unchecked.append((row, field, row[field], f"{origin['origin'].split(' (')[0]}, {source}",
                                      why.split(": ", 1)[1]))
            else:
                kind_, reason = lib.why[(row["ID"], field)]
                lib.why[(row["ID"], field)] = (kind_, f"{reason}; {why}")


def keep_upper_tier(lib, newer, notes):
    """UPPER_TIER: the inhalation slope factor stays at the source's upper tier; its provenance
    quotes the note of the newer file that says why that file has no row for it."""
    by_cas = {r["Cas"]: r for r in lib.rows if r["Cas"]}
    for cas, (lower, upper, note_start) in UPPER_TIER.items():
        row = by_cas[cas]
        assert not [n for n in newer if n["ID"] == row["ID"] and n["field"] == "SfInal"], row["ID"]
        (note,) = [n for n in notes if n.startswith(note_start)]
        assert f"{lower} per ug/m3" in note and f"({upper} per mg/kg-day)" in note, note
        value, tier = float(row["SfInal"]), float(upper)
        assert abs(value / tier - 1) < 0.01, (row["ID"], value)   # the kept value is that tier
        low = float(Fraction(lower) * 3500)
        lib.annotate(row, "SfInal",
                     f"kept at the source's upper tier ({upper} per mg/kg-day, which applies to dust and aerosol "
                     f"inhalation): the library's one inhalation slope factor serves the dust pathways InaIndPol and "
                     f"InaApePol as well as the vapours, and the newer USEPA IRIS unit risk {lower} per µg/m³ "
                     f"({low:g} per mg/kg-day) applies to evaporated congeners only, so that it would understate the "
                     f"dust risk {value / low:.1f} times; {NEWER} note \"{note}\"")
        lib.upper_tier.append((row, value, low, upper))


def quoted_woe(lib, entry, tag):
    """A USEPA weight of evidence quoted with a newer value counts for the carcinogen flag."""
    woe = [w for w in WOE_CARCINOGEN + WOE_OTHER if w in entry["quote"]]
    assert len(woe) <= 1, entry
    if woe:
        lib.meta[entry["ID"]]["newer_woe"] = (woe[0], tag)


def factor_text(factor):
    return {Fraction(20, 70): "20 / 70 (20 m³/day, 70 kg)",
            Fraction(3500): "1000 × 70 / 20 (20 m³/day, 70 kg)"}[factor]


def derive_pah_slope_factors(lib):
    """Slope factors of the carcinogenic PAHs: benzo(a)pyrene's times the relative potency factor."""
    by_cas = {r["Cas"]: r for r in lib.rows if r["Cas"]}
    bap = by_cas[BAP_CAS]
    for cas, rpf in PAH_RPF.items():
        row = by_cas[cas]
        for field, label, factor in (("SfIng", "oral slope factor", Fraction(1)),
                                     ("SfInal", "inhalation unit risk", Fraction(3500))):
            base = lib.tox[(bap["ID"], field)]
            assert base["rank"] == RANK["IRIS"], base   # current benzo(a)pyrene values
            number = derived(base["number"], Fraction(rpf))
            value = derived(base["number"], Fraction(rpf) * factor)
            how = "" if factor == 1 else f" ({label} {number} × {factor_text(factor)})"
            tag = f"benzo(a)pyrene × relative potency factor {rpf}"
            text = (f"derived: {tag} ({RPF_DESC}): {field} {bap[field]} × {rpf}{how}; "
                    f"benzo(a)pyrene (ID {bap['ID']}) from {base['origin']}")
            old = row[field]
            current = lib.tox.get((row["ID"], field))
            if old:
                lib.replace(row, field, value, text + f"; replaces {old} from {current['origin']}")
            else:
                lib.set(row, field, value, text)
            if float(old or "nan") != float(value):
                lib.changes.append((row, field, old, value, tag))
            lib.tox[(row["ID"], field)] = dict(rank=RANK["USEPA"], number=number, tag=tag, origin=text)


def fill_surface_water(lib, row, entries):
    """Acquesuperf: the first list, in the order of SURFACE_LISTS, that gives the substance a value."""
    field = "Acquesuperf"
    entries = [e for e in entries if e["value_mg_l"]]
    for e in entries:
        same_substance(e, row["Descrizione"])
        # Lists a and b print µg/l: the value is that figure ÷ 1000.
        ug = re.search(r"(?:\(| )([0-9.]+) µg/l", e["basis"])
        if e["list"] in "ab" and ug:
            assert Decimal(e["value_mg_l"]) == Decimal(ug.group(1)) / 1000, e
    if not entries:
        lib.empty(row, field, "gap", "in none of the three surface-water lists read (Italian SQA-MA "
                                     "Tab. 1/B rows 1-20, EU AA-EQS entries 1-15, US NRWQC human health)")
        return
    best = min(entries, key=lambda e: list(SURFACE_LISTS).index(e["list"]))
    text = f"{SURFACE} list {best['list']} ({SURFACE_LISTS[best['list']]}): {best['value_mg_l']} mg/l, {best['basis']}"
    basis = best["basis"] + " " + best["note"]
    if "hardness" in basis:
        classes = [Decimal(v) for v in re.findall(r"([0-9.]+) \(class", best["note"])]
        assert classes and Decimal(best["value_mg_l"]) == min(classes), best
        text += (f"; the standard depends on water hardness ({best['note']}): the lowest, protective "
                 f"value (class 1, softest water) is taken")
    elif "SUM" in basis:
        text += ("; the standard is for the sum of aldrin, dieldrin, endrin and isodrin: the whole sum's "
                 "value is taken for this substance alone (protective: no member may exceed the sum; "
                 "where several are present, their sum must meet it)")
    elif best["note"]:
        text += f"; {best['note']}: the lower, protective value is taken"
    later = [f"list {e['list']} {e['value_mg_l']}" for e in entries if e is not best]
    if later:
        text += "; lists later in the order also give " + ", ".join(later) + " mg/l"
    lib.set(row, field, best["value_mg_l"], text)


LAG_TABLE = "lag_targets.csv"
LAG_DEFINITION = {
    "Lag_Res": "residential surface-soil remediation target (targets cell 1)",
    "Lag_Ind": "industrial surface-soil remediation target (targets cell 4)",
    "Lag_Res_Falda": "smaller of Lag_Res and the surface-soil target protecting the groundwater at the point "
                     "of compliance (targets cell 7)",
    "Lag_Ind_Falda": "smaller of Lag_Ind and the surface-soil target protecting the groundwater at the point "
                     "of compliance (targets cell 7)",
}
LAG_ROWS = {}


def read_lag():
    """lag_targets.csv, written by the build step vesk_lag from the program's own calculation."""
    if not LAG_ROWS:
        with open(HERE / LAG_TABLE, encoding="utf-8", newline="") as f:
            for r in csv.DictReader(f):
                LAG_ROWS[(r["ID"], r["field"])] = r
    return LAG_ROWS


def fill_lag(lib, row):
    table = read_lag()
    group = lib.meta[row["ID"]]["group"]
    for f in LAG:
        r = table[(row["ID"], f)]
        if r["value"]:
            note = f"; {r['note']}" if r["note"] else ""
            lib.set(row, f, r["value"],
                    f"derived: {LAG_DEFINITION[f]}, the program's own remediation-target calculation on the "
                    f"template's default values ({LAG_TABLE}; README 'LAG limits'){note}")
        else:
            # A group or sum has no toxicity by design; a substance without a target is a gap.
            lib.empty(row, f, "none" if group else "gap", f"no target computed: {r['note']}")


# --------------------------------------------------------------------------
# Checks

def check(lib, rsl_by_cas, tox_by_key, iris_by_cas):
    by_name = {r["Descrizione"]: r for r in lib.rows}

    def num(name, field):
        text = by_name[name][field]
        return float(text) if text else None

    # Limits in the right units.
    expected = {"Benzene": (0.1, 2, 0.001), "Piombo": (100, 1000, 0.01),
                "Tetracloroetilene (PCE)": (0.5, 20, 0.0011), "Cromo VI": (2, 15, 0.005),
                "Solfati": (None, None, 250.0), "1,2,3-Tricloropropano": (1, 10, 0.000001)}
    for name, limits in expected.items():
        assert tuple(num(name, f) for f in LIMITS) == limits, name
    assert by_name["Benzene"]["DM471_Falda"] == "0.001"

    # Spot checks against the source files, value for value.
    spots = {"Benzene": "71-43-2", "Tricloroetilene": "79-01-6", "Benzo(a)pirene": "50-32-8",
             "Arsenico": "7440-38-2", "Cromo VI": "18540-29-9"}
    for name, cas in spots.items():
        row = by_name[name]
        assert row["Cas"] == cas
        (r,) = rsl_by_cas[cas]
        assert row["HW"] == r["MW_g_mol"] and row["H"] == r["H_dimensionless"], name
        assert row["Dair"] == r["Dair_cm2_s"] and row["Dwat"] == r["Dwater_cm2_s"], name
        assert row["KocKol"] == (r["Kd_L_kg"] if row["Metalli"] == "x" else r["Koc_L_kg"]), name
        t = tox_by_key[cas]
        assert row["SfIng"] == t["sf_oral"] and row["TdiIng"] == t["rfd_oral"], name
        assert (row["SfInal"] == "") == (t["iur"] == "") and (row["TdiInal"] == "") == (t["rfc"] == ""), name
        if t["iur"]:
            assert float(row["SfInal"]) == float(Fraction(t["iur"]) * 3500), name
    assert by_name["Benzene"]["SfInal"] == "0.0273"
    assert by_name["Benzene"]["TdiInal"] == repr(0.03 * 20 / 70)
    assert by_name["Benzene"]["HW"] == "78.115" and by_name["Benzene"]["KocKol"] == "145.8"
    assert by_name["Tricloroetilene"]["SfIng"] == "0.046"
    assert float(by_name["Tricloroetilene"]["TdiIng"]) == float(iris_by_cas["79-01-6"]["rfd"])
    assert by_name["Benzo(a)pirene"]["SfIng"] == "1" and by_name["Benzo(a)pirene"]["KocKol"] == "587400"
    assert float(by_name["Arsenico"]["TdiIng"]) == float(iris_by_cas["7440-38-2"]["rfd"])
    assert by_name["Arsenico"]["KocKol"] == "29" and by_name["Cromo VI"]["KocKol"] == "19"
    assert float(by_name["Cromo VI"]["SfIng"]) == float(iris_by_cas["18540-29-9"]["sfo"])

    # Newer toxicity values, PAH potencies and surface-water targets.
    assert by_name["Cobalto"]["TdiIng"] == "0.0003" and by_name["1,2-Dibromoetano"]["SfIng"] == "2"
    assert by_name["Tetracloroetilene (PCE)"]["SfIng"] == "0.0021"
    by_cas = {r["Cas"]: r for r in lib.rows if r["Cas"]}
    bap = by_cas[BAP_CAS]
    for cas, rpf in PAH_RPF.items():
        for f in ("SfIng", "SfInal"):
            assert float(by_cas[cas][f]) == float(Fraction(bap[f]) * Fraction(rpf)), (cas, f)
    assert float(by_name["Dibenzo(a,h)antracene"]["SfIng"]) == float(bap["SfIng"])
    assert by_name["Benzene"]["Acquesuperf"] == "0.01" and by_name["Cadmio"]["Acquesuperf"] == "0.00008"
    source = {(i, f): s for i, f, s in lib.prov}
    for row, field, old, new, tag in lib.changes:
        assert row[field] == new and tag in source[(row["ID"], field)], (row["ID"], field)
    assert "Tab. 2" in next(r for r in lib.rows if r["Descrizione"].startswith("Sommatoria policiclici"))["Descrizione"]

    # Metals carry the flag and a Kd; carcinogens the flag.
    metals = ["Antimonio", "Arsenico", "Berillio", "Cadmio", "Cobalto", "Cromo totale", "Cromo VI",
              "Mercurio", "Nichel", "Piombo", "Rame", "Selenio", "Stagno", "Tallio", "Vanadio",
              "Zinco", "Alluminio", "Argento", "Ferro", "Manganese", "Boro"]
    for name in metals:
        assert by_name[name]["Metalli"] == "x" and by_name[name]["KocKol"], name
    for name in ["Benzene", "Tricloroetilene", "Benzo(a)pirene", "Arsenico", "Cromo VI",
                 "Cloruro di vinile", "Cadmio", "Nichel", "PCB", "Tetracloroetilene (PCE)"]:
        assert by_name[name]["Cancerogeno"] == "1", name
    assert by_name["Toluene"]["Cancerogeno"] == "" and by_name["Xilene"]["Cancerogeno"] == ""
    assert by_name["Benzene"]["AbilLNAPL"] == "1" and by_name["Tricloroetilene"]["AbilLNAPL"] == ""
    assert by_name["Benzene"]["Immunologico_Sistema"] == "x" and by_name["Benzene"]["Sangue"] == "x"

    # Shape: unique keys, text fields hold text, flags their literal, numbers parse.
    ids = [int(r["ID"]) for r in lib.rows]
    assert ids == list(range(1, len(ids) + 1))
    assert len({r["Descrizione"] for r in lib.rows}) == len(lib.rows)
    cas = [r["Cas"] for r in lib.rows if r["Cas"]]
    assert len(set(cas)) == len(cas)
    for r in lib.rows:
        assert r["Cas"] == "" or re.fullmatch(r"\d{2,7}-\d{2}-\d", r["Cas"]), r["Cas"]
        for f in TEXT_FIELDS:
            assert not is_number(r[f]), (r["ID"], f)
        for f, literal in FLAG_VALUES.items():
            assert r[f] in ("", literal), (r["ID"], f)
        for f in COLUMNS:
            if f not in TEXT_FIELDS and f not in FLAG_VALUES and f != "ID" and r[f]:
                assert is_number(r[f]) and float(r[f]) >= 0, (r["ID"], f, r[f])
    # Every value has a source, every empty cell a reason.
    sourced = {(i, f) for i, f, _ in lib.prov}
    for r in lib.rows:
        for f in COLUMNS[1:]:
            assert ((r["ID"], f) in sourced) == (r[f] != ""), (r["ID"], f)
            assert (r[f] != "") or ((r["ID"], f) in lib.why) or f in ORGANS or f in FLAG_VALUES, (r["ID"], f)


# --------------------------------------------------------------------------
# Output

def write_outputs(lib, conflicts, rsl_by_cas, jem_by_cas):
    with open(HERE / "contaminanti.csv", "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(COLUMNS)
        for r in lib.rows:
            w.writerow([r[c] for c in COLUMNS])
    with open(HERE / "provenance.csv", "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["ID", "field", "source"])
        # Library order, whatever pass set a value: a new pass adds rows in place.
        position = {c: n for n, c in enumerate(COLUMNS)}
        for i, field, source in sorted(lib.prov, key=lambda p: (int(p[0]), position[p[1]])):
            w.writerow([i, field, source])
    (HERE / "README.md").write_text(readme(lib, conflicts, rsl_by_cas, jem_by_cas), encoding="utf-8")


def md_table(header, rows):
    esc = lambda s: str(s).replace("|", "\\|")
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(esc(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


def empty_cells(lib, kind):
    """(substance, fields, reason) lines for the empty cells of one kind, per substance."""
    out = []
    for r in lib.rows:
        grouped = OrderedDict()
        for f in COLUMNS[1:]:
            entry = lib.why.get((r["ID"], f))
            if entry and entry[0] == kind:
                grouped.setdefault(entry[1], []).append(f)
        for reason, fields in grouped.items():
            if set(ORGANS) <= set(fields):
                fields = [f for f in fields if f not in ORGANS] + ["the 16 organ fields"]
            out.append((f"{r['ID']} {r['Descrizione']}", ", ".join(fields), reason))
    return out


def property_differences(lib, rsl_by_cas, jem_by_cas):
    """RSL 2020 values (used) that differ from J&E v6 by more than 1 %."""
    pairs = [("HW", "MW_g_per_mol"), ("Sol", "S_mg_per_L"), ("H", "H25_dimensionless"),
             ("KocKol", "Koc_cm3_per_g"), ("Dair", "Dair_cm2_per_s"), ("Dwat", "Dwat_cm2_per_s"),
             ("Vapr", "VP_mmHg")]
    out = []
    for r in lib.rows:
        j = jem_by_cas.get(r["Cas"])
        if not j or r["Metalli"] == "x":
            continue
        for field, col in pairs:
            a, b = r[field], j[col].strip()
            if a and is_number(b) and float(b) != 0 and abs(float(a) / float(b) - 1) > 0.01:
                out.append((r["Descrizione"], field, a, b))
    return out


def readme(lib, conflicts, rsl_by_cas, jem_by_cas):
    n = len(lib.rows)
    gaps = empty_cells(lib, "gap")
    nones = empty_cells(lib, "none")
    gap_cells = sum(1 for (_, f), (k, _) in lib.why.items() if k == "gap")
    lag_values = sum(1 for r in lib.rows for f in LAG if r[f])
    lag_capped = sum(1 for i, f, p in lib.prov if f in LAG and p.endswith("saturation limit"))
    with_limit = sum(1 for r in lib.rows if any(r[f] for f in LIMITS))
    unread = [r for r in lib.rows if not lib.meta[r["ID"]]["n_soil"] and not lib.meta[r["ID"]]["n_gw"]]
    unread_with_limit = sum(1 for r in unread if any(r[f] for f in LIMITS))
    values = len(lib.prov)
    conflict_rows = [(c["substance"], c["parameter"], c["value_a"], c["source_a"], c["value_b"], c["source_b"])
                     for c in conflicts]
    prop_diff = property_differences(lib, rsl_by_cas, jem_by_cas)
    unmapped = sorted(set(lib.unmapped))
    weak = [(r["ID"] + " " + r["Descrizione"], f, r[f]) for r in lib.rows for f in LIMITS
            if r[f] and not (lib.meta[r["ID"]]["n_soil"] or lib.meta[r["ID"]]["n_gw"])]
    changes = [(f"{r['ID']} {r['Descrizione']}", f, old or "(empty)", new, tag)
               for r, f, old, new, tag in lib.changes]
    kept = [(f"{r['ID']} {r['Descrizione']}", f, r[f], value, why) for r, f, value, why in lib.kept]
    unchecked = [(f"{r['ID']} {r['Descrizione']}", f, value, origin, why) for r, f, value, origin, why in lib.unchecked]
    upper_tier = "; ".join(f"{r['ID']} {r['Descrizione']} `SfInal` {r['SfInal']} (the lower tier would give "
                           f"{low:g}, {value / low:.1f} times less)" for r, value, low, _ in lib.upper_tier)
    surface = OrderedDict((k, 0) for k in SURFACE_LISTS)
    for r in lib.rows:
        if r["Acquesuperf"]:
            surface[next(p for i, f, p in lib.prov if i == r["ID"] and f == "Acquesuperf").split()[2]] += 1
    cancer_woe = ", ".join(f"{r['ID']} {r['Descrizione']}" for r in lib.rows
                           if (lib.meta[r["ID"]].get("newer_woe") or ("",))[0] in WOE_CARCINOGEN)

    return f"""# Contaminant library

Generated by `build_library.py` from the reference tables in `../shared/data/library`, a
folder beside the repository (`shared/data/library` next to the repository's root, found from
the script's own place; another folder can be named as the script's argument). Their source
lines name the public origin of every number. Edit the script, not this file, and run
`python3 build_library.py [FOLDER]` to regenerate the three files. The build reads the CSVs;
it does not run Python. The test `library_generated` (`check_generated.py [FOLDER]`) runs the
script on a copy of this folder and fails when a committed file differs from its output; where
the reference tables are not found it is skipped, and its output names the folder it looked in
(`cmake -DVESK_LIBRARY_REFERENCE=FOLDER` points the test at another folder).

## Files

- `contaminanti.csv`: the library, one row per substance, the columns of `Contaminanti` in
  their order. UTF-8, comma separated, RFC 4180 quoting, LF line ends, header on the first line.
  An empty cell is NULL (no value). Numbers use `.` as decimal point, plain or exponent form.
- `provenance.csv`: `ID,field,source`: one row for every non-empty cell of `contaminanti.csv`,
  naming the reference file, the row or entry read in it, and the original public source.
- `build_library.py`: the generator (Python 3 standard library). It asserts the reviewer's
  spot checks (limits of benzene, lead, PCE; properties and toxicity of benzene,
  trichloroethylene, benzo(a)pyrene, arsenic and chromium VI against the source files) and
  that every value has a source, before it writes anything.

Counts: {n} substances; {with_limit} with at least one tabulated limit; {len(unread)} whose table
row was not read ({unread_with_limit} of them with a limit from a secondary source, the others
expected members of the tables without a limit); {values} sourced values;
{len(gaps)} gap lines covering {gap_cells} empty cells; {len(changes)} values replaced or filled by
later sources (listed at the end); {lag_values} `Lag_*` values derived (below).

## Conventions and derivations

| field | unit | from |
|---|---|---|
| `ID` | | stable integer: Tab. 1 rows in table order, then rows only in Tab. 2 in table order, then the expected members whose row was not read |
| `Descrizione`, `Description` | | Italian name as the limit table spells it (`names_cas.csv` where the table row was not read); English name from the RSL table. Composite names are rewritten in the script's `NAME_OVERRIDES` |
| `Cas` | | `names_cas.csv`; one from `{NEWER}` (terephthalic acid, whose properties then come from the RSL table by that CAS, as for every substance) |
| `DM471_Res`, `DM471_Ind` | mg/kg s.s. | {TAB1}, columns A and B, as printed |
| `DM471_Falda` | mg/l | {TAB2}: the µg/l value divided by 1000 exactly in decimal (1 µg/l -> 0.001); sulphate is printed in mg/l and kept |
| `HW`, `Sol`, `H`, `Dair`, `Dwat`, `Vapr` | g/mol, mg/l, dimensionless, cm²/s, cm²/s, mm Hg | RSL chemical-specific parameters (May 2020) verbatim; the J&E v6 table only where the RSL cell is empty (it never was) |
| `KocKol` | l/kg | Koc for organic substances; Kd (RSL) for the inorganic ones, which carry `Metalli` = "x" |
| `SfIng`, `TdiIng` | (mg/kg-day)⁻¹, mg/kg-day | oral slope factor and reference dose, `toxicity.csv` verbatim, or `{NEWER}` verbatim where its source ranks higher (below); carcinogenic PAHs: benzo(a)pyrene's value × relative potency factor |
| `SfInal` | (mg/kg-day)⁻¹ | IUR [per µg/m³] × 1000 × 70 ÷ 20 (20 m³/day inhaled, 70 kg body weight) |
| `TdiInal` | mg/kg-day | RfC [mg/m³] × 20 ÷ 70 (same convention); `{NEWER}` values are recomputed so from the figure its quote gives |
| `DABSI` | | dermal absorption fraction (GSI; GSI prints 0 for volatile organics, kept) |
| `Metalli` | | "x" for the substances of the inorganic groups of the tables ("Composti inorganici", "Metalli", "Inquinanti inorganici") |
| `AbilLNAPL` | | "1" for an organic liquid lighter than water and poorly soluble: melting point below {ROOM_TEMPERATURE:g} °C, vapour pressure at most {ATMOSPHERE:g} mm Hg, density below 1 g/cm³ and solubility below {LNAPL_MAX_SOLUBILITY:g} mg/l (RSL); also the aromatics sum (all its members qualify) and the petroleum-hydrocarbon rows (RSL TPH aliphatic surrogates, density 0.6606 and 0.877 g/cm³) |
| `Cancerogeno` | | "1" when a source calls the substance a known or probable carcinogen (IRIS "carcinogenic"/"likely"/A/B1/B2, EPA WoE A/B1/B2 in GSI, IARC 1 or 2A, NTP RoC "Known" or "RAHC", a PPRTV weight of evidence quoted in `{NEWER}`) or when it has an oral slope factor or an inhalation unit risk |
| organ fields | | "x" from the critical effects: IRIS RfD/RfC systems and effects, and the MPCA chronic inhalation endpoints, mapped in the script (`IRIS_SYSTEMS`, `EFFECT_WORDS`, `MPCA_CODES`) |
| `Lag_*` | mg/kg s.s. | derived by the program's own remediation-target calculation with the template's default values: see "LAG limits" |
| `Acquesuperf` | mg/l | `{SURFACE}`, value as printed there (mg/l): the first of the lists (a) Italian inland SQA-MA, (b) EU inland AA-EQS, (c) US NRWQC human health water + organism that has the substance ({", ".join(f"{k}: {v}" for k, v in surface.items())} substances); a hardness-dependent standard (cadmium) gives its lowest class, a standard for a sum (aldrin, dieldrin, endrin, isodrin) its whole value to each member, DDT the para-para-DDT value below DDT total |

Derived values (`SfInal`, `TdiInal`) are the exact product of the decimal source value and
the factor, rounded once to the nearest double and written in the shortest form that reads
back to that double (Python `repr`), e.g. benzene IUR 7.8e-06 -> `SfInal` 0.0273, RfC 0.03 ->
`TdiInal` {repr(0.03 * 20 / 70)}. All other numbers are the source text unchanged.

Sums of the tables (aromatics, polycyclic aromatics, organohalogens) and the petroleum
hydrocarbons are rows with their limits and no properties, so that a measured sum can be
screened. The soil and groundwater PAH sums are one row: its name says which rows of Tab. 1
and of Tab. 2 each limit sums (table rows, not library keys: Tab. 2 rows 31, 32, 33, 36 are
benzo(b)fluoranthene, benzo(k)fluoranthene, benzo(g,h,i)perylene and indeno(1,2,3-cd)pyrene).
"Diossine e furani" is a TCDD-equivalent sum and carries the 2,3,7,8-TCDD properties and
toxicity, as the TEQ convention intends. "Cloronitrobenzeni (ognuno)" applies to each isomer, so the ortho and para isomers are two rows with the same limits.

## Choices where sources conflict or are weak

- Source preference for toxicity: current IRIS, then the other USEPA assessments (PPRTV, and
  RSL = J&E v6 = May 2017 RSL, inhalation only), then GSI. `toxicity.csv` had applied it; the
  script proves it value by value against `toxicity_iris.csv` and `properties_epa_jem_v6.csv`.
  The {len(conflict_rows)} disagreements between sources and the value kept (value_a) are listed
  at the end. `{NEWER}` (IRIS cancer values 2022, PPRTV list 2023) then replaces a
  value only where its source ranks higher than the one the value came from, and fills empty
  cells; every replacement names the old value and its source in the provenance.
- The two `{NEWER}` rows from outside that ranking are taken, each with its
  caveat in the provenance, because each fills a cell that would otherwise rate a pathway of a carcinogen as
  harmless: cobalt `SfInal` from the California OEHHA unit risk (7.7e-3 per µg/m³, 2020; cobalt
  is "likely to be carcinogenic to humans" for PPRTV and reasonably anticipated for NTP, and no
  USEPA unit risk was found), and the dioxin TEQ `SfIng` 1.5e5 from HEAST, which its own source
  marks "under review" (the TEQ row had no oral toxicity value at all). Treat both as provisional.
- Carcinogenic PAHs: `SfIng` and `SfInal` are benzo(a)pyrene's current IRIS values times the
  USEPA relative potency factors ({", ".join(f"{c} {f}" for c, f in PAH_RPF.items())}
  by CAS), as the RSL tables derive them, so that none is rated more potent relative to benzo(a)pyrene than
  its factor says (GSI had 7.3 for dibenz(a,h)anthracene, 7.3 times benzo(a)pyrene). The four
  dibenzopyrenes have no factor in the material and keep no slope factor.
- Weights of evidence quoted in `{NEWER}` count for `Cancerogeno`: {cancer_woe}.
- Properties: RSL 2020 over J&E v6 (J&E holds the same data rounded, for the volatile
  substances only). Differences above 1 %: {len(prop_diff) or "none"}.
- Soil rows 1-2 (antimony, arsenic, col. B): 30 and 50 mg/kg from the two Ecosurvey pages are
  kept; the Lauricella page prints the same two numbers swapped between the adjacent rows.
- Groundwater row 51 (1,1,2-Tricloroetano): 0.2 µg/l from the SNPA document (an institutional
  copy, source of rows 1-62) is kept over 0,02 µg/l on the Ecosurvey pages, whose archived
  text runs digits together elsewhere. Confirm against an official copy.
- Limits from a single secondary source, without a read table row (a JavaScript constant of
  an Italian due-diligence app; col. A of C>12 also in a news article and a paper abstract),
  kept and marked as unconfirmed in the provenance: {"; ".join(f"{s} {f} {v}" for s, f, v in weak)}.
- PCB: the only figure found (0,001 mg, residential) is a second-hand quote of DM 471/99,
  not of D.Lgs. 152/2006, without a unit per kg: not used.
- Inhalation slope factors kept at the source's upper tier (`UPPER_TIER`): {upper_tier}. The
  library has one inhalation slope factor, and the program applies it to the dust pathways
  (`InaIndPol`, `InaApePol`) as to the vapours; USEPA IRIS gives PCBs a unit risk of 1e-4 per µg/m³
  for evaporated congeners only and its upper tier (2 per mg/kg-day) for dust and aerosol. The
  lower tier, taken in the previous edition, understated the dust risk that many times (and
  with it raised PCB's industrial LAG limits); `{NEWER}` has no PCB inhalation
  row, and its note saying why is quoted in the provenance.
- Asbestos: Tab. 1 gives the detection limit of the method (footnote), Tab. 2 no number: no limits.
- Cadmium oral RfD: IRIS gives 5e-4 (water) and 1e-3 (food); 5e-4 is kept, because the one
  ingestion value also serves the groundwater target.
- Trichloroethylene oral slope factor: 4.6e-2 from the complete 2016 IRIS page is kept; a later
  page shows "5.2 x 10-2" in a cut-off excerpt.
- Arsenic: RfD 6e-5 from the 2025 IRIS update; its new cancer values were not read, so the slope
  factor 1.5 and unit risk 4.3e-3 are the previous IRIS values as carried by GSI.
- Chromium VI: RfD, RfC and slope factor from IRIS 2024; the unit risk 0.012 from GSI.
- Tetrachloroethylene RfD 6e-3 comes from a secondary report of the 2012 IRIS assessment.
- 1,2-Dicloroetilene: the table row covers both isomers; the cis isomer (CAS 156-59-2) is used,
  with the RfC of its 2022 PPRTV row; IRIS trans-1,2-DCE RfD 0.02 is not. That PPRTV row defers
  to IRIS for the oral RfD ("See IRIS"), and `{IRISF}` holds no IRIS value for the cis isomer, so
  GSI's RfD 0.01 stays, unchecked (listed under "Values a quoted source defers to IRIS for").
- Stagno: the row read "Composti organostannici" before L. 116/2014 and "Stagno" after; the
  library follows the current wording with the properties and toxicity of tin.
- Thallium and fluoride toxicity come from GSI entries under a neighbouring CAS (thallium
  chloride, "Fluorine (soluble fluoride)"); mercury's oral RfD comes from the GSI entry "mercury (tier 1, pH 4.9)",
  which need not describe elemental mercury.
- Rejected source values: cresol mixture molecular weight 324.42 (= 3 × 108.14, the sum of the
  isomers) with the two diffusion coefficients computed from it; the GSI asbestos unit risk
  (per fibre concentration, not convertible to a dose).
- Organ endpoints with no organ field (not marked): {", ".join(f"{s} ({e})" for s, e in unmapped)}.
- GSI values are older than IRIS and RSL; where they are the only source, treat them as provisional.

## LAG limits

`Lag_Res`, `Lag_Ind`, `Lag_Res_Falda` and `Lag_Ind_Falda` are derived by the program's own
remediation-target calculation (`targets/lag.h` over `targets/obiettivi.h`), not by a second
implementation of its formulas. The build step `vesk_lag` (`tools/lag`) copies the built template
`Vesk.mdb` and computes every library substance on that copy, with:

- site and exposure values: the template's own `ParametriSito` and `ParametriEsposizioneUmana`
  rows (`data/template/parametri_sito.csv`, `data/template/parametri_esposizione.csv`), unchanged;
- site model (`CARATTERISTICHESITO`): `TerrenoSup`, the six surface-soil human pathways
  `IngestSuolo`, `ContDerm`, `InaIndPol`, `InaApePol`, `VapIndSuoloSup`, `VapApeSuoloSup`, the
  leaching to groundwater `DilFalda`, and the receptors `DestRes`, `DestInd`, `DestRisIdrSot`
  set to 1; every other switch 0 (no groundwater source `Falda` and so no groundwater vapours, no
  deep soil, free product, eluate or surface water); target risk `LimiteAccCanc` 1E-05;
- every substance selected once with `ConcSuoloSuperficiale` and `ConcSuolo` 1 mg/kg,
  `ConcSuoloProfondo` 0 and no groundwater or eluate concentration (the levels do not depend on
  the concentration: every exposure is proportional to it);
- the plain calculation, without additivity.

Each value is what the remediation-targets window shows in its cell for a measured concentration
above it: the level, or the soil saturation limit Csat where the level is above it ("capped at
the saturation limit" in the provenance, {lag_capped} values), rounded as the window shows it, to three
significant digits (its "scientific" text, 1.27E-01 -> 0.127). 1000000 is the calculation's
Csat of 999999 (shown 1.00E+06) for a substance without solubility or Henry's constant: a level
that no soil concentration reaches.

| field | definition |
|---|---|
| `Lag_Res` | cell 1, residential scenario, surface soil: the smaller non-zero of the concentration at which the larger of the children's and the adults' hazard index is 1 and the one at which the residential carcinogenic risk is 1E-05, as a total soil concentration (× (1 + `AcquaNelNonSat`)) |
| `Lag_Ind` | cell 4: the same for the industrial scenario (workers' hazard index and risk) |
| `Lag_Res_Falda` | the smaller of `Lag_Res` and cell 7: the surface-soil concentration whose leaching brings the groundwater at the point of compliance (`DistPuntoConf`) to its target, `DM471_Falda` or the surrogate from `SfIng` and `TdiIng`, capped at Csat; the provenance names which of the two decided. It needs both: where either part cannot be computed, the smaller of the two is unknown and the cell stays empty, because the other part alone could be far above it. So a substance with a groundwater target but no `KocKol` has none (the calculation reads an empty partition coefficient as 0, a substance no soil retains, so its leaching level is unknown), nor has one without a toxicity value (lead: the groundwater-protection level alone, 1530 mg/kg, taken in the previous edition, is 15 times its residential legal limit), nor one without a groundwater target |
| `Lag_Ind_Falda` | the same with `Lag_Ind` |

A substance whose target cannot be computed keeps an empty cell, listed under Gaps with its reason
(groups and sums, which have no toxicity by design, under "Empty by the tables or by design").

`lag_targets.csv` (`ID,field,value,note`) is the step's output: the value (three significant
digits, in its shortest form) and a note (what decided it, or why there is none). After a
change of the library's values: build, run
`build/bin/vesk_lag build/program/Database/Vesk.mdb data/library/lag_targets.csv`, then
`python3 build_library.py`, and build again. The four columns do not enter the cells that define
them, so one pass is enough. The test `lag_targets` reruns the step on the freshly built template
and fails when `lag_targets.csv` or the template's `Lag_*` columns differ from it.

## Gaps

Every empty cell that lacks a value because the material lacks it (for the `Lag_*` columns: a
target the calculation cannot compute). Per substance:

{md_table(["substance", "fields", "why"], gaps)}

## Empty by the tables or by design (not gaps)

A Null limit means that the table has no such row; a group or sum has no properties.

{md_table(["substance", "fields", "why"], nones)}

## Toxicity disagreements between sources (value_a kept)

{md_table(["substance", "parameter", "value_a", "source_a", "value_b", "source_b"], conflict_rows)}

## Property differences RSL 2020 (kept) vs J&E v6 above 1 %

{md_table(["substance", "field", "RSL 2020", "J&E v6"], prop_diff) if prop_diff else "None."}

## Values replaced or filled by later sources

Toxicity values from `{NEWER}`, the PAH slope factors derived from benzo(a)pyrene and a
carcinogen flag that rests on them alone; the provenance of each names its source, its quote or
factor, and the value it replaces. (`Acquesuperf` was empty for every substance before: all its
values are new.)

{md_table(["substance", "field", "was", "now", "source"], changes)}

Newer values the ranking did not let in: {md_table(["substance", "field", "kept", "newer", "why"], kept) if kept else "none."}

## Values a quoted source defers to IRIS for

A PPRTV row of `{NEWER}` that reads "See IRIS" for its RfC or RfD defers to IRIS for that value.
Where `{IRISF}` has it, the library holds it (the provenance says so); otherwise the library's
value stays, unchecked against the IRIS value:

{md_table(["substance", "field", "value", "from", "why unchecked"], unchecked) if unchecked else "None."}
"""


if __name__ == "__main__":
    if len(sys.argv) > 1:
        SRC = Path(sys.argv[1])
    if not (SRC / TOXF).is_file():
        sys.exit(f"build_library.py: reference tables not found in {SRC}")
    main()
