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

/** Build mode of the browser tests' bundle: the app started through the test entry. */
export const TEST_DOORS_MODE = "test-doors";
// ORLU_TEST_BUILD gives a browser run its own build folder, so runs side by side never
// empty each other's pages.
const testBuild = process.env["ORLU_TEST_BUILD"] ?? "build";
export const TEST_DIST = resolve(root, testBuild, "test-dist");

// Swaps the page's app script for the test entry, which imports the app itself, so the
// doors reach the very modules the app runs on.
function testEntry(): Plugin {
  const page = resolve(root, "web/index.html");
  const app = resolve(root, "web/app/main.ts");
  const entry = resolve(root, "tests/harness/test-entry.ts");
  return {
    name: "orlu-test-entry",
    enforce: "pre",
    async resolveId(source, importer, options) {
      if (importer !== page) return null;
      const resolved = await this.resolve(source, importer, { ...options, skipSelf: true });
      return resolved?.id === app ? entry : null;
    },
  };
}

// The test build's vault worker first loads the doors that tests reach inside the worker.
function workerDoors(): Plugin {
  const worker = resolve(root, "web/frame/gate/vault.worker.ts");
  const doors = resolve(root, "tests/harness/worker-doors.ts");
  return {
    name: "orlu-worker-doors",
    transform: (code, id) => (id === worker ? `import ${JSON.stringify(doors)};\n${code}` : null),
  };
}

function contentSecurityPolicy(): Plugin {
  return {
    name: "orlu-csp",
    transformIndexHtml: (html) => html.replace("%CSP%", csp),
  };
}

export default defineConfig(({ mode }) => {
  const doors = mode === TEST_DOORS_MODE;
  const plugins = [svelte({ configFile: resolve(root, "svelte.config.js") }), fonts(), contentSecurityPolicy()];
  return {
    root: resolve(root, "web"),
    base: "/",
    plugins: doors ? [testEntry(), ...plugins] : plugins,
    worker: { format: "es" as const, plugins: () => (doors ? [workerDoors()] : []) },
    build: {
      outDir: doors ? TEST_DIST : resolve(root, "dist"),
      emptyOutDir: true,
      assetsInlineLimit: 0,
      modulePreload: { polyfill: false },
      target: "es2022",
    },
  };
});
