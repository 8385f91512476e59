// Opens each EPANET input file named on the command line with the EPANET
// engine of the epanet-js package and solves its hydraulics. Any error the
// engine reports fails the run; warnings are printed.
//   node epanet_solve.mjs MODULE_DIR FILE.inp...
// MODULE_DIR is the folder whose node_modules holds epanet-js; without it the
// run exits with 77, which the test harness counts as skipped.
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";

const [moduleDir, ...files] = process.argv.slice(2);
if (!moduleDir || files.length === 0) {
  console.error("usage: node epanet_solve.mjs MODULE_DIR FILE.inp...");
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(moduleDir), "package.json"));
let epanet;
try {
  epanet = require("epanet-js");
} catch {
  console.error(`epanet-js is not installed under ${moduleDir}: run scripts/setup.sh test`);
  process.exit(77);
}
const { Workspace, Project, CountType } = epanet;

const ws = new Workspace();
await ws.loadModule();
let failed = false;
for (const file of files) {
  const model = new Project(ws);
  let report = "";
  try {
    ws.writeFile("net.inp", fs.readFileSync(file));
    model.open("net.inp", "report.rpt", "out.bin");
    model.solveH();
    const nodes = model.getCount(CountType.NodeCount);
    const links = model.getCount(CountType.LinkCount);
    console.log(`${path.basename(file)}: solved, ${nodes} nodes, ${links} links (engine ${ws.version})`);
  } catch (e) {
    failed = true;
    report = `${path.basename(file)}: ${e.message ?? e}`;
  } finally {
    try {
      model.close();
    } catch {}
  }
  if (report) {
    console.error(report);
    // The report names the line the engine stopped at.
    try {
      for (const line of String(ws.readFile("report.rpt", "utf8")).split("\n"))
        if (/Error \d+/.test(line)) console.error(`  ${line.trim()}`);
    } catch {}
  }
}
process.exit(failed ? 1 : 0);
