#!/usr/bin/env python3
"""bench_confronto of this build beside an older commit's, alternated.

Builds bench_confronto here (the build folder, default build/) and, through
bench/innesta.sh, into a worktree of the older commit beside the repository;
makes the projects once; then runs the two builds in turn, each run a process
of its own on copies of the same projects (old, new, old, new...), offscreen
and under Xvfb; prints, per platform, one table: the medians of every run's
times, old and new, their ratio, each build's growth from 10x to 100x
(exponent per tenfold) and the goals missed: the new build within 1.2x the
old, every box painted within 200 ms, every growth no steeper than linear
(exponent <= 1.05).

    bench/confronto.py [--vecchia 98c8b25] [--giri 3] [--piattaforme offscreen,xvfb]

Every run's own output is kept in the folder --uscite (printed at the end).
"""

import argparse
import math
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

QUI = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", "env", "QT_QPA_PLATFORM=xcb"]


def dici(*parti):
    print(*parti, file=sys.stderr, flush=True)


def costruisci_nuova(build, jobs):
    if not os.path.exists(os.path.join(build, "build.ninja")):
        comando = ["cmake", "-S", QUI, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
        if shutil.which("ccache"):
            comando.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        subprocess.run(comando, check=True, stdout=sys.stderr)
    subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target", "bench_confronto"], check=True,
                   stdout=sys.stderr)
    return os.path.join(build, "bin", "bench_confronto")


def costruisci_vecchia(commit, cartella, jobs):
    comando = [os.path.join(QUI, "bench", "innesta.sh"), commit] + ([cartella] if cartella else [])
    uscita = subprocess.run(comando, check=True, stdout=subprocess.PIPE, text=True,
                            env=dict(os.environ, VESK_CONFRONTO_JOBS=str(jobs)))
    return uscita.stdout.strip().splitlines()[-1]


def ambiente(piattaforma, progetti, scale, limite):
    env = dict(os.environ, VESK_CONFRONTO_PROGETTI=progetti, VESK_CONFRONTO_SCALE=scale,
               VESK_CONFRONTO_LIMITE_S=str(limite))
    if piattaforma == "offscreen":
        env.pop("QT_QPA_PLATFORM", None)
    return env


def esegui(binario, piattaforma, env, timeout, registro):
    """One run, its output kept in registro.md (its errors in registro.err); what went wrong, if anything."""
    comando = (XVFB if piattaforma == "xvfb" else []) + [binario]
    with open(registro + ".err", "w") as err:
        processo = subprocess.Popen(comando, env=env, stdout=subprocess.PIPE, stderr=err, text=True,
                                    start_new_session=True)
        try:
            uscita, _ = processo.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(processo.pid, signal.SIGKILL)
            uscita, _ = processo.communicate()
            uscita += "\ntimed out after %d s\n" % timeout
    with open(registro + ".md", "w") as f:
        f.write(uscita)
        if processo.returncode != 0:
            f.write("exit status %d\n" % processo.returncode)


def leggi(registro):
    """A run's table {(action, scale): (times, note)} and its first line ("" when it did not end)."""
    righe, testa = {}, ""
    with open(registro + ".md") as f:
        testo = f.read()
    if "timed out after" in testo or "exit status" in testo:
        return {}, testo.strip().splitlines()[-1]
    for riga in testo.splitlines():
        if riga.startswith("platform "):
            testa = riga
        campi = [c.strip() for c in riga.strip().strip("|").split("|")]
        if len(campi) != 5 or not re.fullmatch(r"\d+x", campi[1]):
            continue
        tempi = [float(t) for t in campi[3].split()]
        righe[(campi[0], int(campi[1][:-1]))] = (tempi, campi[4])
    return righe, testa


def mediana(v):
    return statistics.median(v) if v else None


def ms(x):
    return "-" if x is None else ("%.0f" % x if x >= 100 else "%.1f" % x)


def esponente(t10, t100, s10, s100):
    if not t10 or not t100:
        return None
    return math.log10(t100 / t10) / math.log10(s100 / s10)


def caratteri(nota):
    m = re.search(r"(\d+) characters", nota or "")
    return int(m.group(1)) if m else None


NOMI = {"offscreen": "offscreen", "xvfb": "Xvfb"}


