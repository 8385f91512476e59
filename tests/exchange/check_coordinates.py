"""Checks the [COORDINATES] section of an EPANET or SWMM input file.

    python3 check_coordinates.py FILE

Fails unless every node of [JUNCTIONS], [RESERVOIRS], [TANKS], [OUTFALLS] and
[STORAGE] has exactly one coordinate line with two numbers, and no other
node has one."""
import sys

NODE_SECTIONS = {"[JUNCTIONS]", "[RESERVOIRS]", "[TANKS]", "[OUTFALLS]", "[STORAGE]"}


def main():
    sections = {}
    current = None
    with open(sys.argv[1], encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("["):
                current = line.upper()
                sections.setdefault(current, [])
                continue
            if current:
                sections[current].append(line.split())
    nodes = [r[0] for s in NODE_SECTIONS for r in sections.get(s, [])]
    coords = sections.get("[COORDINATES]", [])
    names = [r[0] for r in coords]
    failed = False
    for r in coords:
        try:
            float(r[1]), float(r[2])
        except (IndexError, ValueError):
            print("not a coordinate line:", " ".join(r))
            failed = True
    for n in nodes:
        if names.count(n) != 1:
            print("node %s has %d coordinate lines" % (n, names.count(n)))
            failed = True
    for n in set(names) - set(nodes):
        print("coordinates of no node:", n)
        failed = True
    if not nodes:
        print("no nodes")
        failed = True
    print("nodes: %d coordinate lines: %d" % (len(nodes), len(coords)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
