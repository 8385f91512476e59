"""Reads a drawing file strictly with ezdxf, audits it and counts the manhole bodies.

    python3 check_manholes.py FILE LAYER BODIES=N [INSERT:NAME ...]

A body is a bottom line on LAYER (the manholes' line kind; "*" any layer) with a wall rising
from each of its ends and a line above it, over its span, near the walls' top;
overlapping bodies (walls, rings) are one place, and a frame around several
bodies is none.
BODIES=N: exactly N bodies at N distinct places. INSERT:NAME: an insert of
block NAME is present. Fails when the file cannot be read, the audit finds an
error or a count differs."""
import sys

import ezdxf


def near(a, b):
    return abs(a - b) <= 1e-6 * max(1.0, abs(a), abs(b))


def bodies(lines):
    segs = [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)) for e in lines]
    horizontal = [(min(a[0], b[0]), max(a[0], b[0]), a[1]) for a, b in segs if near(a[1], b[1]) and not near(a[0], b[0])]
    vertical = [(a[0], min(a[1], b[1]), max(a[1], b[1])) for a, b in segs if near(a[0], b[0]) and not near(a[1], b[1])]

    def wall_up(x, y):
        return any(near(v[0], x) and near(v[1], y) for v in vertical)

    found = set()
    for x1, x2, y in horizontal:
        if not (wall_up(x1, y) and wall_up(x2, y)):
            continue
        top = min(max(v[2] for v in vertical if near(v[0], x) and near(v[1], y)) for x in (x1, x2))
        reach = top - 0.05 * (top - y)
        lid = any(h[2] > y and h[0] < x2 and h[1] > x1 and h[2] >= reach for h in horizontal)
        if lid:
            found.add((x1, x2))
    # A frame around the drawing holds several bodies: not a body.
    found = [b for b in found if sum(1 for o in found if o != b and b[0] <= o[0] and o[1] <= b[1]) < 2]
    # Walls, underside, rings and neck of one manhole overlap: one place each.
    places = []
    for x1, x2 in sorted(found):
        if places and x1 < places[-1][1]:
            places[-1] = (places[-1][0], max(places[-1][1], x2))
        else:
            places.append((x1, x2))
    return [(round(a, 3), round(b, 3)) for a, b in places]


def main():
    path, layer, asked = sys.argv[1], sys.argv[2], sys.argv[3:]
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.code, error.message)
    msp = doc.modelspace()
    found = bodies(msp.query("LINE") if layer == "*" else msp.query('LINE[layer=="%s"]' % layer))
    inserts = {"INSERT:" + e.dxf.name for e in msp.query("INSERT")}
    bad = False
    for a in asked:
        if a.startswith("INSERT:"):
            if a not in inserts:
                print("no insert:", a)
                bad = True
            continue
        name, n = a.split("=")
        if name == "BODIES" and len(found) != int(n):
            print("bodies counted", len(found), "expected", n)
            bad = True
    print("entities:", len(msp), "bodies:", sorted(found))
    sys.exit(1 if auditor.has_errors or bad else 0)


if __name__ == "__main__":
    main()
