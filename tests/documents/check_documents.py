#!/usr/bin/env python3
"""Checks the example documents the driver makes: the HTML one parses under
html5lib's strict parser, the rich-text one, read by unrtf, holds the values
with their Polish letters. Usage: check_documents.py DRIVER PROJECT TEMPLATES OUTDIR"""
import html
import os
import shutil
import subprocess
import sys

import html5lib

driver, project, templates, outdir = sys.argv[1:5]
shutil.rmtree(outdir, ignore_errors=True)
os.makedirs(outdir)
env = dict(os.environ, LC_ALL="pl_PL.UTF-8")


def make(template):
    out = subprocess.run([driver, "doc", project, os.path.join(templates, template), outdir],
                         check=True, capture_output=True, text=True, env=env)
    return out.stdout.strip()


htm = make("zestawienie_wezlow.wzr")
with open(htm, "rb") as f:
    doc = html5lib.HTMLParser(strict=True).parse(f)
text = "".join(doc.itertext())
for value in ("Gmina Leśna Dolina", "Profil Kanał K1", "gazociąg", "110,35"):
    assert value in text, f"{value!r} missing from {htm}"

rtf = make("karta_projektu.wzr")
shown = html.unescape(subprocess.run(["unrtf", "--html", rtf], check=True, capture_output=True,
                                     text=True).stdout)
for value in ("Gmina Leśna Dolina", "Kanał K1", "zagłębienie", "gazociąg", "112,40"):
    assert value in shown, f"{value!r} missing from {rtf}"
print("documents ok")
