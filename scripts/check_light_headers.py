#!/usr/bin/env python3
"""Fails when a header of engine/ or game/ pulls in the whole JSON library.

Component and content headers declare their reflection and codecs against
engine/assets/ReflectFwd.h (nlohmann/json_fwd.hpp); the bodies live in the .cpp files. Only the
headers listed in HEAVY may include nlohmann/json.hpp, and a header that includes one of them
(directly or through other headers of ours) fails too, with the chain that leads there.

Usage: check_light_headers.py <source dir>
"""
import pathlib
import re
import sys

# Headers whose job is JSON itself: the reflection machinery (included by .cpp files only) and
# records that hold JSON values.
HEAVY = {
    "engine/assets/FieldCodec.h",
    "engine/assets/ComponentRegistry.h",
    "game/services/RemoteConfigService.h",
    "game/tools/LevelSolution.h",
}
LIBRARY = "nlohmann/json.hpp"
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    headers = {}
    for folder in ("engine", "game"):
        for path in sorted((root / folder).rglob("*.h")):
            rel = path.relative_to(root).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            headers[rel] = INCLUDE.findall(text)

    # The first chain from each header to the library, or None when it stays light.
    chains = {}

    def chain_of(header, walking):
        if header in chains:
            return chains[header]
        walking.add(header)
        found = None
        for included in headers.get(header, []):
            if included == LIBRARY:
                found = [header, LIBRARY]
            elif included in headers and included not in walking:
                sub = chain_of(included, walking)
                if sub:
                    found = [header] + sub
            if found:
                break
        walking.discard(header)
        chains[header] = found
        return found

    failures = []
    for header in headers:
        if header in HEAVY:
            continue
        found = chain_of(header, set())
        if found:
            failures.append(" -> ".join(found))
    for name in sorted(HEAVY):
        if name not in headers:
            failures.append(name + " is listed as heavy but does not exist any more")

    if failures:
        print("Headers that pull in the whole JSON library (declare against "
              "engine/assets/ReflectFwd.h and move the bodies into the .cpp):")
        for line in failures:
            print("  " + line)
        return 1
    print("%d headers checked; none pulls in %s" % (len(headers), LIBRARY))
    return 0


if __name__ == "__main__":
    sys.exit(main())
