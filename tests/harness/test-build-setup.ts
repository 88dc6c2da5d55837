import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { TEST_DIST, TEST_DOORS_MODE } from "../../vite.config";

export { TEST_DIST };

const root = fileURLToPath(new URL("../../", import.meta.url));

/**
 * Builds the app through the test entry, as the product is built but with the doors the
 * browser tests use. A separate process keeps it a production build: Vitest's own
 * NODE_ENV would make Svelte compile in development mode.
 */
// A run with its own build folder may build while another run builds the default one.
const ownBuildFlags = () => (process.env["ORLU_TEST_BUILD"] ? ["--bypass-lock"] : []);

export default function setup(): void {
  const vite = `${root}node_modules/vite/bin/vite.js`;
  execFileSync(process.execPath, [vite, "build", "--mode", TEST_DOORS_MODE, "--logLevel", "warn", ...ownBuildFlags()], {
    cwd: root,
    env: { ...process.env, NODE_ENV: "production" },
    stdio: "inherit",
  });
}
