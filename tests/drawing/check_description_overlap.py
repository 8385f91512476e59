"""Reads a drawn profile with ezdxf and checks that no two description texts
overlap.

    python3 check_description_overlap.py FILE [MIN_COUNT]

The descriptions are the texts turned by 90 degrees that stand on the one line
above the tables where the arrangement writes them. A text turned by 90
degrees covers, across the sheet, its height to the left of its insertion
point; sorted by x, each text must begin at or right of the end of the one
before it. Fails too when fewer than MIN_COUNT descriptions are found."""
import collections
import sys

import ezdxf


def main():
    path = sys.argv[1]
    min_count = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else 0
    doc = ezdxf.readfile(path)
    turned = [e for e in doc.modelspace().query("TEXT")
              if abs(e.dxf.rotation - 90) < 1e-9 and e.dxf.insert.y > 0]
    lines = collections.Counter(round(e.dxf.insert.y, 6) for e in turned)
    if not lines:
        print("descriptions: 0")
        sys.exit(1 if min_count > 0 else 0)
    line = lines.most_common(1)[0][0]
    texts = sorted((e.dxf.insert.x - e.dxf.height, e.dxf.insert.x, e.dxf.text)
                   for e in turned if round(e.dxf.insert.y, 6) == line)
    overlaps = [(a, b) for a, b in zip(texts, texts[1:]) if b[0] < a[1] - 1e-6]
    for a, b in overlaps:
        print("overlap: %r (%.3f..%.3f) and %r (%.3f..%.3f)" % (a[2], a[0], a[1], b[2], b[0], b[1]))
    print("descriptions:", len(texts), "overlaps:", len(overlaps))
    sys.exit(1 if overlaps or len(texts) < min_count else 0)


if __name__ == "__main__":
    main()
