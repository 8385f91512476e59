#!/usr/bin/python3
# Writes the DXF route fixtures of this folder with Debian's python3-ezdxf
# (run once with /usr/bin/python3; the files are kept in the repository).
import os
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))


def save(doc, name):
    doc.saveas(os.path.join(here, name))


def new(version="R2000"):
    doc = ezdxf.new(version)
    for layer in ("trasa", "Granice", "kolizje", "inne"):
        doc.layers.add(layer)
    return doc


# Two LINEs, the second starting where the first ends; a third LINE on
# another layer.
doc = new()
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "trasa"})
msp.add_line((10, 0), (10, 20), dxfattribs={"layer": "trasa"})
msp.add_line((0, 5), (5, 5), dxfattribs={"layer": "inne"})
save(doc, "chained_lines.dxf")

# Two LINEs that share their start point.
doc = new()
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "trasa"})
msp.add_line((0, 0), (0, 10), dxfattribs={"layer": "trasa"})
save(doc, "shared_start.dxf")

# An LWPOLYLINE with a repeated vertex, and a route passing through the end
# of a shorter one.
doc = new()
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (10, 0), (10, 0), (20, 0), (30, 0)], dxfattribs={"layer": "trasa"})
msp.add_lwpolyline([(20, 0), (20, 15)], dxfattribs={"layer": "trasa"})
save(doc, "lwpolyline_branch.dxf")

# A 3D POLYLINE written by an R2000 writer: handles (code 5) come before
# the layer in the POLYLINE record. Z feeds the terrain.
doc = new()
msp = doc.modelspace()
msp.add_polyline3d([(0, 0, 101.5), (10, 0, 102), (10, 10, 103.25)], dxfattribs={"layer": "trasa"})
save(doc, "polyline_handles.dxf")

# Coordinates that meet only after rounding to two decimals.
doc = new()
msp = doc.modelspace()
msp.add_line((0, 0), (10.004, 5.0), dxfattribs={"layer": "trasa"})
msp.add_line((10.001, 5.0), (20, 5), dxfattribs={"layer": "trasa"})
save(doc, "precision.dxf")

# A route crossing the project's test profiles in plan (see the tests).
doc = new()
msp = doc.modelspace()
msp.add_line((10, -10), (10, 10), dxfattribs={"layer": "kolizje"})
msp.add_lwpolyline([(15, -10), (15, 10)], dxfattribs={"layer": "Granice"})
save(doc, "crossing_routes.dxf")

# A 3D POLYLINE whose z runs 150.5, 151, 152.25: each choice of the column
# that takes z holds these at the three nodes.
doc = new()
msp = doc.modelspace()
msp.add_polyline3d([(0, 0, 150.5), (10, 0, 151), (10, 10, 152.25)], dxfattribs={"layer": "trasa"})
save(doc, "polyline_z.dxf")

# A floor plan whose layers hold no route: texts, a hatch and a block
# reference on "0", a circle on "inne".
doc = new()
block = doc.blocks.new(name="STUDNIA")
block.add_circle((0, 0), 0.5)
msp = doc.modelspace()
msp.add_text("Kuchnia", dxfattribs={"layer": "0"}).set_placement((2, 3))
msp.add_mtext("Salon", dxfattribs={"layer": "0"})
hatch = msp.add_hatch(color=2, dxfattribs={"layer": "0"})
hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4), (0, 4)], is_closed=True)
msp.add_blockref("STUDNIA", (6, 6), dxfattribs={"layer": "0"})
msp.add_circle((1, 1), 2, dxfattribs={"layer": "inne"})
save(doc, "no_routes.dxf")
