import { defineConfig } from "vitest/config";

// Screens and flows in Debian's Chromium, against the built front end.
export default defineConfig({
  test: {
    include: ["web/**/*.e2e.ts", "src/**/*.e2e.ts", "tests/**/*.e2e.ts"],
    environment: "node",
    globalSetup: ["tests/harness/core-page-setup.ts", "tests/harness/test-build-setup.ts", "tests/harness/pages-setup.ts", "tests/harness/server-setup.ts"],
    testTimeout: 30_000,
    hookTimeout: 30_000,
    fileParallelism: false,
  },
});
