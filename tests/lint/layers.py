#!/usr/bin/env python3
"""Every include under src/ names its folder, goes only to the same layer
or one below it, and no file pair (x.h with x.cpp) reaches itself again
through the pairs it includes."""
import pathlib
import re
import sys

below = {
    "code39": set(),
    "model": {"code39"},
    "grading": {"code39"},
    "formats": {"model", "code39"},
    "messages": {"model", "grading", "code39"},
    "cli": {"formats", "model", "messages", "grading", "code39"},
    "app": {"cli", "formats", "model", "messages", "grading", "code39"},
    "posix": {"cli", "formats", "model", "messages", "grading", "code39"},
    "qt": {"app", "posix", "cli", "formats", "model", "messages", "grading", "code39"},
    "win32": {"app", "cli", "formats", "model", "messages", "grading", "code39"},
}

src = pathlib.Path(sys.argv[1])
graph, faults = {}, []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    name = path.relative_to(src).as_posix()
    layer = name.split("/")[0]
    pair = name.rsplit(".", 1)[0]
    graph.setdefault(pair, [])
    for inc in re.findall(r'^#include "([^"]+)"', path.read_text(), re.M):
        to = inc.split("/")[0]
        if "/" not in inc or to not in below:
            faults.append(f"{name}: include without its folder: {inc}")
        elif to != layer and to not in below[layer]:
            faults.append(f"{name}: {layer} may not include {inc}")
        else:
            if inc.rsplit(".", 1)[0] != pair:
                graph[pair].append(inc.rsplit(".", 1)[0])


def cycle_from(start):
    stack, seen = [(start, [start])], set()
    while stack:
        node, trail = stack.pop()
        for nxt in graph.get(node, []):
            if nxt == start:
                return trail + [nxt]
            if nxt not in seen:
                seen.add(nxt)
                stack.append((nxt, trail + [nxt]))
    return None


for name in graph:
    trail = cycle_from(name)
    if trail:
        faults.append("include cycle: " + " -> ".join(trail))
        break

print("\n".join(faults) or f"{len(graph)} file pairs, every include goes downward")
sys.exit(1 if faults else 0)
