import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { RailDoor } from "../../../tests/harness/pages/rail/door";

const door = <T>(page: Page, fn: (door: RailDoor) => T) =>
  page.evaluate(`(${fn.toString()})(window.__RAIL__)`) as Promise<Awaited<T>>;

const rail = (page: Page) => page.locator("[data-app-rail]");
const tool = (page: Page, id: string) => rail(page).locator(`[data-rail-id="${id}"]`);
/** The tools as drawn: each group's ids, then what follows the groups. */
const drawn = (page: Page) =>
  rail(page).evaluate((node) => ({
    top: [...node.querySelectorAll<HTMLElement>('[data-rail-area="top"] [data-rail-id]')].map((b) => b.dataset["railId"]),
    bottom: [...node.querySelectorAll<HTMLElement>('[data-rail-area="bottom"] [data-rail-id]')].map((b) => b.dataset["railId"]),
    last: [...node.querySelectorAll<HTMLElement>("nav button")].at(-1)?.dataset["railId"],
  }));
const focusedTool = (page: Page) => page.evaluate(() => (document.activeElement as HTMLElement | null)?.dataset["railId"] ?? null);
const liveText = (page: Page) => page.locator("[data-live-region]").innerText();
const menu = (page: Page) => page.getByRole("menu", { name: "Arrange rail" });

