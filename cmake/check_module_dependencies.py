#!/usr/bin/env python3
"""Checks that every module's CMake DEPENDS list names exactly the modules its sources
include, so the stated layering is the real one. Prints each difference; exit 1 if any."""
import pathlib
import re
import sys

source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
module_call = re.compile(r"vorlant_(?:gui_)?module\((\w+)(.*?)\)\s*\n", re.S)
module_name = re.compile(r"[a-z]+_[a-z_]+")
included = re.compile(r'#include "([a-z_]+)/([a-z_]+)/')

failed = False
for listfile in sorted(source.glob("*/*/CMakeLists.txt")):
    call = module_call.search(listfile.read_text())
    if call is None:
        continue
    name, body = call.groups()
    stated = set()
    if "DEPENDS" in body:
        stated = {w for w in body.split("DEPENDS", 1)[1].split() if module_name.fullmatch(w)}
    used = set()
    for file in list(listfile.parent.glob("*.cpp")) + list(listfile.parent.glob("*.h")):
        used |= {f"{a}_{b}" for a, b in included.findall(file.read_text())}
    used.discard(name)
    if stated != used:
        failed = True
        print(f"{listfile}: missing {sorted(used - stated)}, not included {sorted(stated - used)}")
sys.exit(1 if failed else 0)
