#!/usr/bin/env python3
"""Keeps the calculation libraries free of widgets.

The model, the database layer, the program state and every subsystem's
calculation library are tested and benchmarked without a screen; a widget
reached through a link or an include would tie them to one. Two checks:

- links: the project is configured afresh with `cmake --graphviz` and every
  core library's link closure (public, private and interface edges alike) must
  not reach a widget module;
- includes: every source of a core library (from CMake's file API) and every
  project header it includes, followed transitively, must include no header of
  a widget module.

Usage: check_layers.py CMAKE SOURCE_DIR WIDGET_INCLUDE_DIRS [cmake args...]
WIDGET_INCLUDE_DIRS is Qt6::Widgets' ';'-separated include path; its QtWidgets
folder, and the folders of the modules built on widgets beside it, hold the
headers that count as widget headers.
Exit status 0 when every core library is clean, 1 otherwise (every fault listed).
"""
import json
import os
import re
import subprocess
import sys
import tempfile

# The libraries that must stay without widgets; any library named *_core joins them.
CORE = {
    "vesk_model", "vesk_model_db", "vesk_common", "vesk_db", "vesk_prompts", "vesk_run",
    "vesk_risk_core", "vesk_contaminants_core", "vesk_sitemodel_core",
    "vesk_targets_core", "vesk_charts_core", "vesk_parameters_core",
    "vesk_pathways_core",
}
# Imported targets list their own links in the graph, so reaching Qt6::Widgets
# through any module built on it counts.
WIDGET_TARGET = "Qt6::Widgets"
# The Qt modules whose headers are widget headers.
WIDGET_MODULES = ("QtWidgets", "QtPrintSupport", "QtCharts", "QtSvgWidgets", "QtOpenGLWidgets")

NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)"')
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def configure(cmake, source, extra, work):
    build = os.path.join(work, "build")
    query = os.path.join(build, ".cmake", "api", "v1", "query")
    os.makedirs(query)
    open(os.path.join(query, "codemodel-v2"), "w").close()
    dot = os.path.join(work, "graph", "targets.dot")
    os.makedirs(os.path.dirname(dot))
    run = subprocess.run([cmake, "-S", source, "-B", build, "--graphviz=" + dot] + extra,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        sys.exit("configure failed:\n" + run.stdout)
    return build, dot


def link_graph(dot):
    names, edges = {}, {}
    with open(dot, encoding="utf-8") as f:
        for line in f:
            if m := NODE.match(line):
                names[m.group(1)] = m.group(2)
            elif m := EDGE.match(line):
                edges.setdefault(m.group(1), []).append(m.group(2))
    graph = {}
    for node, label in names.items():
        graph.setdefault(label, set()).update(names[t] for t in edges.get(node, []))
    return graph


def widget_path(graph, start):
    """The first link chain from start to a widget module, or None."""
    seen, stack = {start}, [[start]]
    while stack:
        chain = stack.pop()
        for nxt in sorted(graph.get(chain[-1], ())):
            if nxt == WIDGET_TARGET:
                return chain + [nxt]
            if nxt not in seen:
                seen.add(nxt)
                stack.append(chain + [nxt])
    return None


def target_sources(build):
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    index = max(f for f in os.listdir(reply) if f.startswith("index-"))
    with open(os.path.join(reply, index), encoding="utf-8") as f:
        codemodel = json.load(f)["reply"]["codemodel-v2"]["jsonFile"]
    with open(os.path.join(reply, codemodel), encoding="utf-8") as f:
        config = json.load(f)["configurations"][0]
    sources = {}
    for t in config["targets"]:
        with open(os.path.join(reply, t["jsonFile"]), encoding="utf-8") as f:
            target = json.load(f)
        sources[target["name"]] = [s["path"] for s in target.get("sources", [])
                                   if not s.get("isGenerated")]
    return sources


def widget_headers(include_dirs):
    """(module, folder) of each widget module beside the QtWidgets folder given."""
    for d in include_dirs:
        d = d.rstrip("/")
        if os.path.basename(d) == "QtWidgets":
            root = os.path.dirname(d)
            return [(m, os.path.join(root, m)) for m in WIDGET_MODULES]
    return []


def widget_include(name, modules):
    first = name.split("/")[0]
    for module, folder in modules:
        if first == module or (first == name and os.path.exists(os.path.join(folder, name))):
            return module
    return None


def include_faults(source_root, files, modules):
    """(file, header, module) for each widget header reached from files."""
    faults, seen = [], set()
    todo = [os.path.join(source_root, f) for f in files]
    while todo:
        path = os.path.normpath(todo.pop())
        if path in seen or not os.path.isfile(path):
            continue
        seen.add(path)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            module = widget_include(name, modules)
            if module:
                faults.append((os.path.relpath(path, source_root), name, module))
            elif kind == '"':
                for base in (os.path.dirname(path), source_root):
                    candidate = os.path.join(base, name)
                    if os.path.isfile(candidate):
                        todo.append(candidate)
                        break
    return faults


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    cmake, source, include_dirs, extra = argv[1], os.path.abspath(argv[2]), argv[3], argv[4:]
    modules = widget_headers(d for d in include_dirs.split(";") if d)
    if not modules:
        sys.exit("no QtWidgets folder among the include folders given")
    faults = []
    with tempfile.TemporaryDirectory(prefix="vesk_layers_") as work:
        build, dot = configure(cmake, source, extra, work)
        graph = link_graph(dot)
        sources = target_sources(build)
    core = sorted(CORE | {t for t in sources if t.startswith("vesk_") and t.endswith("_core")})
    for lib in core:
        if lib not in graph or lib not in sources:
            faults.append(f"{lib}: no such library in the build")
            continue
        chain = widget_path(graph, lib)
        if chain:
            faults.append(f"{lib} links widgets: " + " -> ".join(chain))
        for path, header, module in include_faults(source, sources[lib], modules):
            faults.append(f"{lib}: {path} includes <{header}> ({module})")
    for fault in faults:
        print(fault)
    print(f"{len(core)} core libraries checked: " + ("clean" if not faults else "widgets reached"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