async function center(page: Page, id: string): Promise<{ x: number; y: number }> {
  const box = (await tool(page, id).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** Presses on a tool and carries it, in steps, to a point; the button stays down. */
async function carry(page: Page, id: string, to: { x: number; y: number }): Promise<void> {
  const from = await center(page, id);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x, from.y + 10, { steps: 2 });
  await rail(page).and(page.locator("[data-dragging]")).waitFor();
  await page.mouse.move(to.x, to.y, { steps: 6 });
}

describe("the application rail", () => {
  const browser = useBrowser();

  it("draws the stored order in two groups with the lock alone at the bottom, and runs its tools", async () => {
    const page = await browser.open("/__pages__/rail/");
    await tool(page, "new-tab").waitFor();
    expect(await drawn(page)).toEqual({ top: ["new-tab", "files"], bottom: ["theme", "settings"], last: "lock" });
    const nav = page.getByRole("navigation", { name: "Application tools" });
    expect(await nav.getByRole("group", { name: "Top rail tools" }).getByRole("button").count()).toBe(2);
    await nav.getByRole("button", { name: "Hide sidebar", expanded: true }).waitFor();
    expect(await tool(page, "new-tab").getAttribute("aria-keyshortcuts")).toBe("Control+n Meta+n");
    expect(await tool(page, "files").getAttribute("aria-pressed")).toBe("true");
    expect(await tool(page, "new-tab").getAttribute("aria-pressed")).toBeNull();
    expect(await tool(page, "new-tab").locator("svg").getAttribute("width")).toBe("22");

    // A stored order that puts the lock on top still draws it last; tools still to come keep their places.
    await door(page, (d) => d.store({ top: ["lock", "search", "settings", "recent"], bottom: ["bookmarks", "files", "theme", "new-tab"] }));
    await expect.poll(() => drawn(page)).toEqual({ top: ["settings"], bottom: ["files", "theme", "new-tab"], last: "lock" });

    await tool(page, "settings").click();
    await tool(page, "lock").click();
    await page.getByRole("button", { name: "Hide sidebar" }).click();
    await page.getByRole("button", { name: "Show sidebar", expanded: false }).waitFor();
    expect(await door(page, (d) => d.runs())).toEqual(["settings", "lock", "sidebar"]);

    await door(page, (d) => d.busy(true));
    await expect.poll(() => rail(page).locator("button:disabled").evaluateAll((all) => all.map((b) => (b as HTMLElement).dataset["railId"]))).toEqual(["settings", "theme", "lock"]);
  });

  it("offers the moves a tool can make in its menu, with the reason for those it cannot", async () => {
    const page = await browser.open("/__pages__/rail/");
    await tool(page, "new-tab").click({ button: "right" });
    const items = menu(page).getByRole("menuitem");
    expect(await items.evaluateAll((all) => all.map((item) => [item.textContent, item.getAttribute("aria-disabled")]))).toEqual([
      ["Move upAlt+⇧+↑", "true"],
      ["Move downAlt+⇧+↓", null],
      ["Move to bottom area", null],
      ["Reset rail order", null],
    ]);
    await items.first().hover();
    const reason = page.getByRole("tooltip").filter({ hasText: "Already first." });
    await reason.waitFor();
    // The hint goes with the pointer, so that Escape closes the menu rather than the hint.
    await page.mouse.move(600, 600);
    await reason.waitFor({ state: "hidden" });
    await page.keyboard.press("Escape");
    await menu(page).waitFor({ state: "detached" });

    // From the keyboard: the last of the bottom group cannot go down, and goes to the top.
    await tool(page, "settings").focus();
    await page.keyboard.press("Shift+F10");
    expect(await menu(page).getByRole("menuitem", { name: "Move down" }).getAttribute("aria-disabled")).toBe("true");
    await menu(page).getByRole("menuitem", { name: "Move to top area" }).click();
    await expect.poll(() => drawn(page)).toEqual({ top: ["new-tab", "files", "settings"], bottom: ["theme"], last: "lock" });
    await expect.poll(() => liveText(page)).toBe("Settings moved to the top area");
    expect(await focusedTool(page)).toBe("settings");
    expect(await door(page, (d) => d.stored())).toEqual({ top: ["new-tab", "search", "recent", "bookmarks", "files", "settings"], bottom: ["theme", "lock"] });

    await page.keyboard.press("ContextMenu");
    await menu(page).getByRole("menuitem", { name: "Reset rail order" }).click();
    await expect.poll(() => drawn(page)).toEqual({ top: ["new-tab", "files"], bottom: ["theme", "settings"], last: "lock" });
    expect(await focusedTool(page)).toBe("settings");

    // The lock has no menu of its own.
    await tool(page, "lock").click({ button: "right" });
    await page.keyboard.press("Shift+F10");
    expect(await menu(page).count()).toBe(0);
  });

  it.each<[string, string, string[], { top: string[]; bottom: string[] }, string]>([
    ["down within the top", "new-tab", ["Alt+Shift+ArrowDown"], { top: ["files", "new-tab"], bottom: ["theme", "settings"] }, "New note moved to the top area"],
    ["up within the bottom", "settings", ["Alt+Shift+ArrowUp"], { top: ["new-tab", "files"], bottom: ["settings", "theme"] }, "Settings moved to the bottom area"],
    ["right to the bottom, appended", "new-tab", ["Alt+Shift+ArrowRight"], { top: ["files"], bottom: ["theme", "settings", "new-tab"] }, "New note moved to the bottom area"],
    ["left to the top and back", "theme", ["Alt+Shift+ArrowLeft", "Alt+Shift+ArrowLeft"], { top: ["new-tab", "files"], bottom: ["settings", "theme"] }, "Switch colour theme moved to the bottom area"],
    ["up from the first place: nothing moves", "new-tab", ["Alt+Shift+ArrowUp"], { top: ["new-tab", "files"], bottom: ["theme", "settings"] }, "Already first."],
  ])("moves a focused tool with Alt+Shift: %s", async (_, id, keys, expected, said) => {
    const page = await browser.open("/__pages__/rail/");
    await tool(page, id).focus();
    for (const key of keys) await page.keyboard.press(key);
    await expect.poll(() => drawn(page)).toEqual({ ...expected, last: "lock" });
    await expect.poll(() => liveText(page)).toBe(said);
    expect(await focusedTool(page)).toBe(id);
    expect(await door(page, (d) => d.runs())).toEqual([]);
  });

  it("drags a tool into the other group with a ghost and a drop line, and swallows the release's click", async () => {
    const page = await browser.open("/__pages__/rail/");
    const settings = (await tool(page, "settings").boundingBox())!;
    const to = { x: settings.x + settings.width / 2, y: settings.y + 4 };
    await carry(page, "files", to);
    await tool(page, "files").and(page.locator("[data-lifted]")).waitFor();
    const ghost = (await rail(page).locator(".ghost").boundingBox())!;
    expect([Math.round(ghost.x), Math.round(ghost.y)]).toEqual([Math.round(to.x + 18), Math.round(to.y + 20)]);
    const line = rail(page).locator(".drop-line");
    await expect.poll(async () => Math.round((await line.boundingBox())?.y ?? 0)).toBeLessThan(settings.y);
    await page.mouse.up();

    await expect.poll(() => drawn(page)).toEqual({ top: ["new-tab"], bottom: ["theme", "files", "settings"], last: "lock" });
    await expect.poll(() => liveText(page)).toBe("Show files moved to the bottom area");
    expect(await focusedTool(page)).toBe("files");
    expect(await rail(page).getAttribute("data-dragging")).toBeNull();
    expect(await door(page, (d) => d.runs())).toEqual([]);
    expect(await door(page, (d) => d.stored())).toEqual({ top: ["new-tab", "search", "recent", "bookmarks"], bottom: ["theme", "files", "settings", "lock"] });

    // A short press is still a click.
    await tool(page, "new-tab").click();
    expect(await door(page, (d) => d.runs())).toEqual(["new-tab"]);
  });

  it.each<[string, (page: Page) => Promise<void>]>([
    ["Escape", (page) => page.keyboard.press("Escape")],
    ["the window losing focus", (page) => page.evaluate(() => void window.dispatchEvent(new Event("blur")))],
  ])("calls a drag off on %s", async (_, callOff) => {
    const page = await browser.open("/__pages__/rail/");
    await carry(page, "new-tab", await center(page, "settings"));
    await rail(page).locator(".drop-line").waitFor();
    await callOff(page);
    await rail(page).locator(".ghost").waitFor({ state: "detached" });
    await page.mouse.up();
    expect(await drawn(page)).toEqual({ top: ["new-tab", "files"], bottom: ["theme", "settings"], last: "lock" });
    expect(await door(page, (d) => d.stored())).toBeUndefined();
    expect(await door(page, (d) => d.runs())).toEqual([]);
  });

  it("never lifts the lock, and a release between the groups moves nothing", async () => {
    const page = await browser.open("/__pages__/rail/");
    const lock = await center(page, "lock");
    await page.mouse.move(lock.x, lock.y);
    await page.mouse.down();
    await page.mouse.move(lock.x, lock.y - 120, { steps: 6 });
    expect(await rail(page).getAttribute("data-dragging")).toBeNull();
    await page.mouse.up();

    const top = (await rail(page).locator('[data-rail-area="top"]').boundingBox())!;
    await carry(page, "new-tab", { x: top.x + top.width / 2, y: top.y + top.height + 60 });
    await expect.poll(() => rail(page).locator(".drop-line").count()).toBe(0);
    await page.mouse.up();
    await rail(page).locator(".ghost").waitFor({ state: "detached" });
    expect(await drawn(page)).toEqual({ top: ["new-tab", "files"], bottom: ["theme", "settings"], last: "lock" });
    expect(await door(page, (d) => d.stored())).toBeUndefined();
  });

  it("scrolls when the window is short, keeping the lock reachable", async () => {
    const page = await browser.open("/__pages__/rail/");
    await page.setViewportSize({ width: 800, height: 240 });
    const box = (await rail(page).boundingBox())!;
    expect(box.height).toBeLessThanOrEqual(240);
    expect(await rail(page).evaluate((node) => node.scrollHeight > node.clientHeight)).toBe(true);
    await tool(page, "lock").focus();
    await expect.poll(async () => ((await tool(page, "lock").boundingBox())?.y ?? 999) + 34).toBeLessThanOrEqual(240);
  });

  it.each(["light", "dark"])("has no serious accessibility findings in the %s theme, with a menu open", async (theme) => {
    const page = await browser.open(`/__pages__/rail/?theme=${theme}`);
    await tool(page, "new-tab").waitFor();
    expect(await seriousFindings(page)).toEqual([]);
    await tool(page, "files").click({ button: "right" });
    await menu(page).waitFor();
    expect(await seriousFindings(page)).toEqual([]);
  });
});
