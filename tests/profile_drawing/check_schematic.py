"""Reads a plan schematic strictly with ezdxf and audits it.

    python3 check_schematic.py FILE DUMP

Fails when the file cannot be read, when the audit finds an error or has to
fix anything, or when a node name of the project's dump (the "wez=" fields of
its "node" lines) is not among the file's TEXT entities exactly once."""
import re
import sys

import ezdxf


def main():
    path, dump = sys.argv[1], sys.argv[2]
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    failed = False
    for error in auditor.errors:
        print("audit error:", error.message)
        failed = True
    for fix in auditor.fixes:
        print("audit fix:", fix.message)
        failed = True
    texts = [e.dxf.text for e in doc.modelspace().query("TEXT")]
    names = []
    with open(dump, encoding="utf-8") as f:
        for line in f:
            m = re.search(r"^node .* wez=(.*?) terp=", line)
            if m and m.group(1) not in names:
                names.append(m.group(1))
    if not names:
        print("no node names in", dump)
        failed = True
    for name in names:
        n = texts.count(name)
        if n != 1:
            print("node name %r stands %d times" % (name, n))
            failed = True
    print("entities: %d texts: %d node names: %d" % (len(doc.modelspace()), len(texts), len(names)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
