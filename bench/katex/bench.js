// Time per formula of KaTeX's renderToString on the formula of bench/GlyphetBench.cpp
// (sqrt(#v(x,2)+1)/#l(y,3) in the formula language). KaTeX builds HTML only; a browser then
// lays it out and paints it, so this is a lower bound of its cost.
// Run: npm install && npm run bench
const katex = require("katex");

const formulas = { "fraction with a root and an index": "\\frac{\\sqrt{x^2+1}}{y_3}" };

for (const [name, tex] of Object.entries(formulas)) {
  for (let i = 0; i < 2000; ++i) katex.renderToString(tex);  // warm up the JIT
  const runs = 20000;
  const start = process.hrtime.bigint();
  for (let i = 0; i < runs; ++i) katex.renderToString(tex);
  const micros = Number(process.hrtime.bigint() - start) / 1000 / runs;
  console.log(`${name}: ${micros.toFixed(1)} us per formula (${runs} runs)`);
}