def misura(dati, chiave, piattaforma, scale):
    """One platform's figures of a row: medians, ratio, exponents, goals missed, counts, notes."""
    azione, scala = chiave
    voce = dati.get((piattaforma, azione, scala), {})
    tv, nv = voce.get("old", ([], []))
    tn, nn = voce.get("new", ([], []))
    mv, mn = mediana(tv), mediana(tn)
    m = {"old": mv, "new": mn, "ratio": mn / mv if mv and mn else None, "exp old": None, "exp new": None,
         "n": "%d/%d" % (len(tv), len(tn)), "note": nv + nn, "old notes": nv, "new notes": nn}
    piccola, grande = min(scale), max(scale)
    if scala == grande and piccola != grande:
        prima = dati.get((piattaforma, azione, piccola), {})
        m["exp old"] = esponente(mediana(prima.get("old", ([], []))[0]), mv, piccola, grande)
        m["exp new"] = esponente(mediana(prima.get("new", ([], []))[0]), mn, piccola, grande)
    # A box is judged by its own time: its text is the build's own.
    scatola = ": box " in azione
    mancati = []
    if m["ratio"] is not None and m["ratio"] > 1.2 and not scatola:
        mancati.append("> 1.2x old")
    if scatola and mn is not None and mn > 200:
        mancati.append("> 200 ms")
    if m["exp new"] is not None and m["exp new"] > 1.05:
        mancati.append("exponent > 1.05")
    if not tn and not scatola and tv:
        mancati.append("no time")
    m["missed"] = mancati
    return m


def tabella(dati, ordine, piattaforme, scale, vecchia, nuova):
    """dati[(platform, action, scale)][build] = (all times, notes): one table, the platforms side by side."""
    testa, linea = ["action", "scale"], ["---", "---"]
    for p in piattaforme:
        testa += ["%s %s ms" % (NOMI.get(p, p), vecchia), "%s ms" % nuova, "new/old", "exponent old",
                  "exponent new"]
        linea += ["---:"] * 5
    testa += ["n", "note", "goals missed"]
    linea += ["---", "---", "---"]
    print("\n| " + " | ".join(testa) + " |")
    print("|" + "|".join(linea) + "|")
    due = lambda x: "-" if x is None else "%.2f" % x
    for chiave in ordine:
        azione, scala = chiave
        misure = [misura(dati, chiave, p, scale) for p in piattaforme]
        celle = [azione, "%dx" % scala]
        for m in misure:
            celle += [ms(m["old"]), ms(m["new"]), due(m["ratio"]), due(m["exp old"]), due(m["exp new"])]
        conte = sorted({m["n"] for m in misure})
        celle.append(", ".join(conte))
        vecchie = sum((m["old notes"] for m in misure), [])
        nuove = sum((m["new notes"] for m in misure), [])
        note = []
        if ": box " in azione and not any(m["new"] for m in misure):
            note.append("only the old build shows it")
        elif ": box " in azione and not any(m["old"] for m in misure):
            note.append("only the new build shows it")
        cv = max((caratteri(n) or 0 for n in vecchie), default=0)
        cn = max((caratteri(n) or 0 for n in nuove), default=0)
        if cv or cn:
            note.append("characters %s / %s" % (format(cv, ",") if cv else "-", format(cn, ",") if cn else "-"))
        note += sorted({re.sub(r"\d+ characters;? ?", "", n) for n in vecchie + nuove} - {""})
        celle.append("; ".join(note))
        # A goal missed on one platform only says which.
        mancati = []
        for g in dict.fromkeys(sum((m["missed"] for m in misure), [])):
            dove = [NOMI.get(p, p) for p, m in zip(piattaforme, misure) if g in m["missed"]]
            mancati.append(g if len(dove) == len(piattaforme) else "%s (%s)" % (g, ", ".join(dove)))
        celle.append(", ".join(mancati) or "none")
        print("| " + " | ".join(celle) + " |")


