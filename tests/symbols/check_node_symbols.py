"""Reads a drawing file strictly with ezdxf, audits it and counts the node symbols.

    python3 check_node_symbols.py FILE [CIRCLE=N] [CROSS=N] [INSERT:NAME ...]

CIRCLE=N: exactly N circles (the profile draws none but the symbols'; node
labels are arcs). CROSS=N: exactly N gate-valve bodies, pairs of lines crossing
as an X about one midpoint. INSERT:NAME: an insert of block NAME is present.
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


def main():
    path, asked = sys.argv[1], sys.argv[2:]
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.code, error.message)
    msp = doc.modelspace()
    counts = {"CIRCLE": len(msp.query("CIRCLE")), "CROSS": crosses(msp.query("LINE"))}
    inserts = {"INSERT:" + e.dxf.name for e in msp.query("INSERT")}
    bad = False
    for a in asked:
        if a.startswith("INSERT:"):
            if a not in inserts:
                print("no insert:", a)
                bad = True
            continue
        name, n = a.split("=")
        if counts[name] != int(n):
            print(name, "counted", counts[name], "expected", n)
            bad = True
    print("entities:", len(msp), "counts:", counts)
    sys.exit(1 if auditor.has_errors or bad else 0)


if __name__ == "__main__":
    main()
