import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { SPLITTER_PAGE_DIR } from "./splitter-page/vite.config";

export { SPLITTER_PAGE_DIR };

const root = fileURLToPath(new URL("../../", import.meta.url));

/**
 * Builds the splitter's test page. A separate process keeps it a production build: Vitest's
 * own NODE_ENV would make Svelte compile in development mode.
 */
export default function setup(): void {
  execFileSync(process.execPath, [`${root}node_modules/vite/bin/vite.js`, "build", "--config", "tests/harness/splitter-page/vite.config.ts", "--logLevel", "warn"], {
    cwd: root,
    env: { ...process.env, NODE_ENV: "production" },
    stdio: "inherit",
  });
}