def tabelle(uscite, piattaforme, giri, scale, vecchia, nuova):
    """The table of the runs kept in `uscite`, and each run's first line."""
    teste = []
    dati, ordine = {}, []
    for piattaforma in piattaforme:
        for giro in range(giri):
            for build in ("old", "new"):
                nome = "%s-%s-%d" % (piattaforma, build, giro + 1)
                if not os.path.exists(os.path.join(uscite, nome + ".md")):
                    continue
                righe, testa = leggi(os.path.join(uscite, nome))
                teste.append("%s: %s" % (nome, testa))
                for (azione, scala), (tempi, nota) in righe.items():
                    if (azione, scala) not in ordine:
                        ordine.append((azione, scala))
                    t, n = dati.setdefault((piattaforma, azione, scala), {}).setdefault(build, ([], []))
                    t.extend(tempi)
                    n.append(nota)
    # Each action with its scales, its boxes after it.
    azioni, scatole = [], []
    for azione, _ in ordine:
        lista = scatole if ": box " in azione else azioni
        if azione not in lista:
            lista.append(azione)

    def posto(chiave):
        azione, scala = chiave
        madre = azione.split(": box ")[0]
        box = scatole.index(azione) + 1 if azione in scatole else 0
        return (azioni.index(madre) if madre in azioni else len(azioni), box, scala)

    print("\nMedians of every run's times in ms; n: times of the old build / of the new.")
    tabella(dati, sorted(ordine, key=posto), piattaforme, scale, vecchia, nuova)
    print("\nRuns:\n")
    for t in teste:
        print("- " + t)


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--vecchia", default="98c8b25", help="the older commit (default 98c8b25)")
    a.add_argument("--cartella-vecchia", default="", help="its worktree (default: beside the repository)")
    a.add_argument("--build", default=os.path.join(QUI, "build"), help="this tree's build folder")
    a.add_argument("--giri", type=int, default=3, help="runs of each build per platform (default 3)")
    a.add_argument("--piattaforme", default="offscreen,xvfb")
    a.add_argument("--scale", default="10,100")
    a.add_argument("--limite", type=int, default=10,
                   help="seconds: a window or box slower than this is not repeated in its run (default 10)")
    a.add_argument("--timeout", type=int, default=3600, help="seconds allowed to one run (default 3600)")
    a.add_argument("--jobs", type=int, default=3, help="parallel compile jobs (default 3)")
    a.add_argument("--uscite", default="", help="folder for every run's output (default: a new one)")
    a.add_argument("--tabella", action="store_true", help="only the tables of the runs kept in --uscite")
    o = a.parse_args()
    piattaforme = o.piattaforme.split(",")
    scale = [int(s) for s in o.scale.split(",")]
    nuova = subprocess.run(["git", "-C", QUI, "rev-parse", "--short", "HEAD"], stdout=subprocess.PIPE,
                           text=True).stdout.strip()
    if subprocess.run(["git", "-C", QUI, "diff", "--quiet", "HEAD"]).returncode != 0:
        nuova += "+changes"
    if o.tabella:
        with open(os.path.join(o.uscite, "build.txt")) as f:
            vecchia, nuova = f.read().split()
        tabelle(o.uscite, piattaforme, o.giri, scale, vecchia, nuova)
        return

    nuovo_bin = costruisci_nuova(o.build, o.jobs)
    vecchio_bin = costruisci_vecchia(o.vecchia, o.cartella_vecchia, o.jobs)
    uscite = o.uscite or tempfile.mkdtemp(prefix="confronto-")
    os.makedirs(uscite, exist_ok=True)
    with open(os.path.join(uscite, "build.txt"), "w") as f:
        f.write("%s %s\n" % (o.vecchia, nuova))
    progetti = os.path.join(uscite, "progetti")
    subprocess.run([nuovo_bin], check=True, stdout=subprocess.DEVNULL,
                   env=dict(ambiente("offscreen", progetti, o.scale, o.limite), VESK_CONFRONTO_SOLO_PROGETTI="1"))

    inizio = time.time()
    for piattaforma in piattaforme:
        for giro in range(o.giri):
            for build, binario in (("old", vecchio_bin), ("new", nuovo_bin)):
                nome = "%s-%s-%d" % (piattaforma, build, giro + 1)
                dici("run %s" % nome)
                esegui(binario, piattaforma, ambiente(piattaforma, progetti, o.scale, o.limite), o.timeout,
                       os.path.join(uscite, nome))
    print("Old build %s, new build %s; %d runs of each per platform, alternated, old first, %.0f s in all; "
          "nproc %d" % (o.vecchia, nuova, o.giri, time.time() - inizio, os.cpu_count()))
    tabelle(uscite, piattaforme, o.giri, scale, o.vecchia, nuova)
    dici("every run's output: %s" % uscite)


if __name__ == "__main__":
    main()
