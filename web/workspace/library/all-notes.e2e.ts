import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import { openView, pagesDoor } from "../../../tests/harness/pages/workspace-pages/client";

const section = (page: Page) => page.getByRole("region", { name: "All notes" });
const active = (page: Page) =>
  section(page)
    .getByRole("list", { name: "All notes" })
    .getByRole("link")
    .evaluateAll((links) => links.map((a) => `${a.querySelector(".title")?.textContent} → ${a.getAttribute("href")}`));
const archived = (page: Page) => section(page).getByRole("list", { name: "Archived" }).locator(".title").allTextContents();

describe("All notes", () => {
  const browser = useBrowser();

  it("links the active notes changed last first, then lists the archived ones", async () => {
    const page = await openView(browser.open, "all-notes");
    expect(await section(page).getByRole("heading", { level: 1 }).textContent()).toBe("All notes");
    expect((await active(page)).slice(0, 5)).toEqual([
      "Garden plan → #/notes/garden-plan",
      "Weekly review → #/notes/review",
      "Budget → #/notes/budget",
      "Untitled → #/notes/blank",
      "Reading list 9 → #/notes/reading-9",
    ]);
    expect(await active(page)).toHaveLength(13);
    expect(await section(page).getByRole("heading", { name: "Archived" }).isVisible()).toBe(true);
    expect(await archived(page)).toEqual(["Old trip"]);
  });

  it("a plain click hands the note to the host and stays on the route; New note asks for one", async () => {
    const page = await openView(browser.open, "all-notes");
    await section(page).getByRole("link", { name: "Weekly review" }).click();
    await section(page).getByRole("button", { name: "New note" }).click();
    expect(await pagesDoor(page).calls()).toEqual([{ name: "open", arg: "item:review" }, { name: "create" }]);
    expect(await page.evaluate(() => location.hash)).toBe("");
  });

  it("Restore brings an archived note back among the active ones; archiving sends it down again", async () => {
    const page = await openView(browser.open, "all-notes");
    const door = pagesDoor(page);
    await section(page).getByRole("button", { name: "Restore Old trip" }).click();
    await section(page).getByRole("link", { name: "Old trip" }).waitFor();
    expect(await door.archived("item:trip")).toBe(false);
    expect(await section(page).getByRole("heading", { name: "Archived" }).count()).toBe(0);

    expect(await door.run("page.archive", { id: "item:budget" })).toBe(true);
    await section(page).getByRole("button", { name: "Restore Budget" }).waitFor();
    expect(await active(page)).not.toContain("Budget → #/notes/budget");
  });

  it('says "No notes yet" in a vault without notes', async () => {
    const page = await openView(browser.open, "all-notes", "&empty");
    await section(page).getByRole("heading", { name: "No notes yet" }).waitFor();
    await section(page).getByText("Start one with New note. Notes stay encrypted on this device.").waitFor();
    expect(await section(page).getByRole("link").count()).toBe(0);
  });

  it("has no serious accessibility findings in light and dark", async () => {
    const page = await openView(browser.open, "all-notes");
    for (const theme of ["light", "dark"] as const) {
      await pagesDoor(page).theme(theme);
      expect(await seriousFindings(page), theme).toEqual([]);
    }
  });
});
