import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { DoorRequest, Picked, PickersWindow } from "../../../tests/harness/pages/pickers/door";

// Controls that open each picker, over a small vault, on Saturday 14 March 2026.
const PAGE = "/__pages__/pickers/";

const door = (page: Page) => ({
  open: (request: DoorRequest) => page.evaluate((r) => (window as unknown as PickersWindow).__PICKERS__.open(r), request),
  picks: () => page.evaluate(() => (window as unknown as PickersWindow).__PICKERS__.picks()),
  created: () => page.evaluate(() => (window as unknown as PickersWindow).__PICKERS__.created()),
  closes: () => page.evaluate(() => (window as unknown as PickersWindow).__PICKERS__.closes()),
  record: (title: string) => page.evaluate((t) => (window as unknown as PickersWindow).__PICKERS__.record(t), title),
  folder: (id: string) => page.evaluate((i) => (window as unknown as PickersWindow).__PICKERS__.folder(i), id),
  mountHost: () => page.evaluate(() => (window as unknown as PickersWindow).__PICKERS__.mountHost()),
  theme: (name: "light" | "dark") => page.evaluate((n) => (window as unknown as PickersWindow).__PICKERS__.theme(n), name),
});

const picker = (page: Page) => page.getByRole("dialog");
const field = (page: Page) => picker(page).getByRole("combobox");
const options = (page: Page) => picker(page).getByRole("option");
const gone = (page: Page) => picker(page).waitFor({ state: "detached" });
const isFocused = (locator: Locator) => locator.evaluate((el) => el === document.activeElement);

/** Clicks the control and waits for its picker's field to hold focus. */
async function openFrom(page: Page, control: string): Promise<void> {
  await page.click(`#${control}`);
  await picker(page).waitFor();
}

/** What the list shows: option names with a mark for chosen ones, headings as "# <name>". */
function listed(page: Page): Promise<string[]> {
  return picker(page)
    .locator('[role="option"], .section')
    .evaluateAll((nodes) =>
      nodes.map((node) =>
        node.getAttribute("role") === "option"
          ? `${node.getAttribute("aria-selected") === "true" ? "✓ " : ""}${node.querySelector(".label")?.textContent ?? ""}`
          : `# ${node.textContent ?? ""}`,
      ),
    );
}

const lastPick = async (page: Page): Promise<Picked | undefined> => (await door(page).picks()).at(-1);

