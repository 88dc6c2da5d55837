import { mkdirSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { build } from "vite";

export const CORE_PAGE_DIR = `${fileURLToPath(new URL("../../", import.meta.url))}${process.env["ORLU_TEST_BUILD"] ?? "build"}/core-page/`;

/** Bundles the data core for pages that test the store in the browser. */
export default async function setup(): Promise<void> {
  mkdirSync(CORE_PAGE_DIR, { recursive: true });
  await build({
    configFile: false,
    logLevel: "warn",
    build: {
      outDir: CORE_PAGE_DIR,
      emptyOutDir: false,
      target: "es2022",
      minify: false,
      lib: { entry: fileURLToPath(new URL("./core-page.ts", import.meta.url)), formats: ["es"], fileName: () => "core.js" },
    },
  });
  writeFileSync(
    `${CORE_PAGE_DIR}/index.html`,
    '<!doctype html><html><head><meta charset="utf-8"><title>core</title><script type="module" src="/__core__/core.js"></script></head><body></body></html>',
  );
}
