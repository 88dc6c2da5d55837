import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import { openView, pagesDoor } from "../../../tests/harness/pages/workspace-pages/client";

/** The path as "label → href" lines, the current place as "label (current)". */
function path(page: Page, label: string) {
  return page
    .getByRole("navigation", { name: `${label} path` })
    .getByRole("listitem")
    .evaluateAll((items) =>
      items.map((li) => {
        const link = li.querySelector("a");
        if (link) return `${link.textContent} → ${link.getAttribute("href")}`;
        const current = li.querySelector('[aria-current="page"]');
        return current ? `${current.textContent} (current)` : (li.textContent ?? "");
      }),
    );
}

describe("navigation bar", () => {
  const browser = useBrowser();

  it("pane 1: Back and Forward, the note's folders as links, then its title, then the actions", async () => {
    const page = await openView(browser.open, "nav");
    const door = pagesDoor(page);
    const bar = page.getByRole("navigation", { name: "Note navigation" });
    expect(await path(page, "Note")).toEqual(["Vault → #/notes/f/notes-inbox", "Ideas → #/notes/f/ideas", "Garden → #/notes/f/garden", "Garden plan (current)"]);
    expect(await bar.getByRole("button", { name: "Forward", exact: true }).isDisabled()).toBe(true);
    await bar.getByRole("button", { name: "Back", exact: true }).click();
    await bar.getByRole("button", { name: "Note actions" }).click();
    expect(await door.calls()).toEqual([{ name: "back" }, { name: "action" }]);

    // A plain link follows its route.
    await bar.getByRole("link", { name: "Ideas" }).click();
    await page.waitForFunction(() => location.hash === "#/notes/f/ideas");
  });

  it("a side pane names its buttons after itself and can take crumb clicks without leaving the route", async () => {
    const page = await openView(browser.open, "nav");
    const door = pagesDoor(page);
    await door.set({ pane: 2, label: "Second pane", canBack: false, canForward: true, crumbClicks: true, place: { kind: "note", id: "item:blank" } });
    const bar = page.getByRole("navigation", { name: "Second pane navigation" });
    expect(await bar.getByRole("button", { name: "Back in second pane" }).isDisabled()).toBe(true);
    await bar.getByRole("button", { name: "Forward in second pane" }).click();
    expect(await path(page, "Second pane")).toEqual(["Vault → #/notes/f/notes-inbox", "Untitled (current)"]);
    await bar.getByRole("link", { name: "Vault" }).click();
    expect(await door.calls()).toEqual([{ name: "forward" }, { name: "crumb", arg: "Vault" }]);
    expect(await page.evaluate(() => location.hash)).toBe("");
  });

  it.each([
    [{ kind: "new-tab" }, ["New tab (current)"]],
    [{ kind: "folder", id: "folder:garden" }, ["Vault → #/notes/f/notes-inbox", "Ideas → #/notes/f/ideas", "Garden (current)"]],
    [{ kind: "other" }, ["Notes (current)"]],
  ] as const)("shows %j as %j", async (place, expected) => {
    const page = await openView(browser.open, "nav");
    await pagesDoor(page).set({ place });
    expect(await path(page, "Note")).toEqual(expected);
  });

  it("has no serious accessibility findings in light and dark", async () => {
    const page = await openView(browser.open, "nav");
    for (const theme of ["light", "dark"] as const) {
      await pagesDoor(page).theme(theme);
      expect(await seriousFindings(page), theme).toEqual([]);
    }
  });
});
