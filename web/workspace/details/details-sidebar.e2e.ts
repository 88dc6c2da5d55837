import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import { openView, pagesDoor } from "../../../tests/harness/pages/workspace-pages/client";

const sidebar = (page: Page) => page.locator("aside#note-details-sidebar");
const tabs = (page: Page) => sidebar(page).getByRole("tablist").getByRole("tab");
const panel = (page: Page) => sidebar(page).getByRole("tabpanel");

/** The focused tab's name, its selected state and which tabs are in the tab order. */
const tabState = (page: Page) =>
  tabs(page).evaluateAll((all) => ({
    focused: document.activeElement?.textContent ?? null,
    selected: all.filter((t) => t.getAttribute("aria-selected") === "true").map((t) => t.textContent),
    reachable: all.filter((t) => t.getAttribute("tabindex") === "0").map((t) => t.textContent),
  }));

describe("details sidebar", () => {
  const browser = useBrowser();

  it("shows the note's title, folder, created and updated under Note details", async () => {
    const page = await openView(browser.open, "details");
    expect(await sidebar(page).getAttribute("aria-label")).toBe("Details for Weekly review");
    expect(await tabs(page).allTextContents()).toEqual(["Details", "Outline", "Backlinks"]);
    expect(await panel(page).getAttribute("aria-labelledby")).toBe(await tabs(page).nth(0).getAttribute("id"));
    expect(await panel(page).getByRole("heading").textContent()).toBe("Note details");
    const facts = await panel(page).locator("dt, dd").allTextContents();
    expect(facts).toEqual([
      "Title",
      "Weekly review",
      "Folder",
      "Vault / Ideas",
      "Created",
      "Monday, 2 February 2026 at 08:30",
      "Updated",
      "Friday, 13 March 2026 at 18:00",
    ]);
  });

  it("arrows, Home and End switch tabs with focus; only the selected tab is in the tab order", async () => {
    const page = await openView(browser.open, "details");
    await pagesDoor(page).focusDetails();
    const steps: [string, string][] = [
      ["ArrowRight", "Outline"],
      ["ArrowRight", "Backlinks"],
      ["ArrowRight", "Details"],
      ["ArrowLeft", "Backlinks"],
      ["Home", "Details"],
      ["End", "Backlinks"],
    ];
    for (const [key, name] of steps) {
      await page.keyboard.press(key);
      expect(await tabState(page), key).toEqual({ focused: name, selected: [name], reachable: [name] });
    }
    expect(await panel(page).getByRole("heading").textContent()).toBe("Backlinks");
    expect(await panel(page).textContent()).toContain("Weekly review");
  });

  it("Outline lists the note's headings, or says how to get some", async () => {
    const page = await openView(browser.open, "details");
    await tabs(page).filter({ hasText: "Outline" }).click();
    expect(await panel(page).getByRole("list", { name: "Note outline" }).getByRole("listitem").allTextContents()).toEqual(["Weekly review", "Wins", "Small ones", "Next"]);
    await pagesDoor(page).set({ note: "item:garden-plan" });
    await panel(page).getByText("Add Markdown headings to navigate this note.").waitFor();
  });

  it("Escape closes it from anywhere inside and the chosen tab stays chosen for the next opening", async () => {
    const page = await openView(browser.open, "details");
    const opener = page.getByRole("button", { name: "Show right sidebar" });
    await tabs(page).filter({ hasText: "Backlinks" }).click();
    await page.keyboard.press("Escape");
    await sidebar(page).waitFor({ state: "detached" });
    expect(await opener.evaluate((el) => el === document.activeElement)).toBe(true);

    await opener.click();
    expect(await tabState(page).then((s) => s.selected)).toEqual(["Backlinks"]);
    await sidebar(page).getByRole("button", { name: "Hide right sidebar" }).focus();
    await page.keyboard.press("Escape");
    await sidebar(page).waitFor({ state: "detached" });
    expect(await pagesDoor(page).calls()).toEqual([{ name: "close" }, { name: "close" }]);
  });

  it("has no serious accessibility findings on any tab, in light and dark", async () => {
    const page = await openView(browser.open, "details");
    for (const theme of ["light", "dark"] as const) {
      await pagesDoor(page).theme(theme);
      for (const tab of ["details", "outline", "links"] as const) {
        await pagesDoor(page).set({ tab });
        expect(await seriousFindings(page), `${theme} ${tab}`).toEqual([]);
      }
    }
  });
});
