"""Reads a drawing file strictly with ezdxf and audits it.

    python3 check_dxf_ezdxf.py FILE [TEXT ...]

Fails when the file cannot be read, when the audit finds an error or has to
fix anything, when an INSERT names a block that BLOCKS does not define, or
when one of the given texts (UTF-8) is not among the file's TEXT entities; an
item "INSERT:NAME" asks for an insert of block NAME among the entities
instead, and an item "SEPARATOR:C" asks that every number a TEXT shows uses
the decimal separator C and never the other one."""
import re
import sys

import ezdxf


def main():
    path, expected = sys.argv[1], sys.argv[2:]
    separators = [e[len("SEPARATOR:"):] for e in expected if e.startswith("SEPARATOR:")]
    expected = [e for e in expected if not e.startswith("SEPARATOR:")]
    doc = ezdxf.readfile(path)
    blocks = {b.name for b in doc.blocks}
    msp = doc.modelspace()
    undefined = sorted({e.dxf.name for e in msp.query("INSERT") if e.dxf.name not in blocks})
    for name in undefined:
        print("insert of an undefined block:", name)
    texts = {e.dxf.text for e in msp.query("TEXT")}
    inserts = {"INSERT:" + e.dxf.name for e in msp.query("INSERT")}
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.code, error.message)
    for fix in auditor.fixes:
        print("audit fix:", fix.code, fix.message)
    missing = [t for t in expected if t not in texts and t not in inserts]
    for t in missing:
        print("text not read back:", t)
    wrong = []
    for sep in separators:
        other = "." if sep == "," else ","
        pattern = re.compile(r"\d" + re.escape(other) + r"\d")
        wrong += sorted(t for t in texts if pattern.search(t))
        if not any(re.search(r"\d" + re.escape(sep) + r"\d", t) for t in texts):
            wrong.append("(no number with " + sep + ")")
    for t in wrong:
        print("number with another separator:", t)
    print("entities:", len(msp), "blocks:", len(blocks), "audit fixes:", len(auditor.fixes))
    sys.exit(1 if auditor.has_errors or auditor.fixes or missing or undefined or wrong else 0)


if __name__ == "__main__":
    main()
