import { svelte } from "@sveltejs/vite-plugin-svelte";
import { defineConfig } from "vitest/config";

// Unit tests: pure logic in Node, beside the code they test.
export default defineConfig({
  plugins: [svelte()],
  test: {
    include: ["web/**/*.test.ts", "tools/**/*.test.ts"],
    environment: "node",
  },
});
