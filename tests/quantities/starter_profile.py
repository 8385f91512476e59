"""Writes a project that holds every object and pipe system of an object
library: for every pipe system and every object, a profile of that system
with the object on its middle node and on its last node; and one profile per
pipe system with a section of each of its diameters.

    starter_profile.py OBJECTS OUT DRIVER

OBJECTS is the library folder (its *.zeo files, any depth); the objects go on
the nodes through DRIVER's "insert" command, and OUT is the project with all
of them. An object profile of system S takes the diameters
of S in turn, so that the objects stand on pipes of every diameter."""
import os
import subprocess
import sys


def read_object(path):
    data = open(path, "rb").read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("cp1250")
    keys = {}
    for line in text.splitlines():
        if "=" in line and not line.startswith("["):
            key, value = line.split("=", 1)
            keys[key] = value
    return keys


def cells(values):
    return "".join(v + "\u00a4" for v in values)


def profile(number, name, network, system, diameters, material, first_id):
    n = len(diameters)
    ter = [112 - 0.1 * i for i in range(n)]
    inv = [110 - 0.2 * i for i in range(n)]
    rows = ["[p%d]" % number, "idp=%d" % (number + 1), "nazwa=%s" % name, "rysuj=1",
            "networktype=%s" % network, "main_typosz_id=%d" % system, "wiersze=%d" % (n + 2)]

    def row(key, values):
        rows.append(key + "=" + cells(values))

    def num(x):
        return ("%.2f" % x).replace(".", ",")

    row("ter", ["%s/%s" % (num(t), num(t)) for t in ter])
    row("dno", ["%s/%s" % (num(d), num(d)) for d in inv])
    row("dlug", ["20"] * (n - 1) + ["0"])
    row("odl", [str(20 * i) for i in range(n)])
    row("mat", [material] * n)
    row("fi", ["%s/%s" % (d, d) for d in diameters])
    row("obiekt", [""] * n)
    # Node names and ids are unique in the project: no two profiles share a node.
    row("wez", ["%s-%d" % (name, i + 1) for i in range(n)])
    row("id", [str(first_id + i) for i in range(n)])
    return rows


def diameters_of(system):
    return [d for d in system["diameter"].split("\u00a4") if d]


def main():
    objects, out, driver = sys.argv[1:4]
    pipes, others = [], []
    for folder, _, files in sorted(os.walk(objects)):
        for name in sorted(files):
            if name.endswith(".zeo"):
                path = os.path.join(folder, name)
                (pipes if read_object(path).get("type") == "pipe" else others).append(path)
    systems = [read_object(p) for p in pipes]
    lines = []
    number = 0
    placed = []
    for i, s in enumerate(systems):
        ds = diameters_of(s)
        for k, path in enumerate(others):
            d = ds[k % len(ds)]
            lines += profile(number, "S%d-O%d" % (i + 1, k + 1), s.get("medium", "k") or "k", i + 1, [d] * 3,
                             s.get("material", ""), 1 + 100 * number)
            placed.append(path)
            number += 1
    for i, s in enumerate(systems):
        ds = diameters_of(s)
        lines += profile(number, "Rury %d" % (i + 1), s.get("medium", "k") or "k", i + 1, ds + [ds[-1]],
                         s.get("material", ""), 1 + 100 * number)
        number += 1
    lines += ["[format]", "utf=1", "[sumps]"]
    for i, s in enumerate(systems):
        lines.append("[pipe%d]" % (i + 1))
        for key in ("name", "type", "description", "producer", "index", "color", "material", "date",
                    "diameter", "thickness", "indexes", "length", "class", "sdr", "sn", "pn", "mop",
                    "roughness", "medium"):
            value = s.get(key, "")
            if key in ("thickness", "length"):
                value = value.replace(".", ",")
            lines.append("%s=%s" % (key, value))
        lines.append("id=%d" % (i + 1))
    lines += ["[dane_proj]", "inwestor=Gmina", "[rozne]"]
    open(out, "w", encoding="utf-8", newline="\r\n").write("\n".join(lines) + "\n")
    # The object profiles come first, in the order of `placed`.
    pairs = []
    for p, path in enumerate(placed, start=1):
        pairs += ["%d:2" % p, path, "%d:3" % p, path]
    subprocess.run([driver, "insert", out] + pairs + [out], check=True)
    print(len(others), "objects on", len(systems), "pipe systems")


main()
