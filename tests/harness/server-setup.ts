import type { Server } from "node:http";
import type { TestProject } from "vitest/node";
// @ts-expect-error plain JavaScript module shared with `npm run serve`
import { startServer } from "../../tools/serve.mjs";
import { CORE_PAGE_DIR } from "./core-page-setup";
import { TEST_PAGES_DIR } from "./pages-setup";
import { TEST_DIST } from "./test-build-setup";

// One static server for the whole browser run; tests reach it as http://zelno.localhost/.
// It serves the test build, the shipped app plus the doors the tests open, and the pages
// that test parts of it alone.
export default async function setup(project: TestProject) {
  const server: Server = await startServer({ dir: TEST_DIST, mounts: { "/__core__/": CORE_PAGE_DIR, "/__pages__/": TEST_PAGES_DIR } });
  const address = server.address();
  if (!address || typeof address === "string") throw new Error("static server has no port");
  project.provide("serverPort", address.port);
  return () => new Promise<void>((done) => server.close(() => done()));
}

declare module "vitest" {
  export interface ProvidedContext {
    serverPort: number;
  }
}
