// The splitter's test page, built apart from the app into build/splitter-page/ and served under
// /__splitter__/ by the browser tests' server. Nothing of it reaches dist/.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { svelte } from "@sveltejs/vite-plugin-svelte";
import { defineConfig } from "vite";

const root = fileURLToPath(new URL("../../../", import.meta.url));
const csp = readFileSync(`${root}web/csp.txt`, "utf8").trim();

export const SPLITTER_PAGE_DIR = `${root}build/splitter-page`;

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/__splitter__/",
  plugins: [
    svelte({ configFile: `${root}svelte.config.js` }),
    { name: "orlu-csp", transformIndexHtml: (html: string) => html.replace("%CSP%", csp) },
  ],
  build: {
    outDir: SPLITTER_PAGE_DIR,
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    target: "es2022",
  },
});
