import { copyFileSync, mkdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { svelte } from "@sveltejs/vite-plugin-svelte";
import { defineConfig, type Plugin } from "vite";

const root = dirname(fileURLToPath(import.meta.url));
const csp = readFileSync(join(root, "web/csp.txt"), "utf8").trim();

const subsets = ["latin", "latin-ext"];
const fontFiles: Array<{ pkg: string; file: string }> = [
  ...[400, 500, 600].flatMap((w) => subsets.map((s) => ({ pkg: "inter", file: `inter-${s}-${w}-normal.woff2` }))),
  ...[400, 500, 600, 700, 800].flatMap((w) =>
    subsets.map((s) => ({ pkg: "montserrat", file: `montserrat-${s}-${w}-normal.woff2` })),
  ),
];

// The public folder is generated: the WOFF2 files come from the font packages, so only
// the subsets and weights we use end up among the embedded assets.
function fonts(): Plugin {
  const publicDir = join(root, "node_modules/.orlu-public");
  return {
    name: "orlu-fonts",
    config() {
      mkdirSync(join(publicDir, "fonts"), { recursive: true });
      for (const { pkg, file } of fontFiles) {
        copyFileSync(join(root, "node_modules/@fontsource", pkg, "files", file), join(publicDir, "fonts", file));
      }
      return { publicDir };
    },
  };
}

function contentSecurityPolicy(): Plugin {
  return {
    name: "orlu-csp",
    transformIndexHtml: (html) => html.replace("%CSP%", csp),
  };
}

export default defineConfig({
  root: resolve(root, "web"),
  base: "/",
  plugins: [svelte({ configFile: resolve(root, "svelte.config.js") }), fonts(), contentSecurityPolicy()],
  build: {
    outDir: resolve(root, "dist"),
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    target: "es2022",
  },
});
