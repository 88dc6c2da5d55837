import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { SheetsMenusWindow } from "../../../tests/harness/pages/sheets-menus/door";

// The "Actions" menu: a "Status" heading over the keep entries Started (checked) and Waiting,
// then Rename (icon, key), Colour (swatch, hint), Archive (disabled with a reason), Delete
// (danger) and Open draft. "Move to" searches folders and has a search-only "Deleted notes".
const PAGE = "/__pages__/sheets-menus/";

const log = (page: Page) => page.evaluate(() => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.log());
const menu = (page: Page) => page.getByRole("menu");
const closed = (page: Page) => menu(page).waitFor({ state: "detached" });
/** The label of the focused element, or of the entry the search field points at. */
const current = (page: Page) =>
  page.evaluate(() => {
    const el = document.activeElement;
    const pointed = el?.getAttribute("aria-activedescendant");
    const entry = pointed ? document.getElementById(pointed) : el;
    return entry?.querySelector(".label")?.textContent ?? entry?.getAttribute("aria-label") ?? entry?.textContent?.trim();
  });
const checkedStates = (page: Page) =>
  menu(page)
    .getByRole("menuitemcheckbox")
    .evaluateAll((items) => items.map((item) => `${item.querySelector(".label")?.textContent}:${item.getAttribute("aria-checked")}`));

