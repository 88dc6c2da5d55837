import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { TEST_DIST, TEST_DOORS_MODE } from "../../vite.config";
import { READING_PAGE_DIR } from "./reading-page/vite.config";

export { READING_PAGE_DIR, TEST_DIST };

const root = fileURLToPath(new URL("../../", import.meta.url));

function viteBuild(...args: string[]): void {
  const vite = `${root}node_modules/vite/bin/vite.js`;
  execFileSync(process.execPath, [vite, "build", ...args, "--logLevel", "warn"], {
    cwd: root,
    env: { ...process.env, NODE_ENV: "production" },
    stdio: "inherit",
  });
}

/**
 * Builds the app through the test entry, as the product is built but with the doors the
 * browser tests use, and the reading view's test page beside it. A separate process keeps
 * them production builds: Vitest's own NODE_ENV would make Svelte compile in development mode.
 */
export default function setup(): void {
  viteBuild("--mode", TEST_DOORS_MODE);
  buildReadingPage();
}

export function buildReadingPage(): void {
  viteBuild("--config", "tests/harness/reading-page/vite.config.ts");
}
