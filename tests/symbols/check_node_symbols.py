"""Reads a drawing file strictly with ezdxf, audits it and counts the node symbols.

    python3 check_node_symbols.py FILE [CIRCLE=N] [CROSS=N] [BODIES=N] [INSERT:NAME ...]

CIRCLE=N: exactly N circles (the profile draws none but the symbols'; node
labels are arcs). CROSS=N: exactly N gate-valve bodies, pairs of lines crossing
as an X about one midpoint. BODIES=N: exactly N manhole bodies at N places: a
bottom line with a wall rising from each of its ends and a line above it, over
its span, near the walls' top; overlapping bodies (walls, rings) are one place,
and a frame around several bodies is none. INSERT:NAME: an insert of block NAME is present;
INSERT:NAME=N: exactly N inserts of it.
AROUND=A,B,...: the node of each name (the centred text of exactly that name)
stands within a body's place, and the place holds a lid: two horizontal lines,
one just below the other and no wider. CONE=A,B,...: as AROUND, and the
place holds a sloping line too (the cone). BARE=A,B,...: no body stands at the
node of each name.
Fails when the file cannot be read, the audit finds an error or a count differs."""
import sys

import ezdxf


def crosses(lines):
    found = 0
    key = {}
    for e in lines:
        (x1, y1), (x2, y2) = (e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)
        if x1 == x2 or y1 == y2:
            continue
        if x2 < x1:
            x1, y1, x2, y2 = x2, y2, x1, y1
        mid = (round((x1 + x2) / 2, 6), round((y1 + y2) / 2, 6), round(x2 - x1, 6), round(abs(y2 - y1), 6))
        key.setdefault(mid, []).append(y2 > y1)
    for rising in key.values():
        if True in rising and False in rising:
            found += 1
    return found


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


def node_x(msp, name):
    xs = [e.dxf.align_point.x for e in msp.query("TEXT") if e.dxf.text == name and e.dxf.get("halign", 0) == 1]
    return xs


def lid_and_cone(lines, place):
    x1, x2 = place
    inside = []
    for e in lines:
        a, b = (e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)
        if x1 - 1e-6 <= min(a[0], b[0]) and max(a[0], b[0]) <= x2 + 1e-6:
            inside.append((a, b))
    flat = [(round(min(a[0], b[0]), 6), round(max(a[0], b[0]), 6), a[1]) for a, b in inside
            if near(a[1], b[1]) and not near(a[0], b[0])]
    tall = max((max(a[1], b[1]) for a, b in inside), default=0) - min((min(a[1], b[1]) for a, b in inside), default=0)
    lid = any(f[0] <= g[0] + 1e-6 and g[1] <= f[1] + 1e-6 and 0 < f[2] - g[2] <= 0.03 * tall
              for f in flat for g in flat)
    cone = any(not near(a[0], b[0]) and not near(a[1], b[1]) for a, b in inside)
    return lid, cone


def main():
    path, asked = sys.argv[1], sys.argv[2:]
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.code, error.message)
    msp = doc.modelspace()
    counts = {"CIRCLE": len(msp.query("CIRCLE")), "CROSS": crosses(msp.query("LINE"))}
    places = bodies(msp.query("LINE"))
    counts["BODIES"] = len(places)
    inserts = {}
    for e in msp.query("INSERT"):
        inserts["INSERT:" + e.dxf.name] = inserts.get("INSERT:" + e.dxf.name, 0) + 1
    bad = False
    lines = msp.query("LINE")
    for a in asked:
        if a.startswith("INSERT:"):
            name, _, n = a.partition("=")
            if name not in inserts or (n and inserts[name] != int(n)):
                print("inserts:", a, "found", inserts.get(name, 0))
                bad = True
            continue
        if a.split("=")[0] in ("AROUND", "CONE", "BARE"):
            kind, names = a.split("=")
            for name in names.split(","):
                xs = node_x(msp, name)
                if not xs:
                    print("no node text:", name)
                    bad = True
                    continue
                for x in xs:
                    at = [p for p in places if p[0] <= x <= p[1]]
                    if kind == "BARE":
                        if at:
                            print("a body stands at", name, at)
                            bad = True
                        continue
                    lid, cone = lid_and_cone(lines, at[0]) if at else (False, False)
                    if not at or not lid or (kind == "CONE" and not cone):
                        print("node", name, "at", x, "body", at, "lid", lid, "cone", cone)
                        bad = True
            continue
        name, n = a.split("=")
        if counts[name] != int(n):
            print(name, "counted", counts[name], "expected", n)
            bad = True
    print("entities:", len(msp), "counts:", counts, "bodies:", places)
    sys.exit(1 if auditor.has_errors or bad else 0)


if __name__ == "__main__":
    main()
