import { execFileSync } from "node:child_process";
import { readdirSync, statSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { TEST_PAGES_DIR } from "./pages/vite.config";

export { TEST_PAGES_DIR };

const root = fileURLToPath(new URL("../../", import.meta.url));
const pages = fileURLToPath(new URL("./pages/", import.meta.url));

/**
 * Builds the test pages in one go. A separate process keeps it a production build: Vitest's
 * own NODE_ENV would make Svelte compile in development mode.
 */
// A run with its own build folder may build while another run builds the default one.
const ownBuildFlags = () => (process.env["ORLU_TEST_BUILD"] ? ["--bypass-lock"] : []);

export default function setup(): void {
  if (!readdirSync(pages).some((name) => statSync(`${pages}${name}`).isDirectory())) return;
  execFileSync(process.execPath, [`${root}node_modules/vite/bin/vite.js`, "build", "--config", "tests/harness/pages/vite.config.ts", "--logLevel", "warn", ...ownBuildFlags()], {
    cwd: root,
    env: { ...process.env, NODE_ENV: "production" },
    stdio: "inherit",
  });
}