describe("menu host", () => {
  const browser = useBrowser();

  async function open(): Promise<Page> {
    const page = await browser.open(PAGE);
    await page.waitForFunction(() => "__SHEETS_MENUS__" in window);
    await page.clock.install();
    return page;
  }

  async function openActions(page: Page) {
    await page.getByRole("button", { name: "Actions" }).click();
    await menu(page).waitFor();
  }

  it("lists every kind of entry with its role, state and what it shows at the right", async () => {
    const page = await open();
    await openActions(page);
    expect(await menu(page).getAttribute("aria-label")).toBe("Actions");
    expect(await page.getByRole("button", { name: "Actions" }).getAttribute("aria-expanded")).toBe("true");
    const entries = await menu(page).evaluate((list) =>
      [...list.children].map((el) => [
        el.getAttribute("role"),
        el.querySelector(".label")?.textContent ?? el.textContent,
        el.getAttribute("aria-checked") ?? el.getAttribute("aria-disabled") ?? "",
        el.querySelector(".aside")?.textContent ?? (el.querySelector(".swatch") ? "swatch" : el.querySelector("svg.icon") ? "icon" : ""),
      ]),
    );
    expect(entries).toEqual([
      ["presentation", "Status", "", ""],
      ["menuitemcheckbox", "Started", "true", ""],
      ["menuitemcheckbox", "Waiting", "false", ""],
      ["separator", "", "", ""],
      ["menuitem", "Rename", "", "Ctrl+⇧+R"],
      ["menuitem", "Colour", "", "Orange"],
      ["menuitem", "Archive", "true", "icon"],
      ["separator", "", "", ""],
      ["menuitem", "Delete", "", ""],
      ["menuitem", "Open draft", "", ""],
    ]);
  });

  it("moves over the enabled entries with the keys, cyclically, and closes with Tab and Escape back on its button", async () => {
    const page = await open();
    await openActions(page);
    // The first enabled entry is active at open.
    expect(await current(page)).toBe("Started");
    for (const [key, label] of [
      ["ArrowUp", "Open draft"],
      ["ArrowDown", "Started"],
      ["ArrowDown", "Waiting"],
      ["ArrowDown", "Rename"],
      ["ArrowDown", "Colour"],
      // Archive is disabled: passed over.
      ["ArrowDown", "Delete"],
      ["ArrowUp", "Colour"],
      ["End", "Open draft"],
      ["Home", "Started"],
    ] as const) {
      await page.keyboard.press(key);
      expect(await current(page), key).toBe(label);
    }
    for (const key of ["Tab", "Escape"]) {
      if (key === "Escape") await openActions(page);
      await page.keyboard.press(key);
      await closed(page);
      expect(await current(page), key).toBe("Actions");
      expect(await page.getByRole("button", { name: "Actions" }).getAttribute("aria-expanded")).toBe("false");
    }
    expect(await log(page)).toEqual([]);
  });

  it("runs the active entry with Enter or Space after closing, and toggles a keep entry in place until Enter", async () => {
    const page = await open();
    await openActions(page);
    // Space on a keep entry toggles it and stays.
    await page.keyboard.press("Space");
    expect(await checkedStates(page)).toEqual(["Started:false", "Waiting:false"]);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Space");
    expect(await checkedStates(page)).toEqual(["Started:false", "Waiting:true"]);
    // Enter toggles it too, then closes.
    await page.keyboard.press("Enter");
    await closed(page);
    expect(await log(page)).toEqual(["started", "waiting", "waiting"]);

    // A fresh menu shows the states it is given.
    await openActions(page);
    expect(await checkedStates(page)).toEqual(["Started:true", "Waiting:false"]);
    await page.keyboard.press("End");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Space");
    await closed(page);
    expect((await log(page)).at(-1)).toBe("delete");

    // Focus is back on the button before an entry runs: the sheet it opens returns there.
    await openActions(page);
    await page.keyboard.press("End");
    await page.keyboard.press("Enter");
    await page.getByRole("dialog", { name: "Draft" }).waitFor();
    await page.keyboard.press("Escape");
    await page.locator("#sheet").waitFor({ state: "detached" });
    await expect.poll(() => current(page)).toBe("Actions");
  });

  it("activates entries under the pointer, runs them on click, and leaves a disabled one listed with its reason as hint", async () => {
    const page = await open();
    await openActions(page);
    await menu(page).getByRole("menuitem", { name: "Colour" }).hover();
    expect(await current(page)).toBe("Colour");

    const archive = menu(page).getByRole("menuitem", { name: "Archive" });
    await archive.hover();
    expect(await current(page)).toBe("Colour");
    await page.clock.runFor(600);
    const tip = page.getByRole("tooltip");
    await tip.waitFor();
    expect(await tip.innerText()).toBe("Archived notes stay as they are");
    await archive.click({ force: true });
    expect(await menu(page).isVisible()).toBe(true);

    await menu(page).getByRole("menuitemcheckbox", { name: "Waiting" }).click();
    expect(await checkedStates(page)).toEqual(["Started:true", "Waiting:true"]);
    await menu(page).getByRole("menuitem", { name: "Rename" }).click();
    await closed(page);
    expect(await log(page)).toEqual(["waiting", "rename"]);

    // A press outside closes it without running anything.
    await openActions(page);
    await page.mouse.click(500, 400);
    await closed(page);
    expect(await log(page)).toEqual(["waiting", "rename"]);
  });

  it("searches folded labels, keeps headings over kept entries, shows search-only entries from two characters, and says No match.", async () => {
    const page = await open();
    await page.getByRole("button", { name: "Move to" }).click();
    const field = page.getByRole("textbox", { name: "Move to…" });
    await field.waitFor();
    expect(await field.evaluate((el) => el === document.activeElement)).toBe(true);
    const labels = () => menu(page).evaluate((list) => [...list.children].map((el) => el.querySelector(".label")?.textContent ?? `[${el.textContent}]`));

    // Backspace in the empty field runs the menu's back.
    await page.keyboard.press("Backspace");
    expect(await log(page)).toEqual(["back"]);

    for (const [typed, shown] of [
      ["SOLA", ["[Folders]", "Šola"]],
      ["d", ["[Folders]", "Garden", "Garden / Seeds", "Reading list"]],
      ["de", ["[Folders]", "Garden", "Garden / Seeds", "[More]", "Deleted notes"]],
    ] as const) {
      await field.fill(typed);
      expect(await labels(), typed).toEqual(shown);
    }
    expect(await current(page)).toBe("Garden");
    // In the field Home, End and Space are the field's own; arrows still move.
    for (const key of ["End", "Home", "Space"]) await page.keyboard.press(key);
    expect(await field.inputValue()).toBe(" de");
    expect(await current(page)).toBe("Garden");
    for (const [key, label] of [
      ["ArrowDown", "Garden / Seeds"],
      ["ArrowDown", "Deleted notes"],
      ["ArrowDown", "Garden"],
      ["ArrowUp", "Deleted notes"],
    ] as const) {
      await page.keyboard.press(key);
      expect(await current(page), key).toBe(label);
    }

    await field.fill("zzz");
    await page.getByText("No match.").waitFor();
    // Nothing to run, and a query to shorten rather than going back.
    await page.keyboard.press("Enter");
    await page.keyboard.press("Backspace");
    expect(await field.inputValue()).toBe("zz");
    expect(await log(page)).toEqual(["back"]);
    await field.fill("seeds");
    await page.keyboard.press("Enter");
    await closed(page);
    expect(await log(page)).toEqual(["back", "move:Garden / Seeds"]);
    expect(await current(page)).toBe("Move to");
  });

  it("draws only the rows near view in a long menu, and draws the one a key reaches", async () => {
    const page = await open();
    await page.evaluate(() => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.bigMenu(500));
    const rows = menu(page).getByRole("menuitem");
    expect(await rows.count()).toBeLessThan(60);
    // Cyclic from the first entry to the last, five hundred rows down.
    await page.keyboard.press("ArrowUp");
    expect(await current(page)).toBe("Projects / Recipes 499");
    const last = menu(page).getByRole("menuitem", { name: "Projects / Recipes 499" });
    expect(await last.getAttribute("aria-posinset")).toBe(await last.getAttribute("aria-setsize"));
    const [row, panel] = await Promise.all([last.boundingBox(), page.locator(".menu-panel").boundingBox()]);
    expect(row!.y + row!.height).toBeLessThanOrEqual(panel!.y + panel!.height);
    await page.keyboard.press("Enter");
    await closed(page);
    expect(await log(page)).toEqual(["many:499"]);
  });

  it("opens under its button, above a button near the window's foot, and at the point of a right-click, one at a time", async () => {
    const page = await open();
    const panel = async () => {
      const box = (await page.locator(".menu-panel").boundingBox())!;
      return { left: Math.round(box.x), right: Math.round(box.x + box.width), top: Math.round(box.y), bottom: Math.round(box.y + box.height) };
    };
    const anchor = async (name: string) => {
      const box = (await page.getByRole("button", { name }).boundingBox())!;
      return { left: Math.round(box.x), top: Math.round(box.y), bottom: Math.round(box.y + box.height) };
    };

    // Under its button; one near the window's right edge is moved in to keep 8 px free.
    const actions = await anchor("Actions");
    await openActions(page);
    expect(await panel()).toMatchObject({ right: 1100 - 8, top: actions.bottom + 4 });

    // From the left edge of a button near the foot, above it; the Actions menu goes.
    const low = await anchor("Low");
    await page.getByRole("button", { name: "Low" }).click();
    await expect.poll(async () => (await panel()).left).toBe(low.left);
    expect((await panel()).bottom).toBe(low.top - 4);
    expect(await menu(page).count()).toBe(1);

    await page.mouse.click(300, 200, { button: "right" });
    await page.getByRole("menu", { name: "Page actions" }).waitFor();
    expect(await menu(page).count()).toBe(1);
    expect(await panel()).toMatchObject({ left: 300, top: 200 });
  });

  it("is a sheet at the foot of a phone's screen with a Close backdrop", async () => {
    const page = await open();
    await page.setViewportSize({ width: 600, height: 760 });
    await openActions(page);
    const panel = (await page.locator(".menu-panel").boundingBox())!;
    expect({ x: panel.x, width: panel.width, bottom: panel.y + panel.height }).toEqual({ x: 0, width: 600, bottom: 760 });
    await page.getByRole("button", { name: "Close" }).click({ position: { x: 20, y: 20 } });
    await closed(page);
    expect(await current(page)).toBe("Actions");
  });

  it("has no serious accessibility findings in light and dark, searching or showing a hint", async () => {
    const page = await open();
    await openActions(page);
    await menu(page).getByRole("menuitem", { name: "Archive" }).hover();
    await page.clock.runFor(600);
    await page.getByRole("tooltip").waitFor();
    for (const theme of ["light", "dark"] as const) {
      await page.evaluate((name) => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.theme(name), theme);
      expect(await seriousFindings(page), theme).toEqual([]);
    }
    await page.keyboard.press("Escape");
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Move to" }).click();
    await page.keyboard.type("zz");
    await page.getByText("No match.").waitFor();
    expect(await seriousFindings(page), "no match").toEqual([]);
  });
});
