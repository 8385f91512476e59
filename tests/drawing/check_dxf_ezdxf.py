"""Reads a drawing file strictly with ezdxf and audits it.

    python3 check_dxf_ezdxf.py FILE [TEXT ...]

Fails when the file cannot be read, when the audit finds an error, or when
one of the given texts (UTF-8) is not among the file's TEXT entities; an item
"INSERT:NAME" asks for an insert of block NAME among the entities instead."""
import sys

import ezdxf


def main():
    path, expected = sys.argv[1], sys.argv[2:]
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.code, error.message)
    texts = {e.dxf.text for e in doc.modelspace().query("TEXT")}
    inserts = {"INSERT:" + e.dxf.name for e in doc.modelspace().query("INSERT")}
    missing = [t for t in expected if t not in texts and t not in inserts]
    for t in missing:
        print("text not read back:", t)
    blocks = {b.name for b in doc.blocks}
    print("entities:", len(doc.modelspace()), "blocks:", len(blocks), "audit fixes:", len(auditor.fixes))
    sys.exit(1 if auditor.has_errors or missing else 0)


if __name__ == "__main__":
    main()
