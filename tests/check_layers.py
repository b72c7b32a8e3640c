#!/usr/bin/env python3
"""Keeps the program's layers in order and its calculation libraries free of widgets.

The layers are the numbered list under "## Layers" in the README: each item
names the top folders of one layer, lowest first, and the line that starts
"Outside the layers:" names the folders that may use any layer (tools, tests,
benchmarks). The list there is the one the check holds.

- order: every target of a layer (its CMakeLists' top folder) must not link,
  directly or through other targets, a target of a higher layer, and none of
  its sources, nor any project header they include, followed transitively,
  may include a file of a higher layer's folders; a target in a folder the
  list does not name is a fault too. The folders outside the layers stand
  above them all: a layered target that links one of their targets, lists
  one of their sources or includes one of their files is out of order;
- widgets: the model, the database layer, the program state and every
  subsystem's calculation library are tested and benchmarked without a
  screen; their link closure (public, private and interface edges alike) must
  not reach a widget module, and their sources and the project headers they
  include must include no header of one.

The project is configured afresh with `cmake --graphviz` (the link graph)
and CMake's file API (each target's folder, type and sources).

Usage: check_layers.py CMAKE SOURCE_DIR WIDGET_INCLUDE_DIRS [cmake args...]
WIDGET_INCLUDE_DIRS is Qt6::Widgets' ';'-separated include path; its QtWidgets
folder, and the folders of the modules built on widgets beside it, hold the
headers that count as widget headers.
Exit status 0 when every check passes, 1 otherwise (every fault listed).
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
# The target kinds that have a layer (custom targets do not).
BUILT = {"EXECUTABLE", "STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY", "OBJECT_LIBRARY",
         "INTERFACE_LIBRARY"}

NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)"')
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
LAYER_ITEM = re.compile(r'^\s*(\d+)\.\s+(.*)$')
FOLDER = re.compile(r'`([A-Za-z0-9_.-]+)/`')
OUTSIDE = "Outside the layers:"


def read_layers(readme):
    """({folder: layer}, {folders outside}) from the README's layer list."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = lines.index("## Layers") + 1
    except ValueError:
        sys.exit(f"{readme}: no '## Layers' section")
    # Blocks: a numbered item or a paragraph, each with its wrapped lines.
    blocks = []
    for line in lines[start:]:
        if line.startswith("#"):
            break
        if not line.strip():
            blocks.append("")
        elif LAYER_ITEM.match(line) or not blocks or not blocks[-1]:
            blocks.append(line)
        else:
            blocks[-1] += " " + line.strip()
    layers, outside = {}, set()
    for block in blocks:
        if m := LAYER_ITEM.match(block):
            for folder in FOLDER.findall(m.group(2)):
                if folder in layers:
                    sys.exit(f"{readme}: `{folder}/` stands in two layers")
                layers[folder] = int(m.group(1))
        elif block.startswith(OUTSIDE):
            outside.update(FOLDER.findall(block))
    if not layers:
        sys.exit(f"{readme}: no numbered layer list under '## Layers'")
    return layers, outside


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


def link_path(graph, start, goal):
    """The first link chain from start to goal, or None."""
    seen, stack = {start}, [[start]]
    while stack:
        chain = stack.pop()
        for nxt in sorted(graph.get(chain[-1], ())):
            if nxt == goal:
                return chain + [nxt]
            if nxt not in seen:
                seen.add(nxt)
                stack.append(chain + [nxt])
    return None


def targets(build):
    """{name: (type, source folder relative to the project, [sources])}."""
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    index = max(f for f in os.listdir(reply) if f.startswith("index-"))
    with open(os.path.join(reply, index), encoding="utf-8") as f:
        codemodel = json.load(f)["reply"]["codemodel-v2"]["jsonFile"]
    with open(os.path.join(reply, codemodel), encoding="utf-8") as f:
        config = json.load(f)["configurations"][0]
    out = {}
    for t in config["targets"]:
        with open(os.path.join(reply, t["jsonFile"]), encoding="utf-8") as f:
            target = json.load(f)
        out[target["name"]] = (target["type"], target["paths"]["source"],
                               [s["path"] for s in target.get("sources", [])
                                if not s.get("isGenerated")])
    return out


def folder_of_target(source_dir):
    return "" if source_dir in ("", ".") else source_dir.replace("\\", "/").split("/")[0]


def folder_of_file(source_root, path):
    rel = os.path.relpath(path, source_root).replace("\\", "/")
    if rel.startswith("../") or "/" not in rel:
        return None
    return rel.split("/")[0]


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


