"""Reads a cross-section or manhole view strictly with ezdxf, audits it and
counts the pipes seen end-on.

    python3 check_cross_section.py FILE KOLIZJA=N [TEXT ...] [-TEXT ...]

KOLIZJA=N: exactly N inserts of the block "KOLIZJA" (one per pipe). TEXT must
be among the TEXT entities, -TEXT must not. Fails when the file cannot be
read, the audit finds an error or has to fix anything, an insert names a
block that is not defined, or a check fails."""
import sys

import ezdxf


def main():
    path, checks = sys.argv[1], sys.argv[2:]
    doc = ezdxf.readfile(path)
    blocks = {b.name for b in doc.blocks}
    msp = doc.modelspace()
    failed = []
    for e in msp.query("INSERT"):
        if e.dxf.name not in blocks:
            failed.append("insert of an undefined block: " + e.dxf.name)
    auditor = doc.audit()
    failed += ["audit error: %s %s" % (e.code, e.message) for e in auditor.errors]
    failed += ["audit fix: %s %s" % (f.code, f.message) for f in auditor.fixes]
    texts = {e.dxf.text for e in msp.query("TEXT")}
    pipes = [e for e in msp.query("INSERT") if e.dxf.name == "KOLIZJA"]
    for c in checks:
        if c.startswith("KOLIZJA="):
            if len(pipes) != int(c[len("KOLIZJA="):]):
                failed.append("KOLIZJA inserts: %d, expected %s" % (len(pipes), c[len("KOLIZJA="):]))
        elif c.startswith("-"):
            if c[1:] in texts:
                failed.append("text present: " + c[1:])
        elif c not in texts:
            failed.append("text missing: " + c)
    for f in failed:
        print(f)
    print("entities:", len(msp), "KOLIZJA:", len(pipes), "audit fixes:", len(auditor.fixes))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
