"""Checks the pen widths of a printed drawing in its PDF.

    python3 check_pdf_pen.py FILE WIDTH

Reads every content stream of the PDF (inflating the compressed ones) and
notes the line width ("w") in force at each stroke. Fails unless the drawing's
lines are stroked WIDTH device pixels wide: some strokes at WIDTH, and none at
another width but the 1 pixel of the page-corner marks."""
import re
import sys
import zlib
from collections import Counter


def streams(data):
    for m in re.finditer(rb"<<(.*?)>>\s*stream\r?\n", data, re.S):
        start = m.end()
        end = data.find(b"endstream", start)
        if end < 0:
            continue
        body = data[start:end].rstrip(b"\r\n")
        if b"/FlateDecode" in m.group(1):
            try:
                body = zlib.decompress(body)
            except zlib.error:
                continue
        yield body


def strokes(content):
    """(width, count) of the stroke operators of one content stream."""
    widths = Counter()
    stack = [1.0]  # the width saved by "q" and restored by "Q"
    last = []
    for token in re.findall(rb"[^\s\[\]()<>/]+|/[^\s\[\]()<>/]+", content):
        if token == b"q":
            stack.append(stack[-1])
        elif token == b"Q":
            if len(stack) > 1:
                stack.pop()
        elif token == b"w" and last:
            try:
                stack[-1] = float(last[-1])
            except ValueError:
                pass
        elif token in (b"S", b"s", b"B", b"B*", b"b", b"b*"):
            widths[round(stack[-1], 3)] += 1
        last = (last + [token])[-2:]
    return widths


def main():
    path, width = sys.argv[1], float(sys.argv[2])
    data = open(path, "rb").read()
    widths = Counter()
    for s in streams(data):
        widths.update(strokes(s))
    print("strokes by width:", dict(sorted(widths.items())))
    others = {w: n for w, n in widths.items() if w not in (width, 1.0)}
    ok = widths.get(width, 0) > 0 and not others
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
