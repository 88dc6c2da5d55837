import { afterAll, afterEach, beforeAll, expect, inject } from "vitest";
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";

export const APP_ORIGIN = "http://zelno.localhost";

const chromiumPath = process.env.CHROMIUM_PATH ?? "/usr/bin/chromium";

type Problem = { kind: "csp" | "pageerror"; text: string };

interface Harness {
  browser: Browser;
  context: BrowserContext;
  problems: Problem[];
}

/**
 * Chromium from the system package, with the app's origin mapped onto the static server.
 * Every test fails on a policy violation or an uncaught page error.
 */
export function useBrowser() {
  const state = {} as Harness;
  beforeAll(async () => {
    const port = inject("serverPort");
    state.browser = await chromium.launch({
      executablePath: chromiumPath,
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        `--host-resolver-rules=MAP zelno.localhost 127.0.0.1:${port}, MAP *.zelno.localhost 127.0.0.1:${port}`,
      ],
    });
  });
  afterAll(async () => {
    await state.browser?.close();
  });
  afterEach(async () => {
    const problems = state.problems ?? [];
    await state.context?.close();
    expect(problems, "policy violations and page errors").toEqual([]);
  });

  return {
    /** A fresh context and page; `init` scripts run before the page's own. */
    async open(path = "/", init: Array<string | { path: string }> = []): Promise<Page> {
      state.problems = [];
      state.context = await state.browser.newContext({ viewport: { width: 1100, height: 760 } });
      const page = await state.context.newPage();
      await page.exposeFunction("__reportProblem", (kind: Problem["kind"], text: string) => {
        state.problems.push({ kind, text });
      });
      await page.addInitScript(() => {
        document.addEventListener("securitypolicyviolation", (e) => {
          const report = (window as unknown as { __reportProblem: (k: string, t: string) => void }).__reportProblem;
          report("csp", `${e.violatedDirective} blocked ${e.blockedURI}`);
        });
      });
      for (const script of init) await page.addInitScript(script);
      page.on("pageerror", (error) => state.problems.push({ kind: "pageerror", text: String(error) }));
      await page.goto(new URL(path, APP_ORIGIN).href);
      return page;
    },
    get page() {
      return state.context.pages()[0]!;
    },
    /** Another page in the same context (same origin storage), watched like the first. */
    async another(path = "/"): Promise<Page> {
      const page = await state.context.newPage();
      page.on("pageerror", (error) => state.problems.push({ kind: "pageerror", text: String(error) }));
      await page.goto(new URL(path, APP_ORIGIN).href);
      return page;
    },
    /** Lets a test that provokes a problem on purpose take it back. */
    takeProblems(): Problem[] {
      return state.problems.splice(0);
    },
  };
}
