// The test side of the workspace pages' door: each call runs in the page.
import type { Page } from "playwright-core";
import type { PagesSettings, PagesView, PagesWindow } from "./door";

export const PAGES = "/__pages__/workspace-pages/";

export function pagesDoor(page: Page) {
  return {
    set: (next: Partial<PagesSettings>) => page.evaluate((n) => (window as unknown as PagesWindow).__WORKSPACE_PAGES__.set(n), next),
    calls: () => page.evaluate(() => (window as unknown as PagesWindow).__WORKSPACE_PAGES__.calls()),
    run: (op: string, args: Record<string, unknown>) => page.evaluate(([o, a]) => (window as unknown as PagesWindow).__WORKSPACE_PAGES__.run(o, a), [op, args] as const),
    archived: (id: string) => page.evaluate((i) => (window as unknown as PagesWindow).__WORKSPACE_PAGES__.archived(i), id),
    focusDetails: () => page.evaluate(() => (window as unknown as PagesWindow).__WORKSPACE_PAGES__.focusDetails()),
    theme: (name: "light" | "dark") => page.evaluate((n) => (window as unknown as PagesWindow).__WORKSPACE_PAGES__.theme(n), name),
  };
}

/** Opens the test page on one view once its door is there. */
export async function openView(open: (path: string) => Promise<Page>, view: PagesView, extra = ""): Promise<Page> {
  const page = await open(`${PAGES}?view=${view}${extra}`);
  await page.waitForFunction(() => "__WORKSPACE_PAGES__" in window);
  return page;
}
