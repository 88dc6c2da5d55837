// Small pages that test parts of the app alone, one folder each (an index.html and its
// script), built together apart from the app into build/test-pages/ and served under
// /__pages__/<folder>/ by the browser tests' server. Nothing of them reaches dist/.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { svelte } from "@sveltejs/vite-plugin-svelte";
import { defineConfig } from "vite";

const root = fileURLToPath(new URL("../../../", import.meta.url));
const here = fileURLToPath(new URL(".", import.meta.url));
const csp = readFileSync(`${root}web/csp.txt`, "utf8").trim();

export const TEST_PAGES_DIR = `${root}${process.env["ORLU_TEST_BUILD"] ?? "build"}/test-pages`;

const pages = readdirSync(here).filter((name) => statSync(`${here}${name}`).isDirectory());

export default defineConfig({
  root: here,
  base: "/__pages__/",
  plugins: [
    svelte({ configFile: `${root}svelte.config.js` }),
    { name: "orlu-csp", transformIndexHtml: (html: string) => html.replace("%CSP%", csp) },
  ],
  build: {
    outDir: TEST_PAGES_DIR,
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    target: "es2022",
    rollupOptions: { input: Object.fromEntries(pages.map((name) => [name, `${here}${name}/index.html`])) },
  },
});
