// Time of KaTeX's renderToString on the twenty classroom formulas of classroom.txt (the TeX
// column; bench/GlyphetBench.cpp renders the formula-language column), per set of twenty,
// as BM_SizeAndShowClassroomFormulas and BM_ClassroomFormulasToJpeg report theirs. KaTeX
// builds HTML only; a browser then lays it out and paints it, so this is a lower bound of
// its cost.
// Run: npm install && npm run bench
const fs = require("fs");
const path = require("path");
const katex = require("katex");

const formulas = fs
  .readFileSync(path.join(__dirname, "classroom.txt"), "utf8")
  .split("\n")
  .filter((line) => line !== "" && !line.startsWith("##"))
  .map((line) => line.slice(line.indexOf("\t") + 1));

// Strict: a formula KaTeX does not accept as written fails the run instead of being timed
// with a warning.
const renderSet = () => {
  let length = 0;
  for (const tex of formulas) length += katex.renderToString(tex, { strict: "error", throwOnError: true }).length;
  return length;
};

for (let i = 0; i < 200; ++i) renderSet();  // warm up the JIT
const runs = 2000;
const start = process.hrtime.bigint();
for (let i = 0; i < runs; ++i) renderSet();
const micros = Number(process.hrtime.bigint() - start) / 1000 / runs;
console.log(`KaTeX ${katex.version} renderToString, ${formulas.length} classroom formulas: ${micros.toFixed(1)} us per set (${runs} runs)`);
