import { defineConfig } from "vitest/config";

// The real host window on a private X display, driven through WebKitWebDriver.
export default defineConfig({
  test: {
    include: ["tests/host/**/*.test.ts"],
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