describe("pickers", () => {
  const browser = useBrowser();

  async function open(path = PAGE): Promise<Page> {
    const page = await browser.open(path);
    await page.locator("#project").waitFor();
    return page;
  }

  describe("date", () => {
    it.each([
      ["due", "jutri", "tomorrow · Sun 15. 3.", "2026-03-15"],
      ["due", "+2w", "Sat 28. 3.", "2026-03-28"],
      ["due", "call mom", "Not a date", undefined],
      ["paid", "12. 10.", "Sun 12. 10. 2025", "2025-10-12"],
      ["month", "aug", "Aug 2025 · August 2025", "2025-08"],
      ["month", "jutri", "Not a month", undefined],
    ])("%s: %s reads as %s and Enter picks %s", async (control, text, line, value) => {
      const page = await open();
      await openFrom(page, control);
      await page.keyboard.type(text);
      await expect.poll(() => picker(page).getByRole("status").textContent()).toBe(line);
      await page.keyboard.press("Enter");
      if (value === undefined) {
        expect(await picker(page).isVisible()).toBe(true);
        expect(await door(page).picks()).toEqual([]);
      } else {
        await gone(page);
        expect(await door(page).picks()).toEqual([{ value }]);
      }
    });

    it("offers presets with their dates and a way to pick none; arrows cycle through them", async () => {
      const page = await open();
      await openFrom(page, "due");
      expect(await field(page).getAttribute("placeholder")).toBe("fri, jutri, 1. 11., +7d");
      const presets = await options(page).evaluateAll((nodes) => nodes.map((n) => n.textContent?.replace(/\s+/g, " ").trim()));
      expect(presets).toEqual(["Today Sat 14. 3.", "Tomorrow Sun 15. 3.", "This weekend Sat 14. 3.", "Next week Mon 16. 3.", "No date"]);
      // Up from nothing lands on "No date", up again on "Next week"; down twice wraps to "Today".
      for (const key of ["ArrowUp", "ArrowUp", "ArrowDown", "ArrowDown"]) await page.keyboard.press(key);
      expect(await field(page).getAttribute("aria-activedescendant")).toBe(await options(page).nth(0).getAttribute("id"));
      await page.keyboard.press("Enter");
      await gone(page);
      expect(await lastPick(page)).toEqual({ value: "2026-03-14" });
    });

    it("walks the month view by buttons and keys, marking today and the weekend", async () => {
      const page = await open();
      await openFrom(page, "due");
      const grid = picker(page).getByRole("grid", { name: "March 2026" });
      expect(await grid.getByRole("columnheader").allTextContents()).toEqual(["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"]);
      expect(await grid.getByRole("button").count()).toBe(42);
      const today = grid.getByRole("button", { name: "Saturday, 14 March 2026" });
      expect(await today.getAttribute("aria-current")).toBe("date");
      expect(await grid.locator("button.weekend").count()).toBe(12);

      await picker(page).getByRole("button", { name: "Next month" }).click();
      await picker(page).getByRole("grid", { name: "April 2026" }).waitFor();
      await page.keyboard.press("Tab");
      expect(await isFocused(picker(page).getByRole("button", { name: "Tuesday, 14 April 2026" }))).toBe(true);
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("PageUp");
      await picker(page).getByRole("grid", { name: "March 2026" }).waitFor();
      expect(await isFocused(picker(page).getByRole("button", { name: "Saturday, 21 March 2026" }))).toBe(true);
      await page.keyboard.press("Enter");
      await gone(page);
      expect(await lastPick(page)).toEqual({ value: "2026-03-21" });
    });

    it("picks a month from the year view, or a preset", async () => {
      const page = await open();
      await openFrom(page, "month");
      expect(await field(page).getAttribute("placeholder")).toBe("aug, 8. 2026, 2026-08");
      const year = picker(page).getByRole("grid", { name: "2026" });
      expect(await year.getByRole("gridcell", { selected: true }).getByRole("button").textContent()).toContain("February 2026");
      expect(await year.getByRole("button").count()).toBe(12);
      await picker(page).getByRole("button", { name: "Next year" }).click();
      await picker(page).getByRole("button", { name: "June 2027" }).click();
      await gone(page);
      expect(await lastPick(page)).toEqual({ value: "2027-06" });

      await openFrom(page, "month");
      expect(await listed(page)).toEqual(["This month", "Last month", "No month"]);
      await page.keyboard.press("ArrowUp");
      await page.keyboard.press("Enter");
      await gone(page);
      expect(await lastPick(page)).toEqual({ value: null });
    });
  });

  describe("relation", () => {
    it("lists the linked record, recent ones and Remove <label>; removing closes and focus returns", async () => {
      const page = await open();
      await openFrom(page, "project");
      expect(await field(page).getAttribute("placeholder")).toBe("Project…");
      expect(await listed(page)).toEqual(["✓ Garden", "# Recent", "House renovation", "Remove Project"]);
      await picker(page).getByRole("option", { name: "Remove Project" }).click();
      await gone(page);
      expect(await lastPick(page)).toEqual({ value: null });
      await expect.poll(() => isFocused(page.locator("#project"))).toBe(true);
    });

    it("with several allowed keeps the field focused, clears it after each pick and toggles", async () => {
      const page = await open();
      await openFrom(page, "people");
      await page.keyboard.type("bo");
      expect(await listed(page)).toEqual(["Bojan Zupan", "Create ‘bo’ as Person"]);
      await page.keyboard.press("Enter");
      await expect.poll(() => field(page).inputValue()).toBe("");
      expect(await isFocused(field(page))).toBe(true);
      expect(await lastPick(page)).toEqual({ value: "person:bojan", selected: ["person:ana", "person:bojan"] });
      expect((await listed(page)).slice(0, 2)).toEqual(["✓ Ana Novak", "✓ Bojan Zupan"]);

      await page.keyboard.type("ANCI");
      expect(await listed(page)).toEqual(["✓ Ana Novak", "Create ‘ANCI’ as Person"]);
      await options(page).first().click();
      await expect.poll(() => field(page).inputValue()).toBe("");
      expect(await isFocused(field(page))).toBe(true);
      expect(await lastPick(page)).toEqual({ value: "person:ana", selected: ["person:bojan"] });
      expect(await picker(page).isVisible()).toBe(true);
    });

    it("creates the typed page quietly and picks it", async () => {
      const page = await open();
      await openFrom(page, "project");
      await page.keyboard.type("Shed");
      expect(await listed(page)).toEqual(["Create ‘Shed’ as Project"]);
      await page.keyboard.press("Enter");
      await gone(page);
      const shed = await door(page).record("Shed");
      expect(shed).toMatchObject({ type: "project", archived: false });
      expect(await lastPick(page)).toEqual({ value: shed!.id, selected: [shed!.id] });
      expect(await page.locator("#project").textContent()).toBe("Shed");
      expect(await page.locator(".toast").count()).toBe(0);
    });

    it("says how to begin when there is nothing to list", async () => {
      const page = await open();
      await door(page).open({ kind: "relation", label: "Client", to: ["org"] });
      await picker(page).waitFor();
      expect(await picker(page).textContent()).toContain("Type to search.");
    });
  });

  describe("select", () => {
    it("creates the typed option", async () => {
      const page = await open();
      await openFrom(page, "category");
      await page.keyboard.type("ren");
      expect(await listed(page)).toEqual(["Rent", "Create ‘ren’"]);
      await page.keyboard.press("Backspace");
      await page.keyboard.type("nt");
      expect(await listed(page)).toEqual(["Rent"]);
      await page.keyboard.type("als");
      await page.keyboard.press("Enter");
      await gone(page);
      expect(await door(page).created()).toEqual(["rentals"]);
      expect(await page.locator("#category").textContent()).toBe("rentals");
    });

    it("without a field, its list takes the keys from the current value, and offers Clear", async () => {
      const page = await open();
      await openFrom(page, "status");
      expect(await picker(page).getByRole("combobox").count()).toBe(0);
      expect(await listed(page)).toEqual(["To do", "✓ Doing", "Waiting", "Done", "Clear"]);
      expect(await isFocused(picker(page).getByRole("listbox"))).toBe(true);
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press(" ");
      await gone(page);
      expect(await lastPick(page)).toEqual({ value: "waiting" });
    });
  });

  describe("folder", () => {
    it("lists where the note may move, finds by path, and makes a new folder there", async () => {
      const page = await open();
      await openFrom(page, "move");
      expect(await listed(page)).toEqual(["# Folders", "Ideas", "Garden", "Work"]);
      expect(await picker(page).getByRole("button", { name: "New folder" }).getAttribute("aria-disabled")).toBe("true");

      await page.keyboard.type("zz");
      expect(await picker(page).textContent()).toContain("No other folder fits.");
      await field(page).fill("ideas/");
      expect(await listed(page)).toEqual(["# Folders", "Garden"]);
      await page.keyboard.type("Seeds");
      const create = picker(page).getByRole("button", { name: "New folder ‘Seeds’ in Ideas" });
      await create.click();
      await gone(page);
      const picked = (await lastPick(page))!.value!;
      expect(await door(page).folder(picked)).toEqual({ title: "Seeds", parent: "folder:ideas" });
    });

    it("Enter moves to the highlighted folder", async () => {
      const page = await open();
      await openFrom(page, "move");
      await page.keyboard.press("ArrowUp");
      await page.keyboard.press("Enter");
      await gone(page);
      expect(await lastPick(page)).toEqual({ value: "folder:work" });
    });
  });

  describe("host", () => {
    it.each([
      ["Escape", (page: Page) => page.keyboard.press("Escape")],
      ["a press outside", (page: Page) => page.mouse.click(40, 700)],
    ])("%s closes the picker and focus goes back to its control", async (_, close) => {
      const page = await open();
      await openFrom(page, "due");
      await close(page);
      await gone(page);
      expect(await door(page).closes()).toBe(1);
      await expect.poll(() => isFocused(page.locator("#due"))).toBe(true);
    });

    it("stays open on a press inside it or on its control", async () => {
      const page = await open();
      await door(page).open({ kind: "date", label: "Due", anchor: "#scratch" });
      await picker(page).waitFor();
      await picker(page).getByText("March 2026").click();
      await page.locator("#scratch").click();
      expect(await picker(page).isVisible()).toBe(true);
      expect(await door(page).closes()).toBe(0);
    });

    it("keeps what was typed before it could take keys as its first query", async () => {
      const page = await open(`${PAGE}?lazy`);
      await page.locator("#scratch").focus();
      await door(page).open({ kind: "date", label: "Due" });
      await page.keyboard.type("jutri");
      expect(await page.locator("#scratch").inputValue()).toBe("");
      await door(page).mountHost();
      await picker(page).waitFor();
      expect(await field(page).inputValue()).toBe("jutri");
      expect(await isFocused(field(page))).toBe(true);
      await page.keyboard.press("Enter");
      await gone(page);
      expect(await lastPick(page)).toEqual({ value: "2026-03-15" });
    });

    it.each([
      ["under its control", "#people"],
      ["without one, left of the centre a fifth of the way down", undefined],
    ])("floats %s", async (_, anchor) => {
      const page = await open();
      await door(page).open({ kind: "select", label: "Size", options: ["S", "M", "L"], ...(anchor ? { anchor } : {}) });
      await picker(page).waitFor();
      const control = anchor ? await page.locator(anchor).boundingBox() : null;
      const expected = control ? [control.x, control.y + control.height + 4] : [1100 / 2 - 160, 760 / 5];
      await expect.poll(async () => {
        const box = (await picker(page).boundingBox())!;
        return [box.x, box.y].map(Math.round);
      }).toEqual(expected.map(Math.round));
    });

    it("is a sheet with a Close backdrop at phone width", async () => {
      const page = await open();
      await page.setViewportSize({ width: 390, height: 760 });
      await openFrom(page, "status");
      await expect.poll(async () => {
        const box = (await picker(page).boundingBox())!;
        return [box.x, box.width, Math.round(box.y + box.height)];
      }).toEqual([0, 390, 760]);
      await page.getByRole("button", { name: "Close" }).click({ position: { x: 20, y: 20 } });
      await gone(page);
    });

    it.each(["light", "dark"] as const)("has no serious accessibility findings, %s", async (theme) => {
      const page = await open();
      await door(page).theme(theme);
      for (const [control, text] of [["due", "jutri"], ["month", ""], ["people", "an"], ["category", ""], ["move", ""]] as const) {
        await openFrom(page, control);
        await page.keyboard.type(text);
        expect(await seriousFindings(page), control).toEqual([]);
        await page.keyboard.press("Escape");
        await gone(page);
      }
    });
  });
});
