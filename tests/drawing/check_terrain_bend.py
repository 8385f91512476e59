"""Checks that a drawn line bends at an additional ordinate.

    python3 check_terrain_bend.py FILE ORDINATE_TEXT

Reads the file strictly with ezdxf and audits it. The column of the additional
ordinate is found by its value ORDINATE_TEXT in the table under the profile;
above it two LINE entities of one colour must meet at a vertex whose
neighbours lie to its left and right, and the vertex must not lie on the
straight line between them: the line follows the ordinate between its nodes."""
import sys

import ezdxf


def main():
    path, ordinate = sys.argv[1], sys.argv[2]
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.code, error.message)
    columns = [e.dxf.insert.x for e in doc.modelspace().query("TEXT") if e.dxf.text == ordinate]
    if not columns:
        print("ordinate text not found:", ordinate)
        sys.exit(1)
    x_text = columns[0]
    segments = [(e.dxf.color, (e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
                for e in doc.modelspace().query("LINE")]
    bends = []
    for colour, a, b in segments:
        for colour2, c, d in segments:
            if colour2 != colour or b != c or abs(b[0] - x_text) > 500:
                continue
            if not (a[0] < b[0] < d[0]):
                continue
            on_chord = a[1] + (d[1] - a[1]) * (b[0] - a[0]) / (d[0] - a[0])
            if abs(on_chord - b[1]) > 1:
                bends.append((a, b, d))
    print("bends at the ordinate:", bends)
    sys.exit(1 if auditor.has_errors or not bends else 0)


if __name__ == "__main__":
    main()
