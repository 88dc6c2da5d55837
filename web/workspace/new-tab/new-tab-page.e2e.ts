import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import { openView, pagesDoor } from "../../../tests/harness/pages/workspace-pages/client";
import { BUILT_IN_TEMPLATES } from "./templates";

const section = (page: Page) => page.getByRole("region", { name: "New tab" });
const field = (page: Page) => section(page).getByRole("searchbox", { name: "Find a note in this tab" });
const list = (page: Page) => section(page).getByRole("list", { name: "Open a note" });
const titles = (page: Page) => list(page).locator(".note-title").allTextContents();
const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.querySelector(".note-title")?.textContent ?? document.activeElement?.tagName);

describe("New tab page", () => {
  const browser = useBrowser();

  it("offers a new note, the templates and the 8 notes changed last, none shown in other panes", async () => {
    const page = await openView(browser.open, "new-tab");
    expect(await section(page).getByRole("heading", { level: 1 }).textContent()).toBe("New tab");
    await section(page).getByText("Start a note or pick up where you left off.").waitFor();
    const create = section(page).getByRole("button", { name: "Create note", exact: true });
    expect(await create.getAttribute("aria-describedby").then((id) => page.locator(`#${id}`).textContent())).toBe("Write something new in Vault");
    expect(await section(page).getByRole("group", { name: "Start from a template" }).getByRole("button").allTextContents()).toEqual(["Meeting", "Journal", "Project brief"]);
    expect(await field(page).getAttribute("placeholder")).toBe("Find a note…");
    expect(await titles(page)).toEqual(["Garden plan", "Weekly review", "Budget", "Untitled", "Reading list 9", "Reading list 8", "Reading list 7", "Reading list 6"]);

    await pagesDoor(page).set({ exclude: ["item:budget", "item:review"] });
    expect(await titles(page)).toEqual(["Garden plan", "Untitled", "Reading list 9", "Reading list 8", "Reading list 7", "Reading list 6", "Reading list 5", "Reading list 4"]);
  });

  it.each([
    ["READING LIST 1", ["Reading list 1"]],
    ["untit", ["Untitled"]],
    ["list", ["Reading list 9", "Reading list 8", "Reading list 7", "Reading list 6", "Reading list 5", "Reading list 4", "Reading list 3", "Reading list 2"]],
  ])("typing %j lists %j", async (query, expected) => {
    const page = await openView(browser.open, "new-tab");
    await field(page).fill(query);
    await expect.poll(() => titles(page)).toEqual(expected);
  });

  it("says what an empty list means, with and without a query", async () => {
    const page = await openView(browser.open, "new-tab");
    await field(page).fill("no such note");
    await section(page).getByText("No matching notes.").waitFor();
    expect(await list(page).count()).toBe(0);
    await field(page).fill("");
    await list(page).waitFor();
    await pagesDoor(page).set({ exclude: [] });

    const empty = await openView(browser.open, "new-tab", "&empty");
    await section(empty).getByText("Your notes will appear here.").waitFor();
    await field(empty).fill("x");
    await section(empty).getByText("No matching notes.").waitFor();
  });

  it("Enter opens the first note; arrows walk the list and back to the field", async () => {
    const page = await openView(browser.open, "new-tab");
    const door = pagesDoor(page);
    await field(page).fill("garden");
    await expect.poll(() => titles(page)).toEqual(["Garden plan"]);
    await field(page).press("Enter");
    expect(await door.calls()).toEqual([{ name: "open", arg: "item:garden-plan" }]);

    await field(page).fill("");
    await list(page).waitFor();
    await field(page).press("ArrowDown");
    expect(await focusedText(page)).toBe("Garden plan");
    await page.keyboard.press("ArrowDown");
    expect(await focusedText(page)).toBe("Weekly review");
    await page.keyboard.press("Enter");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("ArrowUp");
    expect(await focusedText(page)).toBe("INPUT");
    expect((await door.calls()).at(-1)).toEqual({ name: "open", arg: "item:review" });
  });

  it("creates a blank note or one from a template's text", async () => {
    const page = await openView(browser.open, "new-tab");
    await section(page).getByRole("button", { name: "Create note", exact: true }).click();
    for (const template of BUILT_IN_TEMPLATES) await section(page).getByRole("button", { name: template.name }).click();
    expect(await pagesDoor(page).calls()).toEqual([{ name: "create", arg: null }, ...BUILT_IN_TEMPLATES.map((t) => ({ name: "create", arg: t.body }))]);
  });

  it("waits while a note is being created and shows an error as an alert", async () => {
    const page = await openView(browser.open, "new-tab");
    const door = pagesDoor(page);
    await door.set({ creating: true, error: "Could not create a note" });
    const buttons = section(page).getByRole("button");
    expect(await buttons.evaluateAll((all) => all.length > 0 && all.every((b) => (b as HTMLButtonElement).disabled))).toBe(true);
    expect(await section(page).getByRole("alert").textContent()).toBe("Could not create a note");
    await field(page).press("Enter");
    expect(await door.calls()).toEqual([]);

    await door.set({ creating: false, error: null });
    expect(await section(page).getByRole("alert").count()).toBe(0);
    expect(await buttons.evaluateAll((all) => all.some((b) => (b as HTMLButtonElement).disabled))).toBe(false);
  });

  it("has no serious accessibility findings in light and dark", async () => {
    const page = await openView(browser.open, "new-tab");
    await pagesDoor(page).set({ error: "Could not create a note" });
    for (const theme of ["light", "dark"] as const) {
      await pagesDoor(page).theme(theme);
      expect(await seriousFindings(page), theme).toEqual([]);
    }
  });
});