def includes(source_root, files):
    """(including file, include as written, project file reached or None) for
    every include reached from files, project headers followed transitively."""
    found, seen = [], set()
    todo = [os.path.join(source_root, f) for f in files]
    while todo:
        path = os.path.normpath(todo.pop())
        if path in seen or not os.path.isfile(path):
            continue
        seen.add(path)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            bases = (os.path.dirname(path), source_root) if kind == '"' else (source_root,)
            reached = None
            for base in bases:
                candidate = os.path.normpath(os.path.join(base, name))
                if os.path.isfile(candidate) and candidate.startswith(source_root + os.sep):
                    reached = candidate
                    break
            found.append((path, name, reached))
            if reached:
                todo.append(reached)
    return found


def order_faults(source_root, graph, built, included, layers, outside):
    faults = []
    layer = {}
    # The folders outside the layers (tests, benchmarks, generators) may use
    # every layer, so for the layered targets they stand above the highest.
    above = max(layers.values()) + 1
    rank = dict(layers, **{folder: above for folder in outside})

    def named(level):
        return "outside the layers" if level == above else f"layer {level}"

    for name, (kind, folder, _) in built.items():
        top = folder_of_target(folder)
        if top in layers:
            layer[name] = layers[top]
        elif top not in outside:
            faults.append(f"{name}: its folder `{top or '.'}/` stands in no layer of the README")
    # Links: each target's own links, and those it reaches through targets
    # of folders that the README does not name (themselves a fault); a
    # layered target reached is judged, not crossed (its own links are judged
    # as its own), and so is a target outside the layers.
    for name in sorted(layer):
        seen, stack = {name}, [[name]]
        while stack:
            chain = stack.pop()
            for nxt in sorted(graph.get(chain[-1], ())):
                if nxt in seen or nxt not in built:
                    continue
                seen.add(nxt)
                into = layer.get(nxt, rank.get(folder_of_target(built[nxt][1])))
                if into is None:
                    stack.append(chain + [nxt])
                elif into > layer[name]:
                    faults.append(f"{name} (layer {layer[name]}) links {nxt} ({named(into)}): "
                                  + " -> ".join(chain + [nxt]))
    # Includes: where a file of a target's layer or below first includes a
    # higher layer's file, or one outside the layers, said once with the
    # targets it reaches.
    crossings = {}
    for name in sorted(layer, key=lambda t: (layer[t], t)):
        own = layer[name]
        for source in built[name][2]:
            top = folder_of_file(source_root, os.path.join(source_root, source))
            if rank.get(top, 0) > own:
                faults.append(f"{name} (layer {own}) lists {source} ({named(rank[top])})")
        for path, header, reached in included[name]:
            into = rank.get(folder_of_file(source_root, reached), 0) if reached else 0
            here = rank.get(folder_of_file(source_root, path), own)
            if into > own and here <= own:
                key = (os.path.relpath(path, source_root), header, into)
                crossings.setdefault(key, []).append(f"{name} ({own})")
    for (path, header, into), names in sorted(crossings.items()):
        faults.append(f"{path} includes \"{header}\" ({named(into)}), reached from " + ", ".join(names))
    return faults


def widget_faults(source_root, graph, built, included, modules):
    faults = []
    core = sorted(CORE | {t for t in built if t.startswith("vesk_") and t.endswith("_core")})
    for lib in core:
        if lib not in graph or lib not in built:
            faults.append(f"{lib}: no such library in the build")
            continue
        if chain := link_path(graph, lib, WIDGET_TARGET):
            faults.append(f"{lib} links widgets: " + " -> ".join(chain))
        for path, header, _ in included[lib]:
            module = widget_include(header, modules)
            if module:
                faults.append(f"{lib}: {os.path.relpath(path, source_root)} includes <{header}> ({module})")
    return faults, len(core)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    cmake, source, include_dirs, extra = argv[1], os.path.abspath(argv[2]), argv[3], argv[4:]
    modules = widget_headers(d for d in include_dirs.split(";") if d)
    if not modules:
        sys.exit("no QtWidgets folder among the include folders given")
    layers, outside = read_layers(os.path.join(source, "README.md"))
    with tempfile.TemporaryDirectory(prefix="vesk_layers_") as work:
        build, dot = configure(cmake, source, extra, work)
        graph = link_graph(dot)
        built = {n: t for n, t in targets(build).items() if t[0] in BUILT}
    # Every target's includes, walked once for both checks.
    included = {name: includes(source, t[2]) for name, t in built.items()}
    faults = order_faults(source, graph, built, included, layers, outside)
    widgets, checked = widget_faults(source, graph, built, included, modules)
    for fault in faults + widgets:
        print(fault)
    print(f"{len(built)} targets in {max(layers.values())} layers: "
          + ("in order" if not faults else "out of order"))
    print(f"{checked} core libraries checked: " + ("clean" if not widgets else "widgets reached"))
    return 1 if faults or widgets else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
