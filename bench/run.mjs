// Runs the benchmarks: `node bench/run.mjs` runs every bench/*.bench.ts in turn,
// `node bench/run.mjs core dates` only those named. Each file is a TypeScript module
// that prints its own figures; Vite's module runner loads it as the app's build would.
import { readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";

const here = dirname(fileURLToPath(import.meta.url));
const wanted = process.argv.slice(2);
const files = readdirSync(here)
  .filter((name) => name.endsWith(".bench.ts"))
  .filter((name) => wanted.length === 0 || wanted.includes(name.replace(/\.bench\.ts$/, "")))
  .sort();

if (files.length === 0) {
  console.error(`No benchmark matches ${wanted.join(", ")}`);
  process.exit(1);
}
for (const file of files) {
  console.log(`\n=== ${file}`);
  await runnerImport(join(here, file), { configFile: false, logLevel: "warn" });
}
