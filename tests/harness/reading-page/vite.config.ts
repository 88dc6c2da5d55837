// The reading view's test page, built apart from the app into build/reading-page/ and served
// under /__reading__/ by the browser tests' server. Nothing of it reaches dist/.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { svelte } from "@sveltejs/vite-plugin-svelte";
import { defineConfig } from "vite";

const root = fileURLToPath(new URL("../../../", import.meta.url));
const csp = readFileSync(`${root}web/csp.txt`, "utf8").trim();

export const READING_PAGE_DIR = `${root}build/reading-page`;

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/__reading__/",
  // The app's fonts, which its own build puts there.
  publicDir: `${root}node_modules/.orlu-public`,
  plugins: [
    svelte({ configFile: `${root}svelte.config.js` }),
    { name: "orlu-csp", transformIndexHtml: (html: string) => html.replace("%CSP%", csp) },
  ],
  build: {
    outDir: READING_PAGE_DIR,
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    target: "es2022",
  },
});
